// The user's road through the real app against the sample server, with the
// mouse: each case starts the app, logs in and walks one part of it. At
// every screen the app must still be there, a pushed or presented screen
// must have a way back that returns to the screen before, and no tab bar may
// cover a pushed screen; no request may be answered 404.
#include "AppWalkCase.h"

#include "SampleServer.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleJoinStateVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "core/skin/SkinManage.h"
#include "home/HomeViewController.h"
#include "home/PublishView.h"
#include "login/signin/FirstStartViewController.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingWheel.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/search/MeetingBookingModel.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "meeting/search/MeetingChoosers.h"
#include "message/detail/DrawLotteryView.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "settings/scan/BarCodeScanViewController.h"
#include "share/detail/RewardView.h"
#include "share/rows/ShareListCell.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/list/SuggestionListModel.h"
#include "suggestion/list/SuggestionListViewController.h"
#include "support/Wait.h"
#include "support/WayBack.h"
#include "ui/AppState.h"
#include "ui/lists/PagedList.h"
#include "ui/views/GrowingTextView.h"
#include "ui/views/SwitchControl.h"
#include "ui/web/ContentWebView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <optional>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Visits the tabs in the order 1, 2, 3, 0, so the first tab too is entered by a switch, coming
// from tab 3, and not just found open after the login.
TEST_F(AppWalkCase, LogsInAndOpensEachTab)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (int index : {1, 2, 3, 0}) {
        ASSERT_NO_FATAL_FAILURE(openTab(index));
        // Escape on a tab's root goes nowhere: the home stays, logged in.
        ViewController *root = topScreen();
        // The key goes to the window, as a user's would with no field in focus. The root was noted
        // before it, so the check below compares the very same object and a rebuilt root would
        // fail.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        drainEvents();
        EXPECT_EQ(topScreen(), root) << "tab " << index;
        ASSERT_TRUE(home() && isShown(home())) << "Escape left the home on tab " << index;
        // The screen alone could hide a logout sent in the background, so the server's log is
        // asked as well.
        EXPECT_EQ(countOf("GET", "/kvr/mobilelogout"), 0);
    }
}

// Follows one comment all the way round: typed on the detail, found in the server's store, then
// counted among the rows the detail lists.
TEST_F(AppWalkCase, OpensAShareAndCommentsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ViewController *feed = topScreen();
    TableView *list = shownTable(feed);
    ASSERT_NE(list, nullptr);
    clickRow(list, {0, 0});
    ASSERT_TRUE(waitForNewTop(feed));
    ViewController *detail = topScreen();
    QAbstractButton *comment = nullptr;
    // The condition assigns while it tests: `comment` stays null until the button is shown and
    // holds that button once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (comment = shownButton(detail, QStringLiteral("评论"))) != nullptr; }))
        << detail->metaObject()->className() << " shows no comment button";
    ASSERT_TRUE(screenIsSound(QStringLiteral("share detail")));

    click(comment);
    const QString text = QStringLiteral("看过了，写得很好");
    ASSERT_NO_FATAL_FAILURE(sendText(text));
    ASSERT_TRUE(waitUntil([&] { return countOf("POST", "/kvr/mobile/blogComment/create") == 1; }))
        << requests().join('\n').toStdString();
    // The list shows the post's comments, the new one among them.
    const QJsonObject added = server->store().records(QStringLiteral("comments")).first();
    // The record was taken from the front of the store's list, so this holds only while the store
    // puts the newest comment first.
    EXPECT_EQ(added.value("commentText").toString(), text);
    // The store holds the comments of all posts, and only those with the new comment's blogId
    // count. With five stored and three of them on this post, the detail must list three rows.
    int comments = 0;
    for (const QJsonObject &c : server->store().records(QStringLiteral("comments")))
        comments += c.value("blogId") == added.value("blogId");
    // The server has stored the comment before the detail lists it, so the row count is waited for
    // and the table looked up anew on each try.
    ASSERT_TRUE(waitUntil([&] { return rowCount(shownTable(detail)) == comments; }))
        << "the comment is not listed: " << rowCount(shownTable(detail)) << " rows for " << comments
        << " comments";
    ASSERT_TRUE(screenIsSound(QStringLiteral("share detail after the comment")));

    ASSERT_TRUE(leaveByItsBackControl(detail));
    // Being on top is not enough: the feed must also have appeared before the next check looks at
    // it.
    WAIT_FOR(topScreen() == feed && feed->isAppeared());
    EXPECT_TRUE(screenIsSound(QStringLiteral("feed after the share")));
}

