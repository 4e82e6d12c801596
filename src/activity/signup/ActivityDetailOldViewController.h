#pragma once

#include "core/model/BlogVo.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/QNavigationViewController.h"

#include <QMap>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class ActivityDetailOldModel;
class ActivityProjectVo;
class Button;
class ContentWebView;
class ImageView;
class ScrollView;

// The earlier detail of a post announcing an activity or a meeting: title,
// HTML body, points line, attachments, then the meeting sign-up (five fixed
// fields and the post's own) or the projects, the author and a bottom bar.
class ActivityDetailOldViewController : public QNavigationViewController, public CustomPickerDelegate
{
    Q_OBJECT
public:
    explicit ActivityDetailOldViewController(QWidget *parent = nullptr);
    ~ActivityDetailOldViewController() override;

    // The post to show; only its streamId is used before it loads.
    void setBlog(std::shared_ptr<BlogVo> blog);
    ActivityDetailOldModel *model() const { return m_model; }

    void refreshView();
    void signupMeeting();
    QLineEdit *input(int tag) const;
    Button *signupButton() const { return btnSignup; }
    QList<QLineEdit *> customInputs() const { return m_customInputs; }
    void chooseGender(const QString &gender);
    void chooseDepartment(int row);
    // The company wheel, shown while the user chooses; null before. While it
    // shows, the bottom bar hides and the page ends above it.
    CustomPicker *departmentPicker() const { return m_picker; }
    QWidget *bottomBar() const { return viewBottom; }
    // The projects listed under "报名项目", each a row that opens its page.
    void setProjects(const QList<std::shared_ptr<ActivityProjectVo>> &projects);
    // Asks before dropping a sign-up typed in and not sent.
    void backButtonClicked() override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void donePickerButtonClick(CustomPicker *picker) override;
    void cancelPickerButtonClick(CustomPicker *picker) override;
    int numberOfComponentsInPickerView(PickerView *) override { return 1; }
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;

private:
    double layoutAttachments(double y);
    double layoutProjects(double y);
    double layoutMeeting(double y);
    void measureBody();
    void openLink(const QUrl &url);
    void doForward();
    void doSelectGender();
    void doSelectPickerView();
    void fieldOffset(int tag);
    void setPickerHidden(bool hidden);
    void handleWebViewImage(const QPointF &position);
    void previewImage(const QString &address);

    ActivityDetailOldModel *m_model = nullptr;
    int nWebViewHeight = 1;
    int m_measures = 0;
    QString m_shownHtml;
    QMap<int, double> dicOffsetY;
    QString strDepartmentID;
    ScrollView *m_scrollView = nullptr;
    QWidget *viewContainer = nullptr;
    QLabel *lblArticleTitle = nullptr;
    QWidget *viewLine1 = nullptr;
    ContentWebView *webViewContent = nullptr;
    QLabel *lblActivityRemark = nullptr;
    QWidget *viewAttachmentContainer = nullptr;
    QWidget *viewProjectList = nullptr;
    QWidget *viewMeetingContainer = nullptr;
    QList<QLabel *> m_labels;
    QList<QLineEdit *> m_inputs;
    QWidget *viewFieldContainer = nullptr;
    QList<QLineEdit *> m_customInputs;
    Button *btnSignup = nullptr;
    ImageView *imageHead = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblTime = nullptr;
    QWidget *viewBottom = nullptr;
    Button *btnPraise = nullptr;
    Button *btnForward = nullptr;
    Button *btnComment = nullptr;
    CustomPicker *m_picker = nullptr;
    QList<std::shared_ptr<ActivityProjectVo>> aryProjectList;
};

} // namespace kerav
