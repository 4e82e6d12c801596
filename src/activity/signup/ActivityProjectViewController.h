#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "ui/screens/CommonViewController.h"

#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class ActivityProjectModel;
class Button;
class ScrollView;

// "活动报名": one project's name, deadline, time and place, and the sign-up
// with a name, a phone number and a company.
class ActivityProjectViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit ActivityProjectViewController(QWidget *parent = nullptr);
    ~ActivityProjectViewController() override;

    // Set before the screen loads.
    void setProject(std::shared_ptr<ActivityProjectVo> project, std::shared_ptr<BlogVo> activity);
    ActivityProjectModel *model() const { return m_model; }

    void signupActivity();
    // Ends editing of the three inputs.
    void backgroundTap();
    // Asks before dropping inputs changed since the form opened.
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The button's title and whether it is on.
    void renderButton();
    void layoutViews();
    void fieldOffset(QLineEdit *input);
    QStringList inputTexts() const;
    // What the inputs showed as the form opened.
    QStringList m_openedTexts;

    ActivityProjectModel *m_model = nullptr;
    ScrollView *scrollViewProject = nullptr;
    QWidget *viewTopContainer = nullptr;
    QWidget *viewTopCircle = nullptr;
    QWidget *viewBottomCircle = nullptr;
    QWidget *viewMiddleSep = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDeadline = nullptr;
    QLabel *lblActivityDate = nullptr;
    QLabel *lblAddress = nullptr;
    QLabel *lblEnrollTip = nullptr;
    QWidget *viewEnrollContainer = nullptr;
    QLabel *lblNameTip = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblPhoneTip = nullptr;
    QLineEdit *txtPhone = nullptr;
    QLabel *lblCompanyTip = nullptr;
    QLineEdit *txtCompany = nullptr;
    QWidget *viewSep1 = nullptr;
    QWidget *viewSep2 = nullptr;
    Button *btnCommit = nullptr;
};

} // namespace kerav
