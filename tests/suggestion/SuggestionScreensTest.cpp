// The suggestion screens on the fake server: the list's filter bar and empty
// note, the detail's sections, edit button and forms, the reviewer choice
// going back to the detail, and the writing form opened again while its
// suggestion travels.
#include "support/DropEdits.h"
#include "support/Finger.h"
#include "support/LeftWritesTold.h"
#include "support/TabRootScreenTest.h"
#include "support/WayBack.h"

#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionRoleVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionModule.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/detail/SuggestionFormView.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "suggestion/list/SuggestionListCell.h"
#include "suggestion/list/SuggestionListModel.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "suggestion/reviewer/ChooseReviewerModel.h"
#include "suggestion/reviewer/ChooseReviewerViewController.h"
#include "ui/lists/PagedList.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/views/DropDownListView.h"
#include "ui/views/NoSearchView.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kShownList = QStringLiteral("mobile/suggestion/list");
const QString kShownOption = QStringLiteral("mobile/suggestion/option");
const QString kShownDetail = QStringLiteral("mobile/suggestion/7");

// Suggestion 7 is written by and assigned for review to user 1001, the one the fixture signs in,
// and belongs to department 11. The tests vary the status, and the user's role or id, to get the
// edit button or one of the forms. The assess fields carry an earlier review, whose "k1" has to
// match a key in shownOptionReply.
QJsonObject shownSuggestion(int status)
{
    return {{"id", 7},
            {"version", 2},
            {"createBy", 1001},
            {"status", status},
            {"departmentId", 11},
            {"reviewUserId", 1001},
            {"applySuggestSubject", "感应灯"},
            {"assessImplementItem", "k1"},
            {"assessImplementItemValue", "暂不实施"},
            {"assessReviewerOpinion", "等预算"}};
}

QJsonObject shownOptionReply()
{
    QJsonArray review;
    // The key is taken from the array's size before the append, so "实施" becomes k0 and "暂不实施" k1.
    for (const char *value : {"实施", "暂不实施"})
        review.append(
            QJsonObject{{"optionKey", QStringLiteral("k%1").arg(review.size())}, {"optionValue", value}});
    return {{"assessImplementItemList", review}, {"assessOpinionList", review}};
}

// Signs in user 1001 of department 11 and keeps the object in me. Tests change that same object,
// its roles, name or id, before they open a screen, and so choose whom the screen is opened for.
class SuggestionScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        SuggestionModule::registerScreens();
        me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        me->strDepartmentId = "11";
        Common::setCurrentUserVo(me);
        server->on("GET", rest(kShownOption), Reply::json(shownOptionReply()));
    }
    // Opens suggestion 7 in the given status and returns once it can be used, or null if the route
    // gives no such screen. The reply is set before the screen is shown, because showing it starts
    // the loading.
    SuggestionDetailViewController *openDetail(int status)
    {
        server->on("GET", rest(kShownDetail), Reply::json(shownSuggestion(status)));
        auto *detail = qobject_cast<SuggestionDetailViewController *>(Routes::suggestionDetail("7"));
        EXPECT_TRUE(detail);
        if (!detail)
            return nullptr;
        show(detail);
        // Detail and base data arrive by separate requests and the form draws on both, so waiting
        // for just one could leave it half built.
        EXPECT_TRUE(waitUntil([&] { return detail->model()->isLoaded() && detail->model()->baseData(); }));
        drainEvents();
        return detail;
    }
    static void click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Answers the next blocking question with the button, noting its text.
    static void answerNextQuestion(int button, QStringList *asked)
    {
        // Must be called before the action that asks: the question blocks its caller, and this
        // timer then fires inside the question's own event loop. If no question is up, nothing is
        // noted, so an empty list shows that none was asked. The list has to live until the timer
        // has fired.
        QTimer::singleShot(0, [button, asked] {
            const auto alerts = AlertView::visibleAlerts();
            if (alerts.isEmpty())
                return;
            *asked << alerts.last()->title() + alerts.last()->message();
            alerts.last()->dismissWithClickedButtonIndex(button, false);
        });
    }
    std::shared_ptr<UserVo> me;
};

} // namespace

