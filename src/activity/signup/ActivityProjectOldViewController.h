#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QImage>
#include <QMap>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class ActivityProjectOldModel;
class Button;
class ImageView;
class ScrollView;
class TableView;

// The earlier "活动报名" page of one project: its period, picture and
// description, a four-field form or the state, and the people signed up for
// the creator (who may call them) or, when the project allows, for members.
class ActivityProjectOldViewController : public QNavigationViewController,
                                         public TableViewDataSource,
                                         public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ActivityProjectOldViewController(QWidget *parent = nullptr);
    ~ActivityProjectOldViewController() override;

    void setProject(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity);
    ActivityProjectOldModel *model() const { return m_model; }

    // Lays the page out from the project; on load and after a sign-up.
    void refreshView();
    void signupActivity();
    // Asks before dropping a sign-up typed in and not sent.
    void backButtonClicked() override;
    QLineEdit *input(int tag) const;
    Button *stateButton() const { return btnSignup; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *, const IndexPath &) override { return 40; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *, int) override { return 30; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectModel();

    ActivityProjectOldModel *m_model = nullptr;
    QImage imgProject;
    QMap<int, double> dicOffsetY;
    ScrollView *m_scrollView = nullptr;
    QWidget *viewBK = nullptr;
    QLabel *lblProjectName = nullptr;
    QLabel *lblProjectDateTime = nullptr;
    QWidget *viewLine1 = nullptr;
    ImageView *imgViewProject = nullptr;
    QLabel *lblProjectDesc = nullptr;
    QWidget *viewSignupBK = nullptr;
    QList<QLabel *> m_labels;
    QList<QLineEdit *> m_inputs;
    Button *btnSignup = nullptr;
    TableView *tableViewUser = nullptr;
};

} // namespace kerav