// Checks two things on one detail screen: a tip that moves points in the server's store, and
// Escape pressed while the page's web engine holds the keyboard.
TEST_F(AppWalkCase, TipsAShareAndLeavesItsPageByEscape)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ViewController *feed = topScreen();
    clickRow(shownTable(feed), {0, 0});
    ASSERT_TRUE(waitForNewTop(feed));
    ViewController *detail = topScreen();

    // 打赏: the panel rises and a coin sends ten points to the author.
    QAbstractButton *tip = nullptr;
    WAIT_FOR((tip = shownButton(detail, QStringLiteral("打赏"))) != nullptr);
    const auto points = [this](const QString &user) {
        return server->store().find(QStringLiteral("users"), user)->value("integral").toDouble();
    };
    // Read before the coin is clicked, since `points` looks into the live store on each call. A
    // balance of 100 here must be 90 after the tip.
    const double mine = points(QStringLiteral("1001"));
    click(tip);
    auto *panel = detail->findChild<RewardView *>();
    ASSERT_NE(panel, nullptr);
    const int risen = int(kScreenHeight - 49 - RewardView::kPanelHeight);
    // The click needs the panel at rest: the buttons move with the container until its y reaches
    // the final value. That value is cut to an int because a widget's y() is one.
    WAIT_FOR(panel->viewContainer->y() == risen);
    click(panel->buttons.at(0));
    ASSERT_TRUE(waitUntil([&] { return countOf("POST", "/kvr/mobile/webUser/integral/maintain") == 1; }))
        << requests().join('\n').toStdString();
    // The panel has to close by itself once the tip is sent; the test does nothing to close it.
    WAIT_FOR(!panel->isVisible());
    EXPECT_EQ(points(QStringLiteral("1001")), mine - 10);
    ASSERT_TRUE(screenIsSound(QStringLiteral("share detail after the tip")));

    // A click into the page's text gives it the keys; Escape still goes back.
    ContentWebView *page = nullptr;
    // The page is usable only when it is taller than the point clicked below, which lies 10 pixels
    // from its top. A page still without content could be too low to hold that point.
    ASSERT_TRUE(waitUntil([&] {
        page = shownBox<ContentWebView>(detail);
        return page && page->height() > 20;
    }));
    const QPoint inPage(page->width() / 2, 10);
    // The tip's bubble goes first.
    QWidget *focused = nullptr;
    // childAt gives the deepest visible widget at the point, so as long as something lies over the
    // page the result is no descendant of it. isAncestorOf is false for the page itself too, so
    // the wait also asks for the engine's inner widget to be there.
    ASSERT_TRUE(waitUntil([&] {
        focused = window->window()->childAt(page->mapTo(window->window(), inPage));
        return focused && page->isAncestorOf(focused);
    })) << (focused ? focused->metaObject()->className() : "nothing")
        << " lies over the page";
    click(page, inPage);
    // The engine's own widget under the click takes the keys.
    focused = window->window()->childAt(page->mapTo(window->window(), inPage));
    // The widget was looked up again because the click may have changed what lies at the point.
    // The key is sent straight to it, not to the window, so Escape has to find its way out of the
    // engine's widget to the screen.
    QTest::keyClick(focused, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == feed && feed->isAppeared(); }))
        << "Escape from " << focused->metaObject()->className() << " left "
        << (topScreen() ? topScreen()->metaObject()->className() : "nothing") << " on top";
    EXPECT_TRUE(screenIsSound(QStringLiteral("feed after Escape")));
}

