// The notification list: paging, marks and deletes, the edit sheet and
// where a remind leads.
#include "NotifyScreenTest.h"

#include "notify/NotifyListCell.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyListViewController.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/RouteKeys.h"
#include "ui/views/NoSearchView.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kRemindQuery = QStringLiteral("mobile/remind/query");

// The ids are spread over separate ranges so that a mixed-up field shows at once: remind 1 has
// sender 501, refId 9001 and titleId 7001.
QJsonObject shownRemind(int id, int sub = 32, QJsonValue unread = 1, int type = 11)
{
    return {{"id", id},
            {"sendId", 500 + id},
            {"userNickname", QStringLiteral("用户%1").arg(id)},
            {"description", QStringLiteral("提醒 %1").arg(id)},
            {"unread", unread},
            {"refId", 9000 + id},
            {"titleId", 7000 + id},
            {"createDate", "2026-03-01 09:00"},
            {"type", type},
            {"subclass", sub}};
}

// A page of the reminds first..last (none when last < first) of a total.
Reply shownPage(int first, int last, int total)
{
    QJsonArray content;
    for (int id = first; id <= last; ++id)
        content.append(shownRemind(id));
    return Reply::json(QJsonObject{{"content", content}, {"totalElements", total}});
}

// The total equals the content's size, so the single page is also the last one.
Reply reminds(const QJsonArray &content)
{
    return Reply::json(QJsonObject{{"content", content}, {"totalElements", content.size()}});
}

// Drives the real screen inside a navigation controller against the fake server. Tests reach the
// state through screen->model() and the widgets through cell(), so one step can be checked both in
// the data and in what the row shows.
class NotifyListTest : public NotifyScreenTest
{
protected:
    NotifyListViewController *open(qint64 type = 11)
    {
        // A plain screen lies under the list, so that popping the list leaves something to return
        // to.
        auto *root = new ViewController;
        show(root);
        auto *screen = new NotifyListViewController;
        // The type has to be set before the push, because showing the screen starts the first
        // load, and that request and the title depend on it. Tests therefore wait for rows after
        // open() without calling a load themselves.
        screen->setNotifyMainType(type);
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }
    static QStringList ids(NotifyListViewController *screen)
    {
        QStringList list;
        for (const auto &n : screen->model()->notifies())
            list << n->strID;
        return list;
    }
    // Gives nullptr when the table has no cell for the row or it is of another class. The cell is
    // looked up on each call, so a test sees the one the table holds now, even after the rows were
    // refreshed.
    static NotifyListCell *cell(NotifyListViewController *screen, int row)
    {
        return qobject_cast<NotifyListCell *>(screen->tableView()->cellForRow({0, row}));
    }
    // Each test runs on a new fixture, so the count starts at 0 every time.
    int refreshPosts = 0;
    // Has to be called before the changes that are to be counted; earlier posts are not seen.
    void countRefreshPosts()
    {
        NotificationCenter::defaultCenter().addObserver(NotifyNotices::kRefreshNotifyTypeList, home.get(),
                                                        [this](const Notification &) { ++refreshPosts; });
    }
};

// The table's "no more data" mark follows the model's last page: it is off at 10 and 20 of 25 rows
// and on at 25.
TEST_F(NotifyListTest, TheTableLoadsMoreUntilTheLastPage)
{
    server->on("POST", rest(kRemindQuery),
               QList<Reply>{shownPage(1, 10, 25), shownPage(11, 20, 25), shownPage(21, 25, 25)});
    NotifyListViewController *screen = open(12);
    WAIT_FOR(screen->tableView()->numberOfRows(0) == 10);
    EXPECT_FALSE(screen->tableView()->hasNoMoreData());
    screen->loadNewData(false);
    WAIT_FOR(screen->tableView()->numberOfRows(0) == 20);
    EXPECT_FALSE(screen->tableView()->hasNoMoreData());
    screen->loadNewData(false);
    WAIT_FOR(screen->tableView()->hasNoMoreData());
    EXPECT_EQ(server->countOf(rest(kRemindQuery)), 3);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 25);
    EXPECT_TRUE(screen->tableView()->hasNoMoreData());
}