TEST_F(SuggestionScreensTest, EscapeClosesAnOpenPanelMenuOrPickerBeforeLeaving)
{
    server->on("POST", rest(kShownList),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    // The writing form opened further down asks for this list first and stays busy until it is
    // answered.
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
    PhoneWindow window;
    auto *home = new ViewController;
    auto *nav = new NavigationController(home);
    window.setRootViewController(nav);
    window.show();
    auto *list = qobject_cast<SuggestionListViewController *>(Routes::suggestionList(0));
    ASSERT_TRUE(list);
    nav->pushViewController(list, false);
    // The empty note shows once the first load has come back, so the request count stands at 1
    // from here on.
    WAIT_FOR(list->emptyNote()->isVisible());
    // The key goes to the window and not to the open panel, so the window has to find what Escape
    // should close.
    const auto escape = [&] { QTest::keyClick(&window, Qt::Key_Escape); };
    const QString filterTitle = list->filterButton()->title();

    // The filter panel: a condition touched, then Escape, sends nothing.
    click(list->filterButton());
    ASSERT_TRUE(list->filterView() && list->filterView()->bShow);
    list->filterView()->chooseCondition(1004);
    escape();
    WAIT_FOR(!list->filterView()->bShow);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_EQ(list->filterButton()->title(), filterTitle);
    // Still the one request of the first load: the touched condition was dropped with the panel,
    // not applied.
    EXPECT_EQ(server->countOf(rest(kShownList)), 1);

    // The relation menu.
    click(list->relationButton());
    // Closing may delete the menu or just hide it. The guarded pointer turns null on deletion, and
    // the wait accepts either.
    QPointer<DropDownListView> menu = list->relationMenu();
    ASSERT_TRUE(menu);
    escape();
    WAIT_FOR(menu.isNull() || !menu->isVisible());
    EXPECT_EQ(nav->topViewController(), list);

    // The writing form's type picker.
    auto base = std::make_shared<SuggestionBaseVo>();
    auto type = std::make_shared<KeyValueVo>();
    type->strKey = "3";
    type->strValue = "节能降耗";
    base->arySuggestionType = {type};
    auto *form = new AddSuggestionViewController;
    // One type is enough to give the picker a row to show.
    form->setBaseData(base);
    nav->pushViewController(form, false);
    WAIT_FOR(!form->model()->isBusy());
    form->showTypePicker();
    ASSERT_TRUE(form->picker()->isVisible());
    escape();
    WAIT_FOR(!form->picker()->isVisible());
    EXPECT_EQ(nav->topViewController(), form);
    // Left by code, not by Escape, so that the Escape after it meets the list with nothing open
    // and has to leave it for home.
    nav->popViewController(false);
    drainEvents();

    escape();
    WAIT_FOR(nav->topViewController() == home);
    drainEvents();
}

// A field that takes the focus moves into view only as far as it must, and
// the page never past its end: no keyboard covers it on the desktop. The
// writing form and a review form alike.
static void expectFieldsMoveOnlyIntoView(const QList<QWidget *> &fields)
{
    ASSERT_FALSE(fields.isEmpty());
    ScrollView *page = nullptr;
    // Climbs from the first field to the nearest scroll view around it; the other fields are taken
    // to be on the same page.
    for (QWidget *w = fields.first(); w && !page; w = w->parentWidget())
        page = qobject_cast<ScrollView *>(w);
    ASSERT_TRUE(page);
    // Zero when the content is shorter than the page, where the only valid offset is the top.
    const double end = qMax(0.0, page->contentSize().height() - page->height());
    // Last first, then back up: each field from wherever the one before left the page.
    QList<QWidget *> order(fields.rbegin(), fields.rend());
    order += fields;
    // A widget gets the keyboard focus only in the active window, so without this setFocus would
    // move nothing and the checks would prove little.
    QApplication::setActiveWindow(fields.first()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fields.first()->window()));
    for (QWidget *field : order) {
        SCOPED_TRACE(field->objectName().toStdString() + " " + std::to_string(Views::tag(field)));
        // Measured within the content, so the frame stays the same however far the page is
        // scrolled.
        const QRect frame(field->mapTo(page->contentView(), QPoint()), field->size());
        const double before = page->contentOffset().y();
        // A QRect's bottom is its last row, top + height - 1, hence the strict comparison: a field
        // at 100 that is 50 high ends at 149 and just fits a page of 150 at offset 0.
        const bool shown = frame.top() >= before && frame.bottom() < before + page->height();
        field->setFocus(Qt::MouseFocusReason);
        drainEvents();
        // The page may glide to its place; an offset read on the way would fail or pass by chance.
        WAIT_FOR(!page->isAnimating());
        const double offset = page->contentOffset().y();
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, end) << "past the page's end";
        EXPECT_GE(frame.top(), offset);
        EXPECT_LE(frame.bottom(), offset + page->height());
        if (shown)
            EXPECT_EQ(offset, before) << "a field in view moves nothing";
    }
}