// Finds the first feed row that shows a video icon and opens the video by that icon, not by the
// row.
TEST_F(AppWalkCase, TheFeedsVideoBadgePlaysTheVideo)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    TableView *table = shownTable(topScreen());
    ShareListCell *video = nullptr;
    // Each row is scrolled into view and events are run before its cell is asked for. The loop
    // ends at the first hit without another scroll, so the icon found is still in view when it is
    // clicked.
    for (int row = 0; row < rowCount(table) && !video; ++row) {
        table->scrollToRow({0, row}, TableView::PositionNone, false);
        drainEvents();
        // A row of another cell class gives null here and is passed over.
        auto *cell = qobject_cast<ShareListCell *>(table->cellForRow({0, row}));
        if (cell && isShown(cell->imgViewVideoIcon))
            video = cell;
    }
    ASSERT_NE(video, nullptr) << "the sample feed has a video";
    EXPECT_TRUE(openAndLeave(QStringLiteral("feed video"), [&] { click(video->imgViewVideoIcon); }));
}

// Goes two screens deep, from the messages tab to the chat list to a chat, sends a text, and then
// checks each step of the way back.
TEST_F(AppWalkCase, OpensAChatAndSendsAText)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    // "聊天" is the fourth row.
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(3));
    ViewController *chats = topScreen();
    // Taken from the home because the chat list already covers it; the last step back must end on
    // this root.
    ViewController *messages = home()->tabRoot(2);
    clickRow(shownTable(chats), {0, 0});
    ASSERT_TRUE(waitForNewTop(chats));
    ViewController *chat = topScreen();
    ASSERT_TRUE(screenIsSound(QStringLiteral("chat")));
    // The conversation so far has come.
    WAIT_FOR(rowCount(shownTable(chat)) > 0);
    drainEvents();
    // Counted only after the first rows have come and the pending events have run, so that an
    // older message arriving late is less likely to be taken for the one sent.
    const int before = rowCount(shownTable(chat));

    const QString text = QStringLiteral("下午三点见");
    ASSERT_NO_FATAL_FAILURE(sendText(text));
    // Either address will do, as the first chat decides which one is used, but the two counts must
    // add up to one: a text sent twice would not pass.
    ASSERT_TRUE(waitUntil([&] {
        return countOf("POST", "/api/smessage") + countOf("POST", "/api/gmessage") == 1;
    })) << requests().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return rowCount(shownTable(chat)) == before + 1; }))
        << "the message is not listed: " << rowCount(shownTable(chat)) << " rows, " << before << " before";
    ASSERT_TRUE(screenIsSound(QStringLiteral("chat after the text")));

    ASSERT_TRUE(leaveByItsBackControl(chat));
    WAIT_FOR(topScreen() == chats && chats->isAppeared());
    ASSERT_TRUE(screenIsSound(QStringLiteral("chat list after the chat")));
    ASSERT_TRUE(leaveByItsBackControl(chats));
    WAIT_FOR(topScreen() == messages && messages->isAppeared());
    EXPECT_TRUE(screenIsSound(QStringLiteral("messages after the chats")));
}

// Replies from the thread's action menu, then expects the open thread to grow by one message on
// its own.
TEST_F(AppWalkCase, RepliesToAMessageAndSeesTheReplyInItsThread)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    // "站内消息" is the fifth row.
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(4));
    MessageDetailViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMessage(QStringLiteral("季度总结会材料"), &thread));
    const qsizetype before = thread->model()->thread().size();

    // 回复, typed and sent.
    click(thread->findChild<QAbstractButton *>(QStringLiteral("MessageReplyForward")));
    // Exactly one alert may be open, since the next line takes the first one and presses its
    // second button, the one that leads to the reply screen.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    click(AlertView::visibleAlerts().first()->buttonAtIndex(1));
    ASSERT_TRUE(waitForNewTop(thread));
    ViewController *compose = topScreen();
    ASSERT_TRUE(screenIsSound(QStringLiteral("reply")));
    typeInto(compose->findChild<QTextEdit *>(QStringLiteral("txtViewContent")), QStringLiteral("收到，谢谢"));
    click(compose->findChild<QAbstractButton *>(QStringLiteral("btnSend")));
    // No back control is used here: a successful send has to close the reply screen itself. If it
    // stays, the texts of the open alerts go into the failure message.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == thread && thread->isAppeared(); }))
        << openAlerts().join(' ').toStdString();
    EXPECT_EQ(countOf("POST", "/kvr/mobile/stream/new"), 1);
    // The thread shows the reply without being opened again.
    ASSERT_TRUE(waitUntil([&] { return thread->model()->thread().size() == before + 1; }))
        << thread->model()->thread().size() << " messages, " << before << " before";
    EXPECT_TRUE(screenIsSound(QStringLiteral("thread after the reply")));
}

