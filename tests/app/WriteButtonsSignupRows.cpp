// What opens the forms of the double-click rows of sign-ups, albums, jobs,
// passwords and suggestions, up to each one's button.
#include "WriteButtonsTest.h"

#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "activity/signup/ActivityProjectViewController.h"
#include "album/CreateAlbumViewController.h"
#include "brand/JobVo.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "home/HomeModule.h"
#include "login/CommitButtonView.h"
#include "login/password/ChangePasswordViewController.h"
#include "login/password/ResetPwdViewController.h"
#include "login/register/CodeCountdown.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterPwdViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PickerView.h"
#include "settings/options/EditPasswordViewController.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "support/ManualTimer.h"
#include "support/SuggestionReview.h"
#include "ui/pickers/CustomPicker.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>

namespace kerav::test {

// A project open for sign-ups.
std::shared_ptr<ActivityProjectVo> WriteButtonsTest::openProject(const QString &id)
{
    auto project = std::make_shared<ActivityProjectVo>();
    project->strID = id;
    project->strProjectName = QStringLiteral("观众席");
    project->nStatus = 3;
    return project;
}

// Logged out, a step of the registration or reset road pushed on the
// road's record of the number, its code checked.
template <class Step> Step *WriteButtonsTest::roadStep(const QString &phone)
{
    Common::resetSessionForLogout();
    auto record = std::make_shared<UserVo>();
    record->strUserName = QStringLiteral("林小禾");
    record->strPhoneNumber = phone;
    record->strIdentifyCode = QStringLiteral("123456");
    auto *step = new Step;
    step->setRegisterVo(record);
    return pushed(step);
}

// The earlier detail of a meeting post, its sign-up filled; the post read
// again once signed up shows the user as signed up.
QWidget *WriteButtonsTest::meetingSignup()
{
    QJsonObject post{{"id", 77},       {"titleName", "年会"},  {"streamComefrom", 14},
                     {"refId", 5},     {"totalMemberNum", 10}, {"signupMemberNum", 0},
                     {"surveyFlag", 0}};
    QJsonObject signedUp = post;
    signedUp["surveyFlag"] = 1;
    server->on("GET", rest("mobile/blog/77"), QList<Reply>{Reply::json(post), Reply::json(signedUp)});
    auto company = std::make_shared<DepartmentVo>();
    company->strDepartmentID = QStringLiteral("11");
    company->strDepartmentName = QStringLiteral("研发部");
    Common::getCurrentUserVo()->aryDepartmentList = {company};
    auto start = std::make_shared<BlogVo>();
    start->streamId = QStringLiteral("77");
    auto *screen = new ActivityDetailOldViewController;
    screen->setBlog(start);
    pushed(screen);
    if (!waitUntil([screen] { return screen->model()->showsMeeting() && nothingInFlight(); }))
        return nullptr;
    drainEvents();
    screen->input(501)->setText(QStringLiteral("张三"));
    screen->chooseGender(QStringLiteral("男"));
    screen->input(503)->setText(QStringLiteral("13800138000"));
    screen->input(504)->setText(QStringLiteral("zhang@example.com"));
    screen->chooseDepartment(0);
    return scrolledTo(screen->signupButton());
}

// An open project's sign-up form, filled from the user's own record.
QWidget *WriteButtonsTest::projectSignup()
{
    const auto me = Common::getCurrentUserVo();
    me->strRealName = QStringLiteral("王芳");
    me->strPhoneNumber = QStringLiteral("13800000000");
    me->strDepartmentName = QStringLiteral("研发部");
    auto *form = new ActivityProjectViewController;
    form->setProject(openProject(QStringLiteral("201")), std::make_shared<BlogVo>());
    pushed(form);
    return scrolledTo(form->findChild<Button *>(QStringLiteral("ActivitySignupButton")));
}

// The earlier page of an open project, its four inputs typed.
QWidget *WriteButtonsTest::earlierProjectSignup()
{
    auto *page = new ActivityProjectOldViewController;
    page->setProject(openProject(QStringLiteral("202")), std::make_shared<BlogVo>());
    pushed(page);
    const QStringList typed{QStringLiteral("王芳"), QStringLiteral("13800000000"), QStringLiteral("研发部"),
                            QStringLiteral("工程师")};
    for (int i = 0; i < typed.size(); ++i)
        page->input(501 + i)->setText(typed.at(i));
    return scrolledTo(page->stateButton());
}

// 创建相册, pushed, a name typed.
QWidget *WriteButtonsTest::newAlbum()
{
    auto *form = pushed(new CreateAlbumViewController);
    form->nameField()->setText(QStringLiteral("旅行"));
    return form->findChild<Button *>(QStringLiteral("btnCreate"));
}

// A job's binding presented in a container that keeps its bar, both
// fields typed.
QWidget *WriteButtonsTest::jobBinding()
{
    auto job = std::make_shared<JobVo>();
    job->strID = QStringLiteral("6");
    job->strName = MyJobListModel::brandJobName();
    auto *form = new VerifyJobViewController(job);
    auto *container = new CommonNavigationController(form);
    container->setNavigationBarHidden(false);
    navigation->topViewController()->presentViewController(container, false);
    drainEvents();
    form->numberField()->setText(QStringLiteral("A12"));
    form->passwordField()->setText(QStringLiteral("pw"));
    return container->navigationBar()->rightView();
}

// Logged out, 找回密码 pushed, its four fields typed.
QWidget *WriteButtonsTest::forgottenPassword()
{
    Common::resetSessionForLogout();
    auto *form = pushed(new ChangePasswordViewController);
    typeInto(form, {{"txtPhoneNum", QStringLiteral("13900139000")},
                    {"txtIdentifyingCode", QStringLiteral("123456")},
                    {"txtPwd", QStringLiteral("new-pw")},
                    {"txtRepeatPwd", QStringLiteral("new-pw")}});
    return form->findChild<Button *>(QStringLiteral("btnChangePwd"));
}

// Logged out, the reset road's last step after its code step, the new
// password typed twice.
QWidget *WriteButtonsTest::resetRoad()
{
    auto *step = roadStep<ResetPwdViewController>(QStringLiteral("13900139000"));
    typeInto(step, {{"txtNewPwd", QStringLiteral("new-pw")}, {"txtAgainPwd", QStringLiteral("new-pw")}});
    return step->commitBar()->btnRight;
}

// Logged out, the registration's code step on a number of its own, its
// first code sent as it showed and a minute gone by (on clocks ticked
// by hand): 重新发送验证码 is on.
QWidget *WriteButtonsTest::codeResend()
{
    QList<QPointer<ManualTimer>> clocks;
    RepeatingTimer::setFactory([&clocks](QObject *parent) {
        auto *clock = new ManualTimer(parent);
        clocks << clock;
        return clock;
    });
    const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
    const QString path = rest("register/validateCode");
    const int sent = answered(path);
    auto *step = roadStep<RegisterCodeViewController>(
        QStringLiteral("1390013%1").arg(++m_numbers, 4, 10, QLatin1Char('0')));
    // The first code is answered as the row's are: one held is let go.
    if (!waitUntil([&] { return answered(path) > sent || server->waitingReplies() > 0; }))
        return nullptr;
    server->releaseWaiting();
    if (!waitUntil([&] { return answered(path) > sent && nothingInFlight(); }))
        return nullptr;
    for (quint64 second = 0; second <= CodeCountdown::kSeconds; ++second)
        for (const QPointer<ManualTimer> &clock : std::as_const(clocks))
            if (clock)
                clock->tick();
    drainEvents();
    return step->resendButton();
}

// Logged out, the registration's last step after its code step, a
// password typed: the registration taken signs in and opens the home.
QWidget *WriteButtonsTest::registration()
{
    server->on("POST", rest("mobilelogin"), Reply::json(QJsonObject{{"id", 1001}, {"version", "2.0.0"}}));
    server->on("GET", rest("mobile/webUser/userDetail/1001"), Reply::dataFile("login/userDetail-1001.json"));
    // The home the sign-in opens is the app's, whatever ran before.
    HomeModule::registerScreens();
    auto *step = roadStep<RegisterPwdViewController>(QStringLiteral("13900139000"));
    typeInto(step, {{"txtPwd", QStringLiteral("pw")}});
    return step->commitBar()->btnRight;
}

// 修改密码 pushed, the current password and the new one typed.
QWidget *WriteButtonsTest::passwordChange()
{
    auto *form = pushed(new EditPasswordViewController);
    typeInto(form, {{"txtCurrentPwd", QStringLiteral("pw")},
                    {"txtNewPwd", QStringLiteral("new-pw")},
                    {"txtConfirmNewPwd", QStringLiteral("new-pw")}});
    return navigation->navigationBar()->rightView();
}

// The detail of suggestion 7 under the user's review, pushed, an opinion
// chosen on its form.
QWidget *WriteButtonsTest::suggestionReview()
{
    serveSuggestionUnderReview(*server);
    auto start = std::make_shared<SuggestionVo>();
    start->strID = QStringLiteral("7");
    auto *detail = new SuggestionDetailViewController;
    detail->setSuggestion(start, nullptr);
    pushed(detail);
    QWidget *option = nullptr;
    if (!waitUntil([&] {
            option = detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionOption"));
            return option && option->isVisible() && nothingInFlight();
        }))
        return nullptr;
    drainEvents();
    clickAt(aimAt(scrolledTo(option)));
    drainEvents();
    return scrolledTo(detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionSubmit")));
}

// A new suggestion presented, filled from the user's record, a category
// chosen on its wheel and the rest typed.
QWidget *WriteButtonsTest::newSuggestion()
{
    const auto me = Common::getCurrentUserVo();
    me->strRealName = QStringLiteral("张三");
    me->strDepartmentId = QStringLiteral("11");
    me->strDepartmentName = QStringLiteral("研发部");
    auto type = std::make_shared<KeyValueVo>();
    type->strKey = QStringLiteral("k1");
    type->strValue = QStringLiteral("节能类");
    auto base = std::make_shared<SuggestionBaseVo>();
    base->arySuggestionType = {type};
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
    auto *form = new AddSuggestionViewController;
    form->setSuggestionViewType(0);
    form->setBaseData(base);
    presented(form);
    if (!waitUntil([] { return nothingInFlight(); }))
        return nullptr;
    drainEvents();
    form->field(503)->setText(QStringLiteral("节能"));
    form->showTypePicker();
    form->picker()->pickerView->selectRow(0, 0);
    form->donePickerButtonClick(form->picker());
    form->textView(505)->setPlainText(QStringLiteral("空调常开"));
    form->textView(506)->setPlainText(QStringLiteral("定时关闭"));
    return form->findChild<Button *>(QStringLiteral("AddSuggestionSubmit"));
}

} // namespace kerav::test