TEST_F(SuggestionScreensTest, AFocusedFieldMovesThePageOnlyIntoView)
{
    PhoneWindow window;
    auto *nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    window.show();
    auto *form = new AddSuggestionViewController;
    form->setBaseData(std::make_shared<SuggestionBaseVo>());
    nav->pushViewController(form, false);
    WAIT_FOR(!form->model()->isBusy());
    QList<QWidget *> fields;
    // Fields are picked by their name's prefix. The page bears the same prefix and can take focus
    // itself, so it is left out by name.
    for (QWidget *field : form->findChildren<QWidget *>())
        if (field->objectName().startsWith(QStringLiteral("AddSuggestion")) &&
            field->focusPolicy() != Qt::NoFocus && field->objectName() != QStringLiteral("AddSuggestionPage"))
            fields << field;
    // A fatal assertion inside the helper ends only the helper; this wrapper makes it end the test
    // too, before the second screen is opened.
    ASSERT_NO_FATAL_FAILURE(expectFieldsMoveOnlyIntoView(fields));

    // The role "CB" in the suggestion's own department, 11, together with status 8 brings up the
    // verify form, which has several inputs to step through.
    me->arySuggestionRole = {std::make_shared<SuggestionRoleVo>()};
    me->arySuggestionRole.first()->strRoleCode = "CB";
    me->arySuggestionRole.first()->strDepartmentID = "11";
    SuggestionDetailViewController *detail = openDetail(8);
    ASSERT_TRUE(detail);
    fields.clear();
    // The inputs are of three unrelated widget classes. Hidden ones are skipped, since they have
    // no place on the page to move to.
    for (QWidget *input : detail->formView()->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(input) || qobject_cast<QPlainTextEdit *>(input) ||
             qobject_cast<QTextEdit *>(input)) &&
            input->isVisible() && input->focusPolicy() != Qt::NoFocus)
            fields << input;
    expectFieldsMoveOnlyIntoView(fields);
}