// Runs three kinds of message through the same mailbox. `thread` is set anew by each openMessage,
// so nothing taken from one thread may be used after leaving it.
TEST_F(AppWalkCase, VotesAnswersAnInvitationAndDrawsAPrizeInTheMailbox)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(4));
    ViewController *mailbox = topScreen();
    // An ASSERT that fails inside the lambda returns from the lambda only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test. The lambda must return void for ASSERT to compile.
    const auto leave = [&](ViewController *thread) {
        ASSERT_TRUE(leaveByItsBackControl(thread));
        WAIT_FOR(topScreen() == mailbox && mailbox->isAppeared());
    };

    // A vote: a tapped check marks its option, the block built again.
    MessageDetailViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMessage(QStringLiteral("年会节目投票"), &thread));
    // A QPointer turns null when its widget is destroyed, so a missing block and a deleted one are
    // both seen as null.
    QPointer<QWidget> block = thread->findChild<QWidget *>(QStringLiteral("MessageVote"));
    ASSERT_TRUE(block);
    QList<Button *> checks = block->findChildren<Button *>(QStringLiteral("MessageVoteCheck"));
    ASSERT_GE(checks.size(), 2);
    scrollTo(thread->scrollView(), checks.at(1));
    // The tap destroys the button that was tapped. The QPointer allows it to be tested afterwards,
    // where a plain pointer would dangle; the drain before the test lets pending events run first.
    QPointer<Button> tapped = checks.at(1);
    click(tapped);
    drainEvents();
    EXPECT_TRUE(tapped.isNull()) << "the block is built again";
    // The second check on screen stands for the second option in the model, so both are taken at
    // index 1. The value is read from the model, as the old buttons are gone.
    EXPECT_EQ(thread->model()->current()->voteVo->aryVoteOption.at(1)->nSelected, 1);
    ASSERT_TRUE(screenIsSound(QStringLiteral("vote")));
    ASSERT_NO_FATAL_FAILURE(leave(thread));

    // An invitation: joining asks about the calendar first.
    ASSERT_NO_FATAL_FAILURE(openMessage(QStringLiteral("产品评审会邀请"), &thread));
    auto *join = thread->findChild<QAbstractButton *>(QStringLiteral("MessageScheduleReply1"));
    ASSERT_NE(join, nullptr);
    scrollTo(thread->scrollView(), join);
    QString asked;
    // The answer is queued before the click because it must fire while click(join) is still at
    // work: `asked` is checked right after it with no wait. Nothing between here and the click may
    // run the event loop, or the timer would find no alert and be spent.
    QTimer::singleShot(0, [&asked] {
        const auto alerts = AlertView::visibleAlerts();
        if (alerts.isEmpty())
            return;
        asked = alerts.last()->title();
        alerts.last()->dismissWithClickedButtonIndex(1, false); // "否"
    });
    // The account's answer as the thread holds it (3 in the sample, 1 once joined).
    const std::shared_ptr<ScheduleVo> schedule = thread->model()->current()->scheduleVo;
    // The shared pointer is kept, and `myReply` reads through it on each call. The wait below
    // therefore ends only if the new answer is written into this same schedule object, not into a
    // fresh copy.
    ASSERT_TRUE(schedule);
    const auto myReply = [&schedule] {
        for (const auto &state : schedule->aryUserJoinState)
            if (state->strUserID == QLatin1String("1001"))
                return state->nReply;
        // No entry for the account gives 0, which is neither the 3 expected at the start nor the 1
        // expected after joining, so a lost entry fails both checks.
        return 0;
    };
    // Fixes the starting point, so that the 1 seen later can only come from this join.
    ASSERT_EQ(myReply(), 3);
    click(join);
    EXPECT_EQ(asked, QStringLiteral("是否加入系统日历？"));
    WAIT_FOR(myReply() == 1);
    EXPECT_EQ(countOf("POST", "/kvr/mobile/schedule/reply"), 1);
    drainEvents();
    // Whatever alerts the answer brought up are closed first, so that the next check sees the
    // thread itself.
    for (AlertView *alert : AlertView::visibleAlerts())
        click(alert->buttonAtIndex(0));
    ASSERT_TRUE(screenIsSound(QStringLiteral("invitation")));
    ASSERT_NO_FATAL_FAILURE(leave(thread));

    // A prize draw: the disk turns while the draw is on its way, then the
    // block tells what was won.
    ASSERT_NO_FATAL_FAILURE(openMessage(QStringLiteral("年终抽奖"), &thread));
    auto *draw = thread->findChild<QAbstractButton *>(QStringLiteral("MessageLotteryButton"));
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(draw->isEnabled()) << "the sample draw is open";
    scrollTo(thread->scrollView(), draw);
    bool turned = false;
    // Serves as the context of the connection below. Declared after `turned`, it is destroyed
    // before it, which cuts the connection while the variable the lambda writes to still exists.
    QObject watch;
    QObject::connect(thread->model(), &MessageDetailModel::sendingChanged, &watch, [&](bool sending) {
        // Once true, the flag stays true: the later signal with `sending` false must not wipe out
        // what was seen during the draw.
        turned = turned || (sending && thread->drawLotteryView() && thread->drawLotteryView()->isVisible());
    });
    click(draw);
    // Checked with no wait, so sending has to begin, with the disk already visible, before click()
    // returns.
    EXPECT_TRUE(turned);
    WAIT_FOR(!thread->model()->isSending());
    EXPECT_EQ(countOf("GET", "/kvr/mobile/lottery/"), 1);
    drainEvents();
    for (AlertView *alert : AlertView::visibleAlerts())
        click(alert->buttonAtIndex(0));
    EXPECT_TRUE(screenIsSound(QStringLiteral("after the draw")));
}

