// The activity screens on the fake server: the home and its way to the past
// activities, the sign-up road to the success page and back to the detail.
#include "support/DropEdits.h"
#include "support/FakeWebView.h"
#include "support/Finger.h"
#include "support/JsonFixture.h"
#include "support/TabRootScreenTest.h"
#include "support/WayBack.h"

#include "activity/ActivityModule.h"
#include "activity/list/ActivityHomeModel.h"
#include "activity/list/ActivityHomeViewController.h"
#include "activity/list/ActivityListViewController.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "activity/signup/ActivityProjectViewController.h"
#include "activity/signup/ActivitySuccessViewController.h"
#include "core/CommonSession.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/UiNotices.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/NoSearchView.h"
#include "ui/web/ContentWebView.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <tuple>

namespace kerav {

// Stands for the share detail, which the success page looks for by class.
class ShareDetailViewController : public CommonViewController
{
    Q_OBJECT
};

} // namespace kerav

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Shows the real screens on a navigation stack and works them as a user would, with clicks,
// typing, drags and the back key. Requests go to the fake server; a path without a registered
// reply is refused, and the alert that follows has to be taken before the test goes on.
class ActivityScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        ActivityModule::registerScreens();
        auto me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        // The project form starts with these details, which is why the sign-up test expects 王芳 in
        // its name field.
        me->strRealName = "王芳";
        me->strPhoneNumber = "13800000000";
        me->strDepartmentName = "研发部";
        // The session shares this object, so a test can fetch it again and give the user companies
        // that the screens then see.
        Common::setCurrentUserVo(me);
    }

    // Status 3 is a project that takes sign-ups. Each call makes a new object, so a test may
    // change its project freely.
    static std::shared_ptr<ActivityProjectVo> openProject()
    {
        auto project = std::make_shared<ActivityProjectVo>();
        project->strID = "201";
        project->strProjectName = "观众席";
        project->nStatus = 3;
        return project;
    }

    static void click(QWidget *button)
    {
        // Sends the mouse press and release to the widget itself, so a disabled button ignores the
        // click as it would a user's.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // The earlier detail of the post, pushed, its load's alert closed.
    ActivityDetailOldViewController *openOldDetail(std::shared_ptr<BlogVo> post = nullptr)
    {
        // No reply is registered for this post, so its load is refused and an alert comes up. The
        // post is set before the push, as the load starts with the opening screen and needs the
        // id.
        if (!post) {
            post = std::make_shared<BlogVo>();
            post->streamId = "77";
        }
        auto *screen = new ActivityDetailOldViewController;
        screen->setBlog(post);
        push(screen);
        takeAlerts();
        return screen;
    }
};

} // namespace