TEST_F(SuggestionScreensTest, TheListsFilterBarAndEmptyNote)
{
    // The same empty last page answers each list request in this test, so only the count tells the
    // loads apart.
    server->on("POST", rest(kShownList),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    auto *list = qobject_cast<SuggestionListViewController *>(Routes::suggestionList(0));
    ASSERT_TRUE(list);
    show(list);
    WAIT_FOR(list->emptyNote()->isVisible());
    EXPECT_EQ(list->emptyNote()->lblDescription->text(), "还没有合理化建议");
    ASSERT_TRUE(list->filterButton());
    click(list->filterButton());
    ASSERT_TRUE(list->filterView() && list->filterView()->bShow);
    // 1004 is the fifth row of the status menu, "审核", which becomes the button's title after the
    // confirm.
    list->filterView()->chooseCondition(1004);
    list->filterView()->completeFilter();
    // Confirming sends the second request. Opening the panel again and then the menu sends none,
    // so the own list's load below makes the third.
    WAIT_FOR(server->countOf(rest(kShownList)) == 2 && !list->model()->list()->isLoading());
    EXPECT_EQ(list->filterButton()->title(), "审核");
    WAIT_FOR(!list->filterView()->bShow);
    // The menu closes the panel first.
    click(list->filterButton());
    EXPECT_TRUE(list->filterView()->bShow);
    click(list->relationButton());
    WAIT_FOR(!list->filterView()->bShow);
    ASSERT_TRUE(list->relationMenu());
    EXPECT_EQ(list->relationMenu()->aryMenu.size(), 4);

    auto *own = qobject_cast<SuggestionListViewController *>(Routes::suggestionList(1));
    show(own);
    WAIT_FOR(own->emptyNote()->isVisible());
    EXPECT_EQ(server->countOf(rest(kShownList)), 3);
    EXPECT_EQ(own->filterButton(), nullptr);
    EXPECT_EQ(own->topNavBarTitle(), "我的建议");
}

// Works on a bare suggestion, with no server or cell. Statuses 7 and 11 each take their own reward
// text, 4 has none to add, and 14 has no wording at all, yet the wide space between the two parts
// stays in each case.
TEST_F(SuggestionScreensTest, RowTexts)
{
    SuggestionVo s;
    struct Case
    {
        int status;
        const char *text;
    } cases[] = {{7, "子公司评奖结果\u3000二等奖"},
                 {11, "总公司评奖结果\u3000特等奖"},
                 {4, "实施\u3000"},
                 {14, "\u3000"}};
    s.strSubRewardValue = "二等奖";
    s.strHeadRewardValue = "特等奖";
    for (const Case &c : cases) {
        s.nStatus = c.status;
        EXPECT_EQ(SuggestionListCell::statusText(s), QString::fromUtf8(c.text)) << c.status;
    }
    // Without a date the text is empty; with one, the time of day is cut off.
    EXPECT_EQ(SuggestionListCell::dayText(s), "");
    s.strDate = "2026-11-02 09:03:00";
    EXPECT_EQ(SuggestionListCell::dayText(s), "2026-11-02");
}

TEST_F(SuggestionScreensTest, TheApplicantEditsAReturnedSuggestionAndTheListHearsOfIt)
{
    int listRefreshes = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(SuggestionNotices::kRefreshSuggestionList, &observer,
                                                    [&](const Notification &) { ++listRefreshes; });
    // Status 3 and the writer signed in: the edit button is offered, and no form takes up room
    // under the detail.
    auto *detail = openDetail(3);
    ASSERT_TRUE(detail->editButton());
    EXPECT_TRUE(detail->editButton()->isVisible());
    EXPECT_EQ(detail->formView()->formHeight(), 0);
    // The notice makes the open detail load once more, hence the second request. It is also what
    // makes the way back count as a change for the list.
    NotificationCenter::defaultCenter().postNotification(SuggestionNotices::kRefreshSuggestionDetail);
    WAIT_FOR(answered(rest(kShownDetail)) == 2);
    EXPECT_EQ(server->countOf(rest(kShownDetail)), 2);
    detail->backButtonClicked();
    drainEvents();
    EXPECT_EQ(listRefreshes, 1);

    // Changes the signed-in user in place. The suggestion's createBy stays 1001, so the same
    // status no longer offers editing.
    me->strUserID = "1002";
    auto *other = openDetail(3);
    EXPECT_FALSE(other->editButton()->isVisible());
    other->backButtonClicked();
    drainEvents();
    EXPECT_EQ(listRefreshes, 1) << "viewing alone tells the list nothing";
}

TEST_F(SuggestionScreensTest, ThePutOnHoldReviewStartsFromTheEarlierReview)
{
    auto *detail = openDetail(5);
    SuggestionFormView *form = detail->formView();
    ASSERT_EQ(form->form(), SuggestionDetailModel::Form::Review);
    // Option buttons are tagged from 1000 in the order of the option list, so 1001 is "k1", the
    // choice stored in the earlier review. Text inputs are tagged from the 2000s.
    auto *chosen = qobject_cast<Button *>(form->viewWithTag(1001));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isSelected());
    auto *remark = qobject_cast<QPlainTextEdit *>(form->viewWithTag(2001));
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->toPlainText(), "等预算");
    click(form->viewWithTag(1000));
    EXPECT_FALSE(chosen->isSelected());
    EXPECT_EQ(detail->model()->optionSelected(), 1000);
    // A second tap on the chosen option keeps it, unlike in the list's filter panel, where it
    // falls back to "all".
    click(form->viewWithTag(1000));
    EXPECT_EQ(detail->model()->optionSelected(), 1000) << "a choice is not cleared";
    EXPECT_TRUE(qobject_cast<Button *>(form->viewWithTag(1000))->isSelected());
}