// Takes a suggestion in status 1 through its review and follows it by its id back into the list.
TEST_F(AppWalkCase, ReviewsASuggestionAndSeesItMoveOnInTheList)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDiscoveryEntry(QStringLiteral("合理化建议")));
    auto *list = qobject_cast<SuggestionListViewController *>(topScreen());
    ASSERT_NE(list, nullptr);
    // A suggestion waiting for its first evaluation by the account.
    const auto waiting = [list] {
        // The records are fetched on every call because the list grows while the test scrolls. The
        // result is the first row in status 1, or -1 if none is loaded yet.
        const auto rows = list->model()->list()->records<SuggestionVo>();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row) && rows.at(row)->nStatus == 1)
                return row;
        return -1;
    };
    // Older suggestions come as the wheel reaches the list's end.
    ASSERT_TRUE(waitUntil([&] {
        // The condition also drives the search: each try that finds nothing sends one more wheel
        // turn, and the loading it sets off has until the next try.
        if (waiting() >= 0)
            return true;
        TableView *table = shownTable(list);
        const QPointF at(table->width() / 2.0, table->height() / 2.0);
        // A wheel notch is 120 units, so -360 is three notches down. The pixel delta is left
        // empty, as with an ordinary mouse.
        QWheelEvent wheel(at, table->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table, &wheel);
        return false;
    })) << "no suggestion waits for its first evaluation";
    // Kept as a string, since after the review the row may have moved and the record may have been
    // replaced.
    const QString id = list->model()->list()->recordAt<SuggestionVo>(waiting())->strID;
    WAIT_FOR(rowsReachable(shownTable(list)));
    clickRow(shownTable(list), {0, waiting()});
    ASSERT_TRUE(waitForNewTop(list));
    auto *detail = qobject_cast<SuggestionDetailViewController *>(topScreen());
    ASSERT_NE(detail, nullptr);
    QAbstractButton *option = nullptr;
    // The option can exist before it is shown, so finding it is not enough.
    ASSERT_TRUE(waitUntil([&] {
        option = detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionOption"));
        return option && isShown(option);
    }));
    auto *page = detail->findChild<ScrollView *>(QStringLiteral("SuggestionDetailPage"));
    ASSERT_NE(page, nullptr);
    // The form lies at the page's foot: the page is scrolled to each control.
    scrollTo(page, option);
    click(option);
    // Looked up only after the option is clicked, so that it belongs to the form as it stands
    // then.
    QAbstractButton *submit = detail->findChild<QAbstractButton *>(QStringLiteral("SuggestionSubmit"));
    ASSERT_NE(submit, nullptr);
    scrollTo(page, submit);
    click(submit);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    // The whole list is compared, so a second alert beside this one would fail. The blank at the
    // start belongs to the text.
    EXPECT_EQ(openAlerts(), QStringList{QStringLiteral(" 提交初评成功")});
    click(AlertView::visibleAlerts().first()->buttonAtIndex(0));
    // The detail shows the reviewed suggestion, not an empty page.
    WAIT_FOR(detail->model()->suggestion()->nStatus != 1);
    drainEvents();
    // The form's going can make the page shorter, and an old offset would then leave the view
    // below its content. With content 1200 high in a page of 500 the offset may be at most 700;
    // with content of 300 it must be 0.
    EXPECT_LE(page->contentOffset().y(), qMax(0.0, page->contentSize().height() - page->height()));
    ASSERT_TRUE(screenIsSound(QStringLiteral("suggestion after the review")));

    ASSERT_TRUE(leaveByItsBackControl(detail));
    WAIT_FOR(topScreen() == list && list->isAppeared());
    // The list shows the suggestion at its new stage.
    ASSERT_TRUE(waitUntil([&] {
        // The records are read anew on each try, until the one with the remembered id has left
        // status 1.
        for (const auto &row : list->model()->list()->records<SuggestionVo>())
            if (row && row->strID == id)
                return row->nStatus != 1;
        return true; // moved out of a list of one stage
    }));
    EXPECT_TRUE(screenIsSound(QStringLiteral("suggestions after the review")));
}