TEST_F(ActivityScreensTest, HomeListsTheLatestAndOpensThePastOnes)
{
    server->on("GET", rest("mobile/3.0/activity/home"),
               Reply::json(QJsonObject{{"current", QJsonArray{QJsonObject{{"id", 1}, {"titleName", "晚会"}}}},
                                       {"review", QJsonArray{}}}));
    // An empty last page brings up the empty note and ends the paging, so the list asks the server
    // once.
    server->on("POST", rest("mobile/3.0/activity/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    auto *home = show(new ActivityHomeViewController);
    // The home fills its table when the reply arrives, so the wait must come before the checks on
    // the rows.
    WAIT_FOR(home->tableView()->numberOfRows(0) == 1);
    EXPECT_EQ(home->title(), "活动");
    EXPECT_EQ(home->tableView()->numberOfRows(1), 1) << "the poster row stands without reviews";
    auto *more = home->findChild<Button *>("ActivityMoreButton");
    ASSERT_TRUE(more);
    click(more);
    drainEvents();
    auto *list = qobject_cast<ActivityListViewController *>(top());
    ASSERT_TRUE(list);
    WAIT_FOR(list->emptyNote()->isVisible());
    EXPECT_EQ(server->countOf(rest("mobile/3.0/activity/list")), 1);
    EXPECT_EQ(list->title(), "活动回顾");
    ASSERT_TRUE(list->searchBar());
}

// The card is punched at its top and bottom with whole holes, and a closed
// form keeps its orange button.
TEST_F(ActivityScreensTest, TheFormsCardIsPunchedAndItsClosedButtonStaysOrange)
{
    auto project = openProject();
    // Marks the user as signed up already, which closes the form although the project's status
    // still takes sign-ups.
    project->nSelfSignup = 1;
    auto *form = new ActivityProjectViewController;
    form->setProject(project, std::make_shared<BlogVo>());
    show(form);
    auto *card = form->findChild<QWidget *>("ProjectTop");
    ASSERT_TRUE(card);
    EXPECT_TRUE(form->findChild<QWidget *>("viewMiddleSep"));
    for (const char *name : {"viewTopCircle", "viewBottomCircle"}) {
        SCOPED_TRACE(name);
        auto *band = form->findChild<QWidget *>(name);
        ASSERT_TRUE(band);
        auto *strip = band->findChild<QWidget *>("activity_circle");
        ASSERT_TRUE(strip);
        // The integer division drops the part of a hole that does not fit: a card 305 wide holds
        // 305 / 21 = 14 holes, a strip of 294.
        EXPECT_EQ(strip->width(), card->width() / 21 * 21) << "as many whole holes as the card holds";
        // The strip and the card have different parents, so both are mapped to the form before
        // they are compared.
        const QRect shown(strip->mapTo(form, QPoint()), strip->size());
        const QRect onCard(card->mapTo(form, QPoint()), card->size());
        EXPECT_TRUE(onCard.contains(shown)) << "the holes stay on the card";
        // An odd remainder cannot be halved: 305 - 294 = 11 leaves 5 on one side and 6 on the
        // other, hence the allowance of one.
        EXPECT_LE(std::abs((shown.left() - onCard.left()) - (onCard.right() - shown.right())), 1)
            << "centred on the card";
    }
    // The card's rounded corners show: nothing square is drawn over them.
    const QImage drawn = form->grab().toImage();
    // One pixel in from the corner. The far corners add the width or height less 3: on a card 300
    // wide that gives 1 + 297 = 298, again one in from the last pixel, 299. The points are scaled
    // by the device pixel ratio because the grabbed image is in device pixels.
    const QPoint corner = card->mapTo(form, QPoint(1, 1));
    const QColor fill = SkinManage::colorNamed("Function_BK_Color");
    for (const QPoint p :
         {corner, corner + QPoint(card->width() - 3, 0), corner + QPoint(0, card->height() - 3),
          corner + QPoint(card->width() - 3, card->height() - 3)})
        EXPECT_NE(drawn.pixelColor(p * drawn.devicePixelRatio()), fill)
            << "a square corner at " << p.x() << "," << p.y();
    auto *commit = form->findChild<Button *>("ActivitySignupButton");
    ASSERT_TRUE(commit);
    EXPECT_FALSE(commit->isEnabled());
    EXPECT_EQ(commit->currentTitle(), "已报名");
    EXPECT_NE(commit->backgroundColor(Button::Disabled), commit->backgroundColor(Button::Normal))
        << "a signed-up form's button looks disabled";
}

TEST_F(ActivityScreensTest, SignupLeadsToSuccessAndBackToTheDetail)
{
    // The replies are given in order: the first click is refused, the second succeeds. The refusal
    // has status 201, so a 2xx status alone must not count as signed up.
    server->on("POST", rest("mobile/3.0/project/signup"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "名额已满"}}, 201), Reply::json(QJsonObject{})});
    // The success page finds its way back by looking for this class on the stack, so the detail
    // has to lie under the form.
    auto *detail = show(new ShareDetailViewController);
    auto *form = new ActivityProjectViewController;
    form->setProject(openProject(), std::make_shared<BlogVo>());
    push(form);
    auto *name = form->findChild<QLineEdit *>("txtName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "王芳") << "an open form starts with the user's details";
    int refreshes = 0;
    // Registered before the sign-up, so that no refresh is missed. The counter is captured by
    // reference and has to outlive the posting.
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRefreshShareDetail, detail,
                                                    [&](const auto &) { ++refreshes; });
    auto *commit = form->findChild<Button *>("ActivitySignupButton");
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->currentTitle(), "报名");

    // Differs from the prefilled name on purpose: a form filled anew after the refusal would show
    // 王芳 again.
    name->setText("王芳芳");
    click(commit);
    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts(), QStringList{"名额已满"});
    EXPECT_EQ(top(), form);
    EXPECT_EQ(name->text(), "王芳芳") << "nothing typed is lost";

    // The second click gets through only if the refusal has let the button on again.
    click(commit);
    WAIT_FOR(qobject_cast<ActivitySuccessViewController *>(top()) != nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/project/signup")), 2);
    // Turns null once the form is deleted. That can happen later in the event loop, so the end of
    // the test waits for it instead of checking at once.
    QPointer<ViewController> guardForm(form);
    ASSERT_TRUE(leaveByItsBackControl(top()));
    EXPECT_EQ(top(), detail) << "back skips the form";
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(waitUntil([&] { return guardForm.isNull(); }));
}