// Wheeled to its end, a form shows its submit button and the page's margin
// under it; room to lift inputs over a keyboard is kept only for one that
// takes room on the window, which a desktop's does not.
TEST_F(SuggestionScreensTest, AFormWheeledToItsEndEndsUnderItsSubmit)
{
    me->arySuggestionRole = {std::make_shared<SuggestionRoleVo>()};
    me->arySuggestionRole.first()->strRoleCode = "CB";
    me->arySuggestionRole.first()->strDepartmentID = "11";
    const struct
    {
        const char *name;
        bool desktop;
        // Both include the page's margin of 100, so the desktop keeps 20 more than that, while the
        // phone case adds another 375 - 120 = 255 for the keyboard.
        double below; // under the submit button, with the page's margin of 100
    } cases[] = {{"a phone's keyboard", false, 375}, {"a desktop's", true, 120}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting lives in a shared object, and each case sets it before its detail is opened.
        KeyboardService::shared().setFollowsFocus(c.desktop);
        SuggestionDetailViewController *detail = openDetail(8);
        ASSERT_TRUE(detail);
        auto *submit = detail->formView()->findChild<QWidget *>(QStringLiteral("SuggestionSubmit"));
        ASSERT_TRUE(submit);
        auto *page = detail->findChild<ScrollView *>(QStringLiteral("SuggestionDetailPage"));
        ASSERT_TRUE(page);
        // Turned far enough to reach the end, which the next check confirms, as the gap below is
        // only meaningful there.
        test::turnWheel(page, 100);
        ASSERT_EQ(page->contentOffset().y(), page->maximumOffset().y());
        const QRect shown(submit->mapTo(page, QPoint()), submit->size());
        // Both sides are last rows, so the difference is the number of rows under the button: on a
        // page of 500 with the button ending at row 379, 499 - 379 = 120.
        EXPECT_EQ(page->height() - 1 - shown.bottom(), c.below);
        detail->backButtonClicked();
        drainEvents();
    }
    // Put back because the service is shared, and tests that run later in the same process would
    // otherwise start with the desktop's behaviour.
    KeyboardService::shared().setFollowsFocus(false);
}

TEST_F(SuggestionScreensTest, CostFieldsTakeNumbersAsTyped)
{
    me->arySuggestionRole = {std::make_shared<SuggestionRoleVo>()};
    me->arySuggestionRole.first()->strRoleCode = "CB";
    me->arySuggestionRole.first()->strDepartmentID = "11";
    auto *detail = openDetail(8);
    SuggestionFormView *form = detail->formView();
    ASSERT_EQ(form->form(), SuggestionDetailModel::Form::Verify);
    EXPECT_EQ(form->formHeight(), 749);
    auto *cost = qobject_cast<QLineEdit *>(form->viewWithTag(2003));
    ASSERT_TRUE(cost);
    cost->setFocus();
    // Letters and the second point are refused as they are typed: "12", then "." and "5", then "0"
    // remain, giving "12.50".
    QTest::keyClicks(cost, "12a.5.0x");
    EXPECT_EQ(cost->text(), "12.50");
    // The form hands the input on as text under the field's tag, so the trailing zero is not lost
    // to a number.
    EXPECT_EQ(form->inputs().value(2003), "12.50");
}

TEST_F(SuggestionScreensTest, TheReviewerFieldOpensTheChoiceAndTakesThePickedUser)
{
    auto role = std::make_shared<SuggestionRoleVo>();
    // The role "DB" in department 11, with status 1, gives the first evaluation, the form that has
    // the reviewer field.
    role->strRoleCode = "DB";
    role->strDepartmentID = "11";
    me->arySuggestionRole = {role};
    server->on("GET", rest("mobile/account/user/dept/findByTrueName"),
               Reply::json(QJsonArray{QJsonObject{{"id", 1005}, {"value", "陈晓"}, {"aliasName", ""}}}));
    auto *detail = openDetail(1);
    SuggestionFormView *form = detail->formView();
    ASSERT_EQ(form->form(), SuggestionDetailModel::Form::FirstEvaluation);
    auto *field = qobject_cast<QLineEdit *>(form->viewWithTag(10001));
    ASSERT_TRUE(field);
    // The field is an ordinary line edit, but a click on it opens the chooser instead of starting
    // to type.
    click(field);
    drainEvents();
    EXPECT_FALSE(field->hasFocus()) << "no keyboard";
    auto *chooser = qobject_cast<ChooseReviewerViewController *>(top());
    ASSERT_TRUE(chooser);
    // The first visit leaves without choosing: going back must neither fill in the field nor set a
    // reviewer.
    ASSERT_TRUE(leaveByItsBackControl(chooser));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(detail->model()->reviewer(), nullptr);

    click(field);
    drainEvents();
    // Fetched again, since the chooser from the first visit has been left and this click opened
    // another.
    chooser = qobject_cast<ChooseReviewerViewController *>(top());
    ASSERT_TRUE(chooser);
    // Setting the text is enough to start the search; the wait is for its one result.
    chooser->searchBar()->setText("陈");
    WAIT_FOR(chooser->model()->results().size() == 1);
    EXPECT_EQ(chooser->resultsTable()->numberOfRows(0), 1);
    // Picking a row closes the chooser by itself, so the test only waits for the detail to be on
    // top again.
    chooser->didSelectRow(chooser->resultsTable(), IndexPath{0, 0});
    WAIT_FOR(top() == detail);
    EXPECT_EQ(field->text(), "陈晓");
    ASSERT_TRUE(detail->model()->reviewer());
    // The server sent the id as a number; the model holds it as text.
    EXPECT_EQ(detail->model()->reviewer()->strUserID, "1005");
}