// The same empty answer has two outcomes: on a reload the three rows stay and the page number
// stays 1, while on a list that holds nothing the note appears.
TEST_F(NotifyListTest, AnEmptyReloadKeepsTheRowsAndAnEmptyFirstPageShowsTheNote)
{
    server->on("POST", rest(kRemindQuery), QList<Reply>{shownPage(1, 3, 3), shownPage(1, 0, 0)});
    NotifyListViewController *screen = open();
    WAIT_FOR(ids(screen).size() == 3);
    EXPECT_FALSE(screen->emptyNote()->isVisible());
    screen->loadNewData(true);
    WAIT_FOR(!screen->model()->list()->isLoading());
    EXPECT_EQ(server->countOf(rest(kRemindQuery)), 2);
    EXPECT_EQ(ids(screen), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(screen->model()->list()->pageNumber(), 1);

    // A second list is opened so that its first page is the empty one; the first list still holds
    // its three reminds.
    NotifyListViewController *empty = open(15);
    server->on("POST", rest(kRemindQuery), shownPage(1, 0, 0));
    WAIT_FOR(empty->emptyNote()->isVisible());
    // Two requests came from the first list and one from this one, so opening a list asks once.
    EXPECT_EQ(server->countOf(rest(kRemindQuery)), 3);
    EXPECT_EQ(empty->title(), "私信");
    EXPECT_EQ(empty->emptyNote()->lblDescription->text(), "还没有收到私信");
}

// Goes through the three rows from the bottom up in effort: first what each shows, then a local
// unread mark, a mark sent to the server and a delete. The delete comes last, because it shifts
// the row numbers used before it.
TEST_F(NotifyListTest, SwipeButtonsDeleteAndMark)
{
    server->on("POST", rest(kRemindQuery),
               reminds(QJsonArray{shownRemind(1, 32, 1), shownRemind(2, 32, 0),
                                  shownRemind(3, 32, QJsonValue::Null)}));
    server->on("GET", rest("mobile/remind/delete/1"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/remind/setOneRemindHasReaded/3"), Reply::json(QJsonObject{}));
    countRefreshPosts();
    NotifyListViewController *screen = open();
    WAIT_FOR(screen->tableView()->numberOfRows(0) == 3);

    // The toggle offers the other state; a null "unread" (-1) shows no dot
    // and offers "标记已读".
    struct Row
    {
        int row;
        bool dot;
        const char *toggle;
    } rows[] = {{0, true, "标记已读"}, {1, false, "标记未读"}, {2, false, "标记已读"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        NotifyListCell *c = cell(screen, r.row);
        ASSERT_NE(c, nullptr);
        // isVisibleTo(c) asks whether the dot would show within its cell, whatever the visibility
        // of the cell or its parents.
        EXPECT_EQ(c->imgViewRead->isVisibleTo(c), r.dot);
        EXPECT_EQ(c->btnReadToggle->text(), r.toggle);
    }

    // Unread stays on this device: the row shows it and nothing is sent.
    cell(screen, 1)->setSwipeOpen(true);
    // State 0 turns to 1 here, so the button asks for "unread", which has no request.
    cell(screen, 1)->btnReadToggle->click();
    drainEvents();
    EXPECT_EQ(screen->model()->notifies()[1]->nReadState, 1);
    EXPECT_TRUE(cell(screen, 1)->imgViewRead->isVisibleTo(cell(screen, 1)));
    EXPECT_FALSE(screen->model()->changedOnServer());

    // click() also works on a button that is not shown, so this row need not be swiped open first.
    cell(screen, 2)->btnReadToggle->click();
    // The state goes from -1 to 0 only when the answer is in, so this wait also covers the post to
    // the message centre that goes with it.
    WAIT_FOR(screen->model()->notifies()[2]->nReadState == 0);
    EXPECT_EQ(server->countOf(rest("mobile/remind/setOneRemindHasReaded/3")), 1);
    EXPECT_TRUE(screen->model()->changedOnServer());

    cell(screen, 0)->btnDelete->click();
    WAIT_FOR(ids(screen).size() == 2);
    EXPECT_EQ(server->countOf(rest("mobile/remind/delete/1")), 1);
    EXPECT_EQ(ids(screen), (QStringList{"2", "3"}));
    // Each change tells the message centre as it is answered, whether or not
    // the list stays open; leaving after a change tells it once more.
    EXPECT_EQ(refreshPosts, 2);
    // The count of 2 above comes from the read mark and the delete; the local unread mark adds
    // none. Leaving adds the third post because changedOnServer() is true.
    navigation->popViewController(false);
    drainEvents();
    EXPECT_EQ(refreshPosts, 3) << "leaving after a change tells the message centre";
}

// The screen's side of a failure: the model's tip becomes an alert, and the row stays as it was.
TEST_F(NotifyListTest, AFailedMarkOrDeleteKeepsTheRowAndSaysWhy)
{
    server->on("POST", rest(kRemindQuery), reminds(QJsonArray{shownRemind(1, 32, 1)}));
    server->on("GET", rest("mobile/remind/delete/1"), Reply::json(QJsonObject{{"msg", "删除失败"}}, 500));
    server->on("GET", rest("mobile/remind/setOneRemindHasReaded/1"), Reply::json(QJsonObject{}, 500));
    NotifyListViewController *screen = open();
    WAIT_FOR(ids(screen).size() == 1);
    screen->deleteSingleNotice(screen->model()->notifies()[0]);
    WAIT_FOR(openAlert());
    // Takes the first alert away as well as counting it, so the next wait can only be met by the
    // alert of the failed mark.
    EXPECT_EQ(takeAlerts().size(), 1);
    // The 0 asks for "read"; after the 500 the remind keeps its 1.
    screen->setSingleNoticeToReadOrNot(screen->model()->notifies()[0], 0);
    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts().size(), 1);
    EXPECT_EQ(ids(screen), QStringList{"1"});
    EXPECT_EQ(screen->model()->notifies()[0]->nReadState, 1);
    // Both requests failed, yet the flag is set, since it turns true when a change is sent.
    EXPECT_TRUE(screen->model()->changedOnServer());
}

// The sheet is walked three times: mark all read, delete all but cancel, delete all and confirm.
// The order matters, as the last pass empties the list that the others check.
TEST_F(NotifyListTest, EditSheetMarksAllReadAndDeletesAllAfterConfirming)
{
    server->on("POST", rest(kRemindQuery), reminds(QJsonArray{shownRemind(1), shownRemind(2)}));
    server->on("GET", rest("mobile/remind/setOneMessageWasRead/14"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/remind/delete/type/14"), Reply::json(QJsonObject{}));
    NotifyListViewController *screen = open(14);
    WAIT_FOR(ids(screen).size() == 2);

    // "编辑" is on the bar and opens the sheet.
    QWidget *edit = screen->navigationController()->navigationBar()->rightView();
    // An assert, because the next lines use the pointer.
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    AlertView *sheet = openAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "全部已读");
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "全部删除");
    // The index is the one checked above: 1 is "全部已读". It acts at once, without a second question.
    sheet->dismissWithClickedButtonIndex(1, false);
    WAIT_FOR(screen->model()->notifies()[1]->nReadState == 0);
    for (const auto &n : screen->model()->notifies())
        EXPECT_EQ(n->nReadState, 0);

    // Deleting all asks first; cancelling sends nothing.
    screen->righBarClick();
    openAlert()->dismissWithClickedButtonIndex(2, false);
    // The question opens after the sheet has been dismissed; draining the events lets openAlert()
    // find the question and not the sheet.
    drainEvents();
    AlertView *confirm = openAlert();
    ASSERT_NE(confirm, nullptr);
    confirm->dismissWithClickedButtonIndex(0, false);
    // Gives a delete sent despite the cancel the time to reach the server, so that the count of 0
    // means something.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/remind/delete/type/14")), 0);
    EXPECT_EQ(screen->model()->notifies().size(), 2);

    screen->righBarClick();
    openAlert()->dismissWithClickedButtonIndex(2, false);
    drainEvents();
    // In the question, 0 cancels and 1 confirms.
    openAlert()->dismissWithClickedButtonIndex(1, false);
    WAIT_FOR(screen->model()->notifies().isEmpty());
    EXPECT_EQ(server->countOf(rest("mobile/remind/delete/type/14")), 1);
    EXPECT_TRUE(screen->model()->notifies().isEmpty());
    EXPECT_FALSE(screen->emptyNote()->isVisible()) << "the note waits for the next load";
}

// Two things are checked for each case: which screen a tap opens, with its parameters, and that
// this screen is already on top when the server gets the read mark. The reminds differ only in
// sub-type and type.
TEST_F(NotifyListTest, ARemindOpensItsTargetBeforeItIsMarkedRead)
{
    struct Case
    {
        int sub;
        int type;
        // The module and screen expected on top; both are null where a tap opens nothing.
        const char *module;
        const char *identifier;
        // The ids expected here come from shownRemind(1): streamId "9001" is its refId and
        // strNotifyCommentID "7001" its titleId, both passed as strings.
        QVariantMap parameters;
    } cases[] = {
        {30,
         12,
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9001"}, {RouteKey::strNotifyCommentID, "7001"}}},
        {31,
         12,
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9001"}, {RouteKey::strNotifyCommentID, "7001"}}},
        {32, 12, "ShareModule", "ShareDetailViewController", {{RouteKey::streamId, "9001"}}},
        {42, 12, "ShareModule", "ShareDetailViewController", {{RouteKey::streamId, "9001"}}},
        {43, 12, "ShareModule", "ShareDetailViewController", {{RouteKey::streamId, "9001"}}},
        {33,
         12,
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9001"}, {RouteKey::strBlogType, "qa"}}},
        {38,
         12,
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9001"}, {RouteKey::strBlogType, "qa"}}},
        // Sub-types come before the main type.
        {40, 45, "SuggestionModule", "SuggestionDetailViewController", {{RouteKey::strID, "9001"}}},
        {39, 11, "UserModule", "UserProfileViewController", {{RouteKey::strUserID, "9001"}}},
        {41, 11, "IntegrationModule", "IntegrationDetailManageViewController", {}},
        {50, 45, "FootballModule", "MyLotteryViewController", {}},
        {50, 11, nullptr, nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << "/" << c.type);
        // The same paths are used in each case, so the earlier requests have to go, or the wait
        // for one mark would pass at once on the previous case's mark.
        server->clearRequests();
        server->on("POST", rest(kRemindQuery), reminds(QJsonArray{shownRemind(1, c.sub, 1, c.type)}));
        server->on("GET", rest("mobile/remind/setOneRemindHasReaded/1"), Reply::json(QJsonObject{}));
        // The list is always opened as type 11, even for reminds of type 12 or 45, so the target
        // must come from the remind's own types.
        NotifyListViewController *screen = open();
        WAIT_FOR(ids(screen).size() == 1);
        // A QPointer becomes null when its screen is destroyed, so the comparison below never
        // reads a dangling pointer.
        QPointer<ViewController> topAtMark;
        const auto connection =
            QObject::connect(server.get(), &FakeServer::requestReceived,
                             [this, &topAtMark](const QString &, const QString &path) {
                                 // Other requests reach the server too, such as the list's query;
                                 // only the mark may record the top screen.
                                 if (path.contains(QLatin1String("setOneRemindHasReaded")))
                                     topAtMark = top();
                             });
        screen->didSelectRow(screen->tableView(), {0, 0});
        // What is checked is the screen on top when the server had the mark.
        WAIT_FOR(server->countOf(rest("mobile/remind/setOneRemindHasReaded/1")) == 1);
        // The lambda holds a reference to topAtMark, which ends with this pass of the loop, so the
        // connection has to be cut before then.
        QObject::disconnect(connection);
        if (c.module) {
            EXPECT_TRUE(topIsPlaceholder(c.module, c.identifier, c.parameters));
            EXPECT_EQ(topAtMark, top()) << "the target shows when the mark goes out";
        } else {
            EXPECT_EQ(top(), screen) << "nothing opens, the remind is still marked";
        }
        // Holds for the cases with a target and for the one without.
        EXPECT_EQ(screen->model()->notifies()[0]->nReadState, 0);
    }
}

// The first remind has a picture and a title, the second only a title. The picture wins, so the
// first row's title label stays hidden in each list; a title shows only where there is no picture.
TEST_F(NotifyListTest, SharePreviewShowsOnlyInCommentAndRewardLists)
{
    QJsonObject withPicture = shownRemind(1);
    withPicture["picture"] = "http://img.example/p.jpg";
    withPicture["blogTitle"] = "标题一";
    QJsonObject withTitle = shownRemind(2);
    withTitle["blogTitle"] = "标题二";
    // Whether the first row's picture and the second row's title are shown in a list of this type.
    struct Case
    {
        qint64 type;
        bool picture;
        bool title;
    } cases[] = {{12, true, true}, {14, true, true}, {11, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        server->on("POST", rest(kRemindQuery), reminds(QJsonArray{withPicture, withTitle}));
        // Requests are not cleared between the cases, so the check is for one more than before.
        const int before = server->countOf(rest(kRemindQuery));
        // The reminds themselves have type 11 in each case, so it is the list's type that decides
        // about the preview.
        NotifyListViewController *screen = open(c.type);
        WAIT_FOR(screen->tableView()->numberOfRows(0) == 2);
        EXPECT_EQ(server->countOf(rest(kRemindQuery)), before + 1);
        NotifyListCell *first = cell(screen, 0);
        NotifyListCell *second = cell(screen, 1);
        // Both cells are used below, so the test stops here if either is missing.
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->imgViewContent->isVisibleTo(first), c.picture);
        EXPECT_FALSE(first->lblBlogTitle->isVisibleTo(first));
        EXPECT_FALSE(second->imgViewContent->isVisibleTo(second));
        EXPECT_EQ(second->lblBlogTitle->isVisibleTo(second), c.title);
        if (c.title) {
            EXPECT_EQ(second->lblBlogTitle->text(), "标题二");
        }
    }
}

// The cell is used by itself, without a table or a screen. Its type and size are set before
// setEntity(), since the type decides whether the title shows and the width how much of it fits.
TEST_F(NotifyListTest, ALongShareTitleEndsInAnEllipsisInsideItsBox)
{
    NotifyListCell cell;
    cell.nNotifyMainType = 12;
    cell.resize(320, 76);
    auto notify = std::make_shared<NotifyVo>();
    notify->strBlogTitle = QStringLiteral("公司年度团队建设活动的照片和视频都已经上传到相册里了欢迎大家查看");
    cell.setEntity(notify);
    QLabel *title = cell.lblBlogTitle;
    const QString shown = title->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Measures the shown text wrapped at the label's width. The 10000 is only a height that cannot
    // limit the result, so the height needed can be compared with the height the label has.
    const QRect needed =
        title->fontMetrics().boundingRect(QRect(0, 0, title->width(), 10000), Qt::TextWordWrap, shown);
    EXPECT_LE(needed.height(), title->height());
    // A title that fits stays whole.
    notify->strBlogTitle = QStringLiteral("读书笔记：三体");
    // The same remind is set again after its title was changed in place, so the cell has to fit
    // the text anew and must not keep the shortened one.
    cell.setEntity(notify);
    EXPECT_EQ(title->text(), notify->strBlogTitle);
}

// Swiped open, the row's content keeps its width and whole text and slides
// left by the two buttons' width, ending where they begin; closed again, it
// is back in its place.
TEST_F(NotifyListTest, ASwipedRowSlidesItsContentUnderTheButtons)
{
    NotifyListCell cell;
    cell.nNotifyMainType = 11;
    auto notify = std::make_shared<NotifyVo>();
    notify->strFromUserName = QStringLiteral("系统通知");
    notify->strDescription =
        QStringLiteral("你提交的建议「食堂延长晚餐时间」已被采纳，奖励积分已到账，请查收");
    // The height comes from the cell's own calculation for this text, type and width, so the
    // description has the room it has in the list.
    cell.resize(320, int(NotifyListCell::heightFor(*notify, 11, 320)));
    cell.setEntity(notify);
    // The positions are taken before the swipe as the reference for both the open and the
    // closed-again state.
    const QRect closed = cell.contentView()->geometry();
    const QRect nameClosed = cell.lblName->geometry();
    const QRect textClosed = cell.lblContent->geometry();
    cell.setSwipeOpen(true);
    const QRect open = cell.contentView()->geometry();
    EXPECT_EQ(open.size(), closed.size());
    EXPECT_EQ(open.left(), -2 * int(NotifyListCell::kButtonWidth));
    // QRect::right() is left + width - 1, so the edge needs the + 1: a row from 0 with width 320
    // has right() 319 and ends at 320. The toggle is the left one of the two buttons.
    EXPECT_EQ(open.right() + 1, cell.btnReadToggle->x());
    // The cell itself is never shown here, so plain isVisible() would be false for both buttons.
    EXPECT_TRUE(cell.btnReadToggle->isVisibleTo(&cell));
    EXPECT_TRUE(cell.btnDelete->isVisibleTo(&cell));
    // Nothing in it is narrowed or cut to "…".
    EXPECT_EQ(cell.lblName->geometry(), nameClosed);
    // Child geometry is relative to the parent, so it stays the same while the content view moves
    // as a whole.
    EXPECT_EQ(cell.lblContent->geometry(), textClosed);
    EXPECT_EQ(cell.lblContent->text(), notify->strDescription);

    cell.setSwipeOpen(false);
    EXPECT_EQ(cell.contentView()->geometry(), closed);
    EXPECT_FALSE(cell.btnDelete->isVisibleTo(&cell));
}

} // namespace