TEST_F(ActivityScreensTest, TheFormScrollsForATappedFieldNotForTheFocusItGetsAsItShows)
{
    auto *form = new ActivityProjectViewController;
    form->setProject(openProject(), std::make_shared<BlogVo>());
    push(form);
    auto *company = form->findChild<QLineEdit *>("txtCompany");
    auto *page = form->findChild<ScrollView *>();
    ASSERT_TRUE(company && page);
    // The two events differ in nothing but their reason. Focus that is passed on must leave the
    // page where it is, while focus from a press scrolls the field into view.
    QFocusEvent passed(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(company, &passed);
    // The scroll would start here, as the focus comes.
    EXPECT_FALSE(page->isAnimating());
    EXPECT_EQ(page->contentOffset().y(), 0);
    QFocusEvent tapped(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(company, &tapped);
    // The scroll is animated, so the offset moves only as the event loop runs.
    EXPECT_TRUE(waitUntil([&] { return page->contentOffset().y() > 0; }));
}

TEST_F(ActivityScreensTest, TheCompanyIsChosenOnAWheelOfTheUsersCompanies)
{
    // The companies are added to the session's user before the screen opens.
    auto me = Common::getCurrentUserVo();
    for (const char *id : {"1", "2"}) {
        auto department = std::make_shared<DepartmentVo>();
        department->strDepartmentID = id;
        department->strDepartmentName = QStringLiteral("公司") + id;
        me->aryDepartmentList << department;
    }
    ActivityDetailOldViewController *screen = openOldDetail();
    // The input is fetched by its number; 505 is the field that the wheel fills.
    QLineEdit *company = screen->input(505);
    ASSERT_TRUE(company);
    click(company);
    CustomPicker *picker = screen->departmentPicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(screen->bottomBar()->isVisible()) << "the wheel takes the bottom bar's place";
    EXPECT_EQ(picker->pickerView->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(picker->delegate()->titleForRow(picker->pickerView, 1, 0), "公司2");

    // Turning the wheel writes nothing by itself; the company is taken over when done is pressed.
    picker->pickerView->selectRow(1, 0);
    click(picker->btnDone);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(screen->bottomBar()->isVisible());
    EXPECT_EQ(company->text(), "公司2");

    // Opened again, the wheel stands on the chosen company; cancel keeps it.
    click(company);
    EXPECT_EQ(picker->getSelectedRowNum(), 1);
    // The wheel is moved off the chosen row first, so that cancel has something to throw away.
    picker->pickerView->selectRow(0, 0);
    click(picker->btnCacnel);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(company->text(), "公司2");

    // Without companies, done changes nothing.
    me->aryDepartmentList.clear();
    click(company);
    // The wheel stood on a row that no longer exists. Done must hold the row against the present
    // list before reading from it, then close as usual and leave the text alone.
    click(picker->btnDone);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(screen->bottomBar()->isVisible());
    EXPECT_EQ(company->text(), "公司2");
}

// Each sign-up form left by Escape: as it opened, or typed in and put back
// as it was, it goes at once; changed, it asks "放弃编辑的内容？", whose
// "否" keeps it as typed and "是" leaves. The prefilled form's own values
// are no edit.
TEST_F(ActivityScreensTest, LeavingAChangedSignupAsksFirst)
{
    // One way of building a form. Every form runs through three ways of typing, nine rounds in
    // all.
    struct Form
    {
        const char *name;
        // A maker instead of a screen, because each round ends with its screen left and the next
        // needs a new one.
        std::function<ViewController *()> make;
        // Whether it loads as it opens (here refused, an alert told).
        bool loads = false;
    };
    const QList<Form> forms{
        {"a project's sign-up, prefilled",
         [] {
             auto *form = new ActivityProjectViewController;
             form->setProject(openProject(), std::make_shared<BlogVo>());
             return form;
         }},
        {"an earlier project's sign-up",
         [] {
             auto *page = new ActivityProjectOldViewController;
             auto activity = std::make_shared<BlogVo>();
             activity->streamId = "77";
             page->setProject(openProject(), activity);
             return page;
         }},
        {"a meeting's sign-up",
         [] {
             auto post = std::make_shared<BlogVo>();
             post->streamId = "77";
             post->nComefrom = 14;
             // Ten places leave room, so the meeting takes sign-ups and its fields can be typed
             // in.
             post->nTotalMemberNum = 10;
             auto *screen = new ActivityDetailOldViewController;
             screen->setBlog(post);
             return screen;
         },
         true},
    };
    enum class Typing { AsOpened, Changed, PutBack };
    for (const Form &form : forms) {
        for (const Typing typing : {Typing::AsOpened, Typing::Changed, Typing::PutBack}) {
            SCOPED_TRACE(std::string(form.name) + ", typing " + std::to_string(int(typing)));
            // Each round has its own window and stack, so nothing typed or asked in one reaches
            // the next.
            PhoneWindow window;
            // Lies under the form, so that leaving can be seen as the return to this screen.
            auto *root = new ViewController;
            auto *stack = new CommonNavigationController(root);
            window.setRootViewController(stack);
            window.show();
            drainEvents();
            ViewController *screen = form.make();
            stack->pushViewController(screen, false);
            drainEvents();
            if (form.loads) {
                // The alert must be gone before Escape is pressed, or it would take the key meant
                // for the form and be counted among the questions.
                WAIT_FOR(openAlert() != nullptr);
                takeAlerts();
            }
            ASSERT_EQ(ViewController::topScreen(stack), screen);
            QLineEdit *field = nullptr;
            // Picks the first field a user could type in; hidden, disabled and read-only ones are
            // passed over.
            for (QLineEdit *txt : screen->findChildren<QLineEdit *>())
                if (!field && txt->isVisible() && txt->isEnabled() && !txt->isReadOnly())
                    field = txt;
            ASSERT_NE(field, nullptr);
            // Kept because the prefilled form does not open empty: putting back means this text,
            // not clearing the field.
            const QString opened = field->text();
            if (typing != Typing::AsOpened)
                field->setText(QStringLiteral("李雷"));
            // The text has changed twice but equals what it was, so the form must compare values
            // and not merely note that something was edited.
            if (typing == Typing::PutBack)
                field->setText(opened);
            const bool changed = typing == Typing::Changed;
            if (changed) {
                // The number chooses the answer: 1 is 否, 0 is 是. The list holds the questions that
                // came up.
                ASSERT_EQ(escapeAnswering(&window, 1), QStringList{"放弃编辑的内容？"}); // 否
                ASSERT_EQ(ViewController::topScreen(stack), screen) << "否 keeps the form";
                EXPECT_EQ(field->text(), "李雷");
            }
            // A changed form asks again, since 否 settled nothing for the next try. In the other
            // two cases the empty list shows that no question came up at all.
            EXPECT_EQ(escapeAnswering(&window, 0), changed ? QStringList{"放弃编辑的内容？"} : QStringList{});
            EXPECT_TRUE(waitUntil([&] { return ViewController::topScreen(stack) == root; })) << "left";
        }
    }
}

TEST_F(ActivityScreensTest, AMeetingSignupPutsTheWheelAway)
{
    auto me = Common::getCurrentUserVo();
    auto department = std::make_shared<DepartmentVo>();
    department->strDepartmentID = "1";
    department->strDepartmentName = QStringLiteral("公司1");
    me->aryDepartmentList = {department};
    ActivityDetailOldViewController *screen = openOldDetail();
    // All five inputs are given in a form that passes the model's checks, so the sign-up is not
    // stopped by a tip about a field.
    screen->input(501)->setText(QStringLiteral("张三"));
    screen->chooseGender(QStringLiteral("男"));
    screen->input(503)->setText(QStringLiteral("13800138000"));
    screen->input(504)->setText(QStringLiteral("zhang@example.com"));
    click(screen->input(505));
    CustomPicker *picker = screen->departmentPicker();
    ASSERT_TRUE(picker && picker->isVisible());
    // Chooses directly, without the wheel's done button being pressed.
    screen->chooseDepartment(0);
    screen->signupMeeting();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(screen->bottomBar()->isVisible());
    // Closes whatever alert the unanswered sign-up has raised, so it does not outlast the test.
    takeAlerts();
}

// A press on the body that stays is a tap, which asks the page for the
// picture under it and opens the pager on it, even right after a drag; one
// that moves is the page's drag and asks nothing.
TEST_F(ActivityScreensTest, ADragOverTheBodyScrollsThePageAndOpensNoPicture)
{
    FakeWebViews webs;
    // Has to come before the screen is opened, because the screen makes its web view then.
    webs.install();
    // The page's answer about its height. Once the load is reported finished, the body takes these
    // 300 pixels, and the wait below relies on it.
    webs.answers.insert(QStringLiteral("document.body.scrollHeight;"), 300);
    ActivityDetailOldViewController *screen = openOldDetail();
    auto *body = screen->findChild<ContentWebView *>();
    // Direct children only, so that a scroll view deeper inside is not taken for the page's own.
    auto *page = screen->findChild<ScrollView *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(body && page && webs.lastEngine());
    webs.lastEngine()->hooks.loadFinished(true);
    WAIT_FOR(body->height() == 300);
    // The offset is compared before and after the drag, so an animation still running would spoil
    // the comparison.
    WAIT_FOR(!page->isAnimating());
    FakeWebViews::Page *engine = webs.lastEngine()->showPage();
    drainEvents();
    // Answers scripts without an entry of their own, here the one that asks for the picture under
    // the finger.
    webs.otherAnswer = QStringLiteral("http://pictures.example/max.jpg");
    const auto asked = [&webs] { return webs.log.filter(QStringLiteral("elementFromPoint")).size(); };
    const auto pagerShown = [this] { return qobject_cast<PhotoPagerViewController *>(top()) != nullptr; };

    QSignalSpy dragged(page, &ScrollView::willBeginDragging);
    const QPointF offset = page->contentOffset();
    // Starts with a small step of 3 and goes on with larger ones, as a finger does, so the press
    // has to turn from a possible tap into a drag.
    dragFinger(engine, {{0, -3}, {0, -10}, {0, -20}, {0, -20}});
    EXPECT_EQ(dragged.count(), 1) << "the page took the drag";
    EXPECT_NE(page->contentOffset(), offset);
    drainEvents();
    EXPECT_EQ(asked(), 0) << "a drag asks for no picture";
    EXPECT_FALSE(pagerShown());

    // With no steps the finger goes down and up on the spot, which is a tap. The count of 1 below
    // also proves that the drag left nothing behind that would swallow it.
    dragFinger(engine, {});
    drainEvents();
    ASSERT_EQ(asked(), 1) << "a tap right after the drag asks for its picture";
    WAIT_FOR(pagerShown());
    const QString script = webs.log.filter(QStringLiteral("elementFromPoint")).last();
    // The finger comes down at the centre of the page, so the script has to ask about that very
    // point in the page's own coordinates.
    const QPoint centre = engine->rect().center();
    EXPECT_TRUE(script.contains(QStringLiteral("elementFromPoint(%1,%2)").arg(centre.x()).arg(centre.y())));
    // The larger address first, the picture's own after it.
    EXPECT_LT(script.indexOf(QStringLiteral("img-max")), script.indexOf(QStringLiteral("e.src")));
}

TEST_F(ActivityScreensTest, TheProjectsAreListedAndOpenTheirPage)
{
    ActivityDetailOldViewController *screen = openOldDetail();
    // Without projects there are no rows at all, not an empty one.
    EXPECT_TRUE(screen->findChildren<Button *>(QStringLiteral("ProjectRow")).isEmpty());

    QList<std::shared_ptr<ActivityProjectVo>> projects;
    // One project for each of three states: 3 is open, 2 not started and 1 ended. The count of 0
    // must still be shown, as "0 人".
    for (const auto &[name, status, count] :
         {std::tuple{"环湖骑行", 3, 12}, std::tuple{"羽毛球", 2, 0}, std::tuple{"读书会", 1, 7}}) {
        auto project = std::make_shared<ActivityProjectVo>();
        project->strProjectName = QString::fromUtf8(name);
        project->nStatus = status;
        project->nSignupCount = count;
        projects << project;
    }
    screen->setProjects(projects);
    const QList<Button *> rows = screen->findChildren<Button *>(QStringLiteral("ProjectRow"));
    ASSERT_EQ(rows.size(), 3);
    // Collects the label texts in child order, so the comparison also fixes that name, state and
    // number of people follow one another.
    const auto texts = [](QWidget *row) {
        QStringList out;
        for (QLabel *label : row->findChildren<QLabel *>())
            out << label->text();
        return out;
    };
    EXPECT_EQ(texts(rows.at(0)), (QStringList{"环湖骑行", "报名正在进行", "12 人"}));
    EXPECT_EQ(texts(rows.at(1)), (QStringList{"羽毛球", "报名尚未开始", "0 人"}));
    EXPECT_EQ(texts(rows.at(2)), (QStringList{"读书会", "报名已经结束", "7 人"}));
    // A state is drawn in its colour, not in the row button's text colour.
    const auto drawsIn = [](QLabel *label, const char *key) {
        const QColor wanted = SkinManage::colorNamed(QString::fromLatin1(key));
        const QImage image = label->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                        std::abs(c.blue() - wanted.blue()) <
                    30)
                    return true;
            }
        return false;
    };
    // The state is the second label of a row. value() gives null when there are fewer labels,
    // where at() would stop the program.
    const auto stateOf = [](QWidget *row) { return row->findChildren<QLabel *>().value(1); };
    EXPECT_TRUE(drawsIn(stateOf(rows.at(0)), "Signup_Open_Color"));
    EXPECT_TRUE(drawsIn(stateOf(rows.at(1)), "Signup_Soon_Color"));

    // This project has not started, and its page must open all the same.
    click(rows.at(1));
    drainEvents();
    auto *page = qobject_cast<ActivityProjectViewController *>(top());
    ASSERT_NE(page, nullptr) << "the project's page opens";
}

TEST_F(ActivityScreensTest, TheEarlierProjectPageShowsTheFormOrItsStateAndTheMembersToWhomItMay)
{
    // Status, signedUp, creator and membersShown are what a row sets up; form, button and members
    // are what the page must then show. An empty button text means that no button is visible.
    struct Case
    {
        const char *name;
        qint64 status;
        bool signedUp, creator, membersShown;
        bool form;
        const char *button;
        bool members;
    };
    // The two signed-up rows differ only in membersShown, so that flag alone decides about the
    // list there. The creator sees it with the flag off and without being a member.
    const Case cases[] = {
        {"open", 3, false, false, false, true, "我要报名", false},
        {"not started", 2, false, false, false, false, "报名尚未开始", false},
        {"ended", 1, false, false, false, false, "报名已经结束", false},
        {"signed up, members hidden", 3, true, false, false, false, "您已经成功报名", false},
        {"signed up, members shown", 3, true, false, true, false, "您已经成功报名", true},
        {"the creator", 4, false, true, false, false, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto project = openProject();
        project->nStatus = c.status;
        project->bShow = c.membersShown;
        auto member = std::make_shared<UserVo>();
        // The list has one member in every row, either the user or somebody else. A hidden table
        // is therefore hidden by the rule and not for want of members.
        member->strUserID = c.signedUp ? "1001" : "1009";
        member->strRealName = "成员";
        project->aryMemberList = {QVariant::fromValue(member)};
        auto activity = std::make_shared<BlogVo>();
        activity->streamId = "77";
        activity->strCreateBy = c.creator ? "1001" : "1002";
        auto *page = new ActivityProjectOldViewController;
        page->setProject(project, activity);
        push(page);
        EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("SignupBox"))->isVisible(), c.form);
        Button *state = page->stateButton();
        // QString treats empty and null as equal, so the row with "" expects an invisible button.
        EXPECT_EQ(state->isVisible(), QString::fromUtf8(c.button) != QString());
        if (state->isVisible()) {
            EXPECT_EQ(state->title(), QString::fromUtf8(c.button));
            // Only the form's button takes touches.
            EXPECT_EQ(state->testAttribute(Qt::WA_TransparentForMouseEvents), !c.form);
            // A state that takes no sign-up looks it ("已报名", "报名已结束").
            if (!c.form)
                EXPECT_FALSE(state->isEnabled());
        }
        TableView *members = nullptr;
        for (TableView *table : page->findChildren<TableView *>())
            members = table;
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->isVisible(), c.members);
        if (c.members)
            EXPECT_EQ(members->numberOfRows(0), 1);
        // Takes the page off without animation, so each row starts from the same stack.
        navigation->popViewController(false);
        drainEvents();
    }
}