TEST_F(SuggestionScreensTest, RowsReadTheirSuggestionAndAFailedPageShowsOneAlert)
{
    // Starts from the detail's suggestion and adds the fields that a row shows. Status 7 makes
    // evaluationDepartmentOpinionValue, "二等奖", the second part of the status text.
    QJsonObject row = shownSuggestion(7);
    row.insert("applyMan", "李雷");
    row.insert("departmentName", "行政部");
    row.insert("applyProblem", "走廊太暗");
    row.insert("evaluationDepartmentOpinionValue", "二等奖");
    row.insert("createDate", "2026-11-02 09:03:00");
    // The first page is marked as not the last, so that a further load is allowed; that one then
    // fails with a 500.
    server->on("POST", rest(kShownList),
               QList<Reply>{Reply::json(QJsonObject{{"content", QJsonArray{row}}, {"lastPage", false}}),
                            Reply::json(QJsonObject{{"msg", "服务忙"}}, 500)});
    auto *list = qobject_cast<SuggestionListViewController *>(Routes::suggestionList(0));
    ASSERT_TRUE(list);
    show(list);
    WAIT_FOR(list->model()->suggestions().size() == 1);
    drainEvents();
    auto *table = list->findChild<TableView *>("SuggestionListTable");
    ASSERT_TRUE(table);
    auto *cell = qobject_cast<SuggestionListCell *>(table->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblName->text(), "李雷 • 行政部");
    EXPECT_EQ(cell->lblTitle->text(), "感应灯");
    EXPECT_EQ(cell->lblContent->text(), "走廊太暗");
    EXPECT_EQ(cell->lblStatus->text(), "子公司评奖结果\u3000二等奖");
    EXPECT_EQ(cell->lblDate->text(), "2026-11-02");

    list->model()->loadNewData(false);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(server->countOf(rest(kShownList)), 2);
    // Lets a second alert turn up, if the failure were told twice, before they are counted.
    drainEvents();
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1) << "one alert, one tap on 确定";
    EXPECT_EQ(alerts.first()->message(), list->model()->list()->errorText());
    // The failed page leaves the row from the first one in place.
    EXPECT_EQ(list->model()->suggestions().size(), 1);
}