// Books a room through search, wheel, form and detail, then leaves the detail while its request is
// on the way. The request and its message must outlive that screen's time on top.
TEST_F(AppWalkCase, LeavesABookingWhileItIsReservedAndStillHearsItsOutcome)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDiscoveryEntry(QStringLiteral("会议室预订")));
    auto *search = qobject_cast<MeetingBookingViewController *>(topScreen());
    ASSERT_NE(search, nullptr);
    // A place may already be chosen; the chooser is opened only when the search still lacks one.
    if (!search->model()->canSearch()) {
        search->buttonAction(101);
        ASSERT_NO_FATAL_FAILURE(chooseFirstPlace(search));
    }
    ASSERT_TRUE(search->model()->canSearch());
    // Escape over the open calendar closes it and keeps the form.
    const QString day = search->model()->dateText();
    search->buttonAction(103);
    auto *calendar = window->window()->findChild<MeetingCalendarView *>();
    ASSERT_NE(calendar, nullptr);
    WAIT_FOR(calendar->isVisible());
    // Another day is marked before Escape, so that a calendar which took over its selection on
    // closing would show up as a changed date text.
    calendar->calendar()->setSelectedDate(QDate::currentDate().addDays(2));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    WAIT_FOR(!calendar->isVisible());
    ASSERT_EQ(topScreen(), search);
    EXPECT_EQ(search->model()->dateText(), day);
    // Tomorrow, so that the day has free half hours whatever the hour.
    search->model()->chooseDate(QDateTime::currentDateTime().addDays(1));
    search->buttonAction(106);
    MeetingDialViewController *dial = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstRoom(search, &dial));

    // Two free half hours in a row, chosen on the wheel.
    MeetingDialWheelModel *wheel = dial->dial()->model();
    const auto &segments = wheel->segments();
    int start = 0;
    // Stops at the first of two neighbouring free segments. For taken, free, taken, free, free it
    // passes 0, 1 and 2 and stops at 3. With no such pair `start` ends on the last index, and an
    // empty list leaves it at 0; the assertion below catches both.
    while (start + 1 < segments.size() && (segments.at(start).nReserveState != MeetingSegmentVo::Free ||
                                           segments.at(start + 1).nReserveState != MeetingSegmentVo::Free))
        ++start;
    ASSERT_LT(start + 1, segments.size()) << "the sample room is booked all day";
    chooseHourOnWheel(wheel, start);
    drainEvents();
    // The wheel must count the choice as complete before the bar button may be enabled.
    ASSERT_EQ(wheel->status(), MeetingDialWheelModel::Done);
    ASSERT_TRUE(dial->rightBtnItem()->isEnabled());
    dial->rightBtnItem()->trigger();
    ASSERT_TRUE(waitForNewTop(dial));
    auto *form = qobject_cast<MeetingBookingFormViewController *>(topScreen());
    ASSERT_NE(form, nullptr);
    typeInto(form->topicField(), QStringLiteral("周会"));
    typeInto(form->nameField(), QStringLiteral("小禾"));
    typeInto(form->phoneField(), QStringLiteral("13800000000"));
    ASSERT_TRUE(form->rightBtnItem()->isEnabled());
    form->rightBtnItem()->trigger();
    ASSERT_TRUE(waitForNewTop(form));
    auto *detail = qobject_cast<MeetingBookDetailViewController *>(topScreen());
    ASSERT_NE(detail, nullptr);
    // Noted before the button is pressed, so that the later check counts only the booking made by
    // it.
    const int booked = countOf(QStringLiteral("POST"), QStringLiteral("/kvr/mobile/meetingRoom/book"));

    // "预定" and at once Escape, while "预定中…" shows.
    detail->rightBtnItem()->trigger();
    // Asked at once, with no events run in between: Escape must fall in the time when the request
    // is still unanswered.
    ASSERT_TRUE(detail->model()->isSending());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    WAIT_FOR(topScreen() == form);

    // The booking still reaches the server and its outcome the user.
    WAIT_FOR(countOf(QStringLiteral("POST"), QStringLiteral("/kvr/mobile/meetingRoom/book")) == booked + 1);
    QString said;
    // The outcome may come as a HUD or as an alert; alerts are asked only when no HUD has a text.
    // The whole window is searched, because the screen that sent the booking is no longer on top.
    ASSERT_TRUE(waitUntil([&] {
        for (ProgressHUD *hud : window->window()->findChildren<ProgressHUD *>())
            if (!hud->detailsLabelText().isEmpty())
                said = hud->detailsLabelText();
        if (said.isEmpty() && !openAlerts().isEmpty())
            said = openAlerts().first();
        return !said.isEmpty();
    }));
    EXPECT_EQ(said, QStringLiteral("会议预订成功"));
    // The alerts are closed and the events run before the form is looked at.
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    drainEvents();
    EXPECT_TRUE(screenIsSound(QStringLiteral("the form after the booking")));
}