TEST_F(ActivityScreensTest, ForwardOpensTheMessageComposerOnThePost)
{
    QVariantMap composed;
    // Puts a plain screen in the composer's place and keeps the parameters it is made with, so the
    // test can read what the detail hands over.
    ScreenRegistry::add("MessageModule", "PublishMessageViewController", [&composed](const QVariantMap &p) {
        composed = p;
        return new ViewController;
    });
    auto post = std::make_shared<BlogVo>();
    post->streamId = "77";
    post->strTitle = "年会报名";
    post->strText = "报名从周一开始";
    post->strCreateByName = "李雷";
    // serverHtml builds the value the post holds as content from the server; the message must
    // carry the same markup as a plain string.
    post->strContent = serverHtml("<p>报名从周一开始</p>");
    auto *screen = new ActivityDetailOldViewController;
    screen->setBlog(post);
    push(screen);
    takeAlerts();
    Button *forward = nullptr;
    // Found by its title, as a user would find it.
    for (Button *button : screen->findChildren<Button *>())
        if (button->title() == "转发")
            forward = button;
    ASSERT_TRUE(forward);
    click(forward);
    drainEvents();

    EXPECT_EQ(composed.value(RouteKey::publishMessageFromType).toInt(), 2);
    // value() gives a null pointer if the parameter holds another type, so the next assertion
    // checks the type as well.
    const auto message = composed.value(RouteKey::m_preMessageVo).value<std::shared_ptr<MessageVo>>();
    ASSERT_TRUE(message);
    // The message is a new one that only borrows the post's texts, so it must not carry an id.
    EXPECT_TRUE(message->strID.isEmpty());
    EXPECT_EQ(message->strTitle, "年会报名");
    EXPECT_EQ(message->strTextContent, "报名从周一开始");
    EXPECT_EQ(message->strAuthorName, "李雷");
    EXPECT_EQ(message->strHtmlContent, "<p>报名从周一开始</p>");
    // The composer is presented over the stack instead of pushed onto it, inside a navigation
    // controller of its own whose bar is hidden.
    auto *container = qobject_cast<NavigationController *>(navigation->presentedViewController());
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->isNavigationBarHidden());
}

#include "ActivityScreensTest.moc"