// A writing form left while its suggestion travels: the same form opened
// again (a new suggestion, or an edit of the same one) keeps "提交" off and
// sends nothing until the answer, which is told once; then it is live again.
// A suggestion typed and left by 取消 or Escape asks first; "否" keeps the
// form as typed. The values it opened with (the writer's name) are no edit.
TEST_F(SuggestionScreensTest, LeavingATypedSuggestionAsksFirst)
{
    // The form fills field 501 with this name as it opens. The untyped case shows that this
    // prefilled value does not count as an edit.
    me->strRealName = "林小禾";
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
    auto base = std::make_shared<SuggestionBaseVo>();
    PhoneWindow window;
    auto *root = new ViewController;
    window.setRootViewController(root);
    window.show();
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "as opened");
        auto *form = new AddSuggestionViewController;
        form->setBaseData(base);
        // Presented and not pushed, so whether the form is still there is read from the root's
        // presentedViewController.
        CommonNavigationController::presentWithoutBar(root, form);
        WAIT_FOR(!form->model()->isBusy());
        drainEvents();
        ASSERT_EQ(form->field(501)->text(), "林小禾");
        if (typed)
            form->textView(505)->setPlainText("走廊常亮");
        QStringList asked;
        if (typed) {
            // Queued before the key press, because the question opened by Escape blocks until it
            // is answered.
            answerNextQuestion(1, &asked); // 否
            QTest::keyClick(&window, Qt::Key_Escape);
            drainEvents();
            ASSERT_EQ(asked, QStringList{"放弃编辑的内容？"});
            ASSERT_NE(root->presentedViewController(), nullptr);
            EXPECT_EQ(form->textView(505)->toPlainText(), "走廊常亮");
            asked.clear();
        }
        // Queued in the untyped case too, where it should find no question and leave the list
        // empty. If one did appear, it would be answered rather than hang the test.
        answerNextQuestion(0, &asked); // 是, when asked
        QTest::keyClick(&window, Qt::Key_Escape);
        WAIT_FOR(root->presentedViewController() == nullptr);
        EXPECT_EQ(asked, typed ? QStringList{"放弃编辑的内容？"} : QStringList{});
    }
}

// A review left by Escape: as it opened (here with the earlier review's
// remark), or typed in and put back, it goes at once; changed, it asks
// "放弃编辑的内容？", whose "否" keeps it as typed and "是" leaves.
TEST_F(SuggestionScreensTest, LeavingAChangedReviewAsksFirst)
{
    // Status 5 opens the review form with the earlier remark, "等预算", already in it, so a field
    // that is not empty can still be unchanged.
    server->on("GET", rest(kShownDetail), Reply::json(shownSuggestion(5)));
    // PutBack shows that the text is compared with what the form opened with: having been typed in
    // is not enough to bring up the question.
    enum class Typing { AsOpened, Changed, PutBack };
    for (const Typing typing : {Typing::AsOpened, Typing::Changed, Typing::PutBack}) {
        SCOPED_TRACE(int(typing));
        // Each round has a window and a stack of its own, so nothing typed in one carries over to
        // the next.
        PhoneWindow window;
        auto *root = new ViewController;
        auto *stack = new CommonNavigationController(root);
        window.setRootViewController(stack);
        window.show();
        auto *detail = qobject_cast<SuggestionDetailViewController *>(Routes::suggestionDetail("7"));
        ASSERT_TRUE(detail);
        stack->pushViewController(detail, false);
        WAIT_FOR(detail->model()->isLoaded() && detail->model()->baseData());
        drainEvents();
        auto *remark = qobject_cast<QPlainTextEdit *>(detail->formView()->viewWithTag(2001));
        ASSERT_TRUE(remark);
        ASSERT_EQ(remark->toPlainText(), "等预算");
        if (typing != Typing::AsOpened)
            remark->setPlainText("再等等");
        if (typing == Typing::PutBack)
            remark->setPlainText("等预算");
        const bool changed = typing == Typing::Changed;
        if (changed) {
            ASSERT_EQ(escapeAnswering(&window, 1), QStringList{"放弃编辑的内容？"}); // 否
            ASSERT_EQ(ViewController::topScreen(stack), detail) << "否 keeps the review";
            EXPECT_EQ(remark->toPlainText(), "再等等");
        }
        // After "否" the changed text is still there, so this second Escape asks again and "是" now
        // leaves. The other two rounds leave here at once, with no question.
        EXPECT_EQ(escapeAnswering(&window, 0), changed ? QStringList{"放弃编辑的内容？"} : QStringList{});
        EXPECT_TRUE(waitUntil([&] { return ViewController::topScreen(stack) == root; })) << "left";
    }
}