// Walks both menus row by row, and the personal header by itself.
TEST_F(AppWalkCase, OpensEveryDiscoveryAndPersonalEntryAndLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openTab(1));
    // Without a camera the scanner says so and closes.
    ASSERT_NO_FATAL_FAILURE(
        openEveryRow(QStringLiteral("discovery"), {BarCodeScanViewController::kNoCameraText}));
    ASSERT_NO_FATAL_FAILURE(openTab(3));
    // The user's own header opens the profile.
    TableView *menu = shownTable(topScreen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->tableHeaderView(), nullptr);
    // The header is no row of the table, so the walk over the rows that follows would not reach
    // it.
    EXPECT_TRUE(openAndLeave(QStringLiteral("personal header"), [&] { click(menu->tableHeaderView()); }));
    ASSERT_NO_FATAL_FAILURE(openEveryRow(QStringLiteral("personal")));
}

// Opens the panel afresh for each entry, since choosing an entry closes it. One panel object
// serves all rounds.
TEST_F(AppWalkCase, OpensEveryPublishEntryAndLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    HomeViewController *screen = home();
    PublishView *panel = screen->publishPanel();
    for (int entry = 0; entry < panel->entryButtons().size(); ++entry) {
        SCOPED_TRACE(entry);
        click(screen->middleButton());
        ASSERT_TRUE(panel->isShown());
        // The strip has risen.
        WAIT_FOR(Views::frame(panel->viewContainer).top() == panel->openTop());
        EXPECT_TRUE(openAndLeave(QStringLiteral("publish entry %1").arg(entry),
                                 [&] { click(panel->entryButtons().at(entry)); }));
        // The next round clicks the middle button again, so each entry has to leave the panel
        // closed and the tab bar back in place.
        EXPECT_FALSE(panel->isShown());
        EXPECT_TRUE(screen->isBottomTabBarShown());
    }
}