TEST_F(SuggestionScreensTest, AWritingFormOpenedAgainWhileItsSuggestionTravelsKeepsSubmitOff)
{
    // One way of sending a suggestion: where it goes, what the server answers, and what has to be
    // told about it once its form has been left.
    struct Case
    {
        const char *name;
        QString path;
        Reply reply;
        // The suggestion edited; none for a new one.
        std::shared_ptr<SuggestionVo> edited;
        LeftWritesTold::Told told;
    };
    auto returned = std::make_shared<SuggestionVo>();
    returned->strID = "7";
    returned->nDBVersion = 2;
    returned->strName = "林小禾";
    returned->strDepartmentID = "11";
    // The refused edit is answered with 201 and a msg. Although that code lies in the 2xx range,
    // it is told as a failure, with the server's own text.
    const Case cases[] = {
        {"a new one, saved",
         rest("mobile/suggestion/create"),
         Reply::json(QJsonObject{{"id", 99}}),
         nullptr,
         {{true, "提交成功"}}},
        {"an edit, refused",
         rest("mobile/suggestion/update"),
         Reply::json(QJsonObject{{"msg", "版本已变"}}, 201),
         returned,
         {{false, "版本已变"}}},
    };
    me->strRealName = "林小禾";
    auto base = std::make_shared<SuggestionBaseVo>();
    auto type = std::make_shared<KeyValueVo>();
    type->strKey = "3";
    type->strValue = "节能降耗";
    base->arySuggestionType = {type};
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
    show(new ViewController);
    // Collects what is told about writes whose form is gone. It is emptied for each case, so that
    // each compares its own answer only.
    LeftWritesTold left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        left.told.clear();
        // Held back until released, so that the form can be closed and opened again while the
        // suggestion is still on its way. The table is const, so the hold is put on a copy.
        server->on("POST", c.path, Reply(c.reply).untilReleased());
        // Opens a form and fills in the subject, the type and both texts, so that only an earlier
        // suggestion still on its way can keep submit off. An edit gets view type 1 and its
        // suggestion, a new one gets 0 and null.
        const auto open = [&] {
            auto *form = new AddSuggestionViewController;
            form->setSuggestionViewType(c.edited ? 1 : 0);
            form->setSuggestion(c.edited);
            form->setBaseData(base);
            CommonNavigationController::presentWithoutBar(top(), form);
            // The companies it loads first.
            EXPECT_TRUE(waitUntil([form] { return !form->model()->isBusy(); }));
            form->field(503)->setText("感应灯");
            form->showTypePicker();
            // Done without turning the picker, which takes the one type on offer.
            form->donePickerButtonClick(form->picker());
            form->textView(505)->setPlainText("走廊常亮");
            form->textView(506)->setPlainText("改感应灯");
            // A guarded pointer, because the tests below wait for the form to be deleted and read
            // that from the pointer turning null.
            return QPointer<AddSuggestionViewController>(form);
        };
        const auto submitOn = [](AddSuggestionViewController *form) {
            return form->findChild<Button *>("AddSuggestionSubmit")->isEnabled();
        };
        QPointer<AddSuggestionViewController> first = open();
        ASSERT_TRUE(submitOn(first));
        first->submit();
        WAIT_FOR(server->countOf(c.path) == 1);
        // No answer is queued for this cancel: what was typed has already been sent, so leaving
        // must not ask.
        first->cancel();
        ASSERT_TRUE(waitUntil([&] {
            // Runs the event loop in short turns, since a deletion put off until later happens
            // only there.
            drainEvents(1);
            return first.isNull();
        })) << "the form is deleted once dismissed";

        QPointer<AddSuggestionViewController> again = open();
        EXPECT_FALSE(submitOn(again)) << "the first suggestion is still out";
        // Called directly, past the disabled button, so the form itself has to refuse. The count
        // of 1 at the end shows that nothing was sent.
        again->submit();
        ASSERT_TRUE(server->releaseWhenWaiting());
        // Only the answer to the first suggestion turns the button on again, for a refusal just as
        // for a success.
        WAIT_FOR(submitOn(again));
        EXPECT_EQ(left.told, c.told);
        EXPECT_EQ(takeAlerts(), QStringList()) << "the form opened again says nothing of it";
        // Waits for the traffic to end before counting, so a second write would have had time to
        // show.
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(c.path), 1);
        // Its own text is unsent: leaving asks, and "是" leaves.
        QStringList asked;
        answerNextQuestion(0, &asked);
        again->cancel();
        // Can be read straight away: cancel blocks on the question and returns after the queued
        // answer has noted it.
        EXPECT_EQ(asked, QStringList{"放弃编辑的内容？"});
        ASSERT_TRUE(waitUntil([&] {
            drainEvents(1);
            return again.isNull();
        })) << "the form is deleted once dismissed";
        // Starts the next case from an empty record, so its counts do not include requests made
        // here.
        server->clearRequests();
    }
}