// Switches to the night skin first and logs out after it, so the second login can show that the
// choice outlives the session.
TEST_F(AppWalkCase, SwitchesTheSkinAndLogsOut)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openTab(3));
    ViewController *personal = topScreen();
    TableView *menu = shownTable(personal);
    ASSERT_NE(menu, nullptr);
    // The night switch sits in a row of the last section, "设置" after it.
    const auto toggleIn = [&](const IndexPath &row) -> SwitchControl * {
        // Scrolls the row in, runs the events and only then asks for its cell. A switch that
        // exists in the cell but is hidden counts as none, so null means that the row shows no
        // switch.
        menu->scrollToRow(row, TableView::PositionNone, false);
        drainEvents();
        TableViewCell *cell = menu->cellForRow(row);
        auto *toggle = cell ? cell->findChild<SwitchControl *>() : nullptr;
        return toggle && toggle->isVisible() ? toggle : nullptr;
    };
    const int last = menu->numberOfSections() - 1;
    // The fixed indexes below rest on this count: row 0 is the night switch and row 1 the
    // settings.
    ASSERT_EQ(menu->numberOfRows(last), 2);
    const IndexPath nightRow{last, 0};
    const IndexPath settings{last, 1};
    SwitchControl *night = toggleIn(nightRow);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(toggleIn(settings), nullptr);
    // Asking for the settings row scrolled the table, so the switch is looked up again instead of
    // clicking through the earlier pointer.
    night = toggleIn(nightRow);
    click(night);
    WAIT_FOR(SkinManage::getCurrentSkin() == SkinManage::kNightSkin);
    drainEvents();
    ASSERT_TRUE(screenIsSound(QStringLiteral("night skin")));

    // "设置" and its "退出登录", which asks first.
    clickRow(menu, settings);
    ASSERT_TRUE(waitForNewTop(personal));
    ASSERT_TRUE(screenIsSound(QStringLiteral("settings")));
    QAbstractButton *exit = shownButton(topScreen(), QStringLiteral("退出登录"));
    ASSERT_NE(exit, nullptr);
    click(exit);
    // One alert and no more: the logout has to ask first, and its second button confirms.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    AlertView *question = AlertView::visibleAlerts().first();
    click(question->buttonAtIndex(1));
    auto *first = qobject_cast<FirstStartViewController *>(AppState::firstStartViewController());
    WAIT_FOR(topScreen() == first && first->isAppeared());
    // The start screen can appear before the server has the logout, so the request is waited for.
    // It must arrive exactly once.
    WAIT_FOR(countOf("GET", "/kvr/mobilelogout") == 1);
    ASSERT_TRUE(screenIsSound(QStringLiteral("first start after the logout")));
    // Logging out must drop the home and not merely cover it.
    EXPECT_EQ(home(), nullptr);

    // The next login starts afresh, in the skin the user chose.
    ASSERT_NO_FATAL_FAILURE(logIn());
    // Read after a full logout and login, so a skin reset by either of them would fail here.
    EXPECT_EQ(SkinManage::getCurrentSkin(), SkinManage::kNightSkin);
}

} // namespace kerav::test
