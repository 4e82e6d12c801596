// Answering a message in its thread against the fake server: its vote,
// its invitation and its prize draw.
#include "MessageScreensFixture.h"

#include "core/skin/SkinManage.h"
#include "message/calendar/CalendarStore.h"
#include "message/detail/DrawLotteryView.h"
#include "message/detail/MessageCurrentView.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/Button.h"
#include "ui/views/DimmingLayer.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// The marks the vote's check buttons show, top to bottom.
QList<bool> shownMarks(QWidget *view)
{
    // Compares the pixels of the button's picture with the marked one, so the test sees what the
    // user sees and not a flag in the model. Checks hidden within the view are left out, and the
    // list is as long as the options on show.
    const QImage marked = SkinManage::imageNamed("vote_chk").toImage();
    QList<bool> marks;
    for (Button *check : view->findChildren<Button *>("MessageVoteCheck"))
        if (check->isVisibleTo(view))
            marks << (check->image().toImage() == marked);
    return marks;
}

// Finds children at any depth by object name. isVisibleTo asks whether a child would show once the
// view does, so the result does not depend on the view itself being on screen.
template <class T> QList<T *> shown(QWidget *view, const char *name)
{
    QList<T *> found;
    for (T *child : view->findChildren<T *>(QLatin1String(name)))
        if (child->isVisibleTo(view))
            found << child;
    return found;
}

} // namespace

TEST_F(MessageScreensTest, AMarkShowsAtOnceAndEachSubmitButtonSendsItsOwnKind)
{
    // Vote type 0 allows one choice, and the user has not voted yet.
    MessageDetailViewController *screen = thread(withVote(messageJson(2), 0, false));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownMarks(view), QList<bool>({false, false, false}));
    shown<Button>(view, "MessageVoteCheck").at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return shownMarks(view) == QList<bool>({true, false, false}); }));
    // The buttons are looked up again for this tap instead of being kept, so the test does not
    // rely on them outliving a change of marks.
    shown<Button>(view, "MessageVoteCheck").at(2)->click();
    ASSERT_TRUE(waitUntil([&] {
        return shownMarks(view) == QList<bool>({false, false, true});
    })) << "one choice: the new mark replaces the old";

    server->on("POST", rest("mobile/vote/reply"), Reply::json(QJsonObject{}));
    // The two buttons send the same choice and differ in anonymity, which goes out as the string
    // "1" or "0".
    const struct
    {
        const char *button;
        const char *anonymity;
    } submits[] = {{"MessageVoteAnonymous", "1"}, {"MessageVoteCommit", "0"}};
    int sent = 0;
    for (const auto &submit : submits) {
        SCOPED_TRACE(submit.button);
        // The thread reloads unvoted, so the form comes back each time.
        ASSERT_TRUE(waitUntil([&] {
            // Fetched anew on each try, since the reload after a vote can put another view in
            // place of the one held here.
            view = screen->currentView();
            return view && !view->message()->voteVo->bAlreadVote &&
                   shown<Button>(view, submit.button).size() == 1;
        }));
        // In the first round option 3 is still marked from the taps above and must not be tapped
        // again. After a reload the mark may be gone and is set anew.
        if (shownMarks(view) != QList<bool>({false, false, true}))
            shown<Button>(view, "MessageVoteCheck").at(2)->click();
        ASSERT_TRUE(waitUntil([&] { return shownMarks(view) == QList<bool>({false, false, true}); }));
        shown<Button>(view, submit.button).first()->click();
        ++sent;
        WAIT_FOR(server->countOf(rest("mobile/vote/reply")) == sent);
        const QJsonObject body = server->requestsTo(rest("mobile/vote/reply")).last().json.toObject();
        EXPECT_EQ(body.value("anonymity").toString(), submit.anonymity);
        // The body carries option ids, not positions: the button at index 2 belongs to option 3.
        // They are sent as numbers in an array, even for one choice.
        EXPECT_EQ(body.value("voteOpionIdArr").toArray(), QJsonArray{3});
        // The alert is taken in the same round. Left standing, it would satisfy the next round's
        // wait too early and add a second text to the list.
        WAIT_FOR(openAlert() != nullptr);
        EXPECT_EQ(takeAlerts(), QStringList{"投票成功"});
    }
}

TEST_F(MessageScreensTest, OnlyTheSenderUnfoldsTheVotersOfAResult)
{
    for (const bool sender : {false, true}) {
        SCOPED_TRACE(sender);
        QJsonObject message = withVote(messageJson(2), 0, true);
        // 1234 is the current user, so the second round looks at a vote of the user's own.
        message.insert("createBy", sender ? 1234 : 77);
        // Qt's JSON objects and arrays are values, so what is read here are copies. After the
        // change the option goes back into the list, the list into the vote and the vote into the
        // message; leaving out one of these steps would lose the voters.
        QJsonObject vote = message.value("vote").toObject();
        QJsonArray options = vote.value("voteOptionList").toArray();
        QJsonObject second = options.at(1).toObject();
        // The server joins the names with #, and the unfolded label shows them with a comma.
        second.insert("voter", "甲#乙");
        options.replace(1, second);
        vote.insert("voteOptionList", options);
        message.insert("vote", vote);
        MessageCurrentView *view = thread(message)->currentView();
        ASSERT_NE(view, nullptr);

        QStringList results;
        for (QLabel *result : shown<QLabel>(view, "MessageVoteResult"))
            results << result->text();
        // 16.7 + 33.3 + 50, each cut toward zero.
        EXPECT_EQ(results, QStringList({"1(16%)", "2(33%)", "3(50%)"}));
        EXPECT_TRUE(shown<Button>(view, "MessageVoteCommit").isEmpty()) << "no second vote";
        EXPECT_TRUE(shown<QLabel>(view, "MessageVoters").isEmpty()) << "folded until tapped";
        const QList<Button *> toggles = shown<Button>(view, "MessageVoterToggle");
        // The sender gets a toggle for each of the three options, although only the second one has
        // voters named.
        ASSERT_EQ(toggles.size(), sender ? 3 : 0);
        if (!sender)
            continue;
        // Taken before the tap, because unfolding the names has to make the view taller.
        const double folded = view->viewHeight();
        // Index 1 is option 2, the one given voters above.
        toggles.at(1)->click();
        WAIT_FOR(shown<QLabel>(view, "MessageVoters").size() == 1);
        EXPECT_EQ(shown<QLabel>(view, "MessageVoters").first()->text(), "甲,乙");
        EXPECT_GT(view->viewHeight(), folded);
    }
}

TEST_F(MessageScreensTest, OnlyJoiningOrMaybeAsksAboutTheCalendar)
{
    MessageCurrentView *view = thread(withSchedule(messageJson(2)))->currentView();
    ASSERT_NE(view, nullptr);
    server->on("POST", rest("mobile/schedule/reply"), Reply::json(QJsonObject{}));
    // The invitation starts out with reply 3, so 2 comes first and makes the later 3 a real change
    // of answer. The number of calendar entries is the total so far, not what the case adds: 0, 0,
    // then 1.
    const struct
    {
        int reply;
        bool asked;
        int answer; // 0 "是", 1 "否"
        const char *line;
        int calendarEntries;
    } cases[] = {
        {2, false, 1, "不参加: 我", 0},
        {3, true, 1, "不确定: 我", 0},
        {1, true, 0, "参加人: 我", 1},
    };
    int sent = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        QString question;
        // The question blocks the tap, so it is answered from inside it.
        const int answer = c.answer;
        // With a question open, this runs inside the question's own event loop and closes it. In
        // the case without one it runs during the wait that follows, finds no alert and leaves the
        // question empty.
        QTimer::singleShot(0, [&question, answer] {
            if (AlertView::visibleAlerts().isEmpty())
                return;
            AlertView *alert = AlertView::visibleAlerts().last();
            // The wording may stand in the message or, when that is empty, in the title.
            question = alert->message().isEmpty() ? alert->title() : alert->message();
            alert->dismissWithClickedButtonIndex(answer, false);
        });
        const QString name = QStringLiteral("MessageScheduleReply%1").arg(c.reply);
        ASSERT_EQ(shown<Button>(view, name.toLatin1().constData()).size(), 1);
        // The click comes back after the question has been answered, so its text can be compared
        // on the next line without waiting.
        shown<Button>(view, name.toLatin1().constData()).first()->click();
        EXPECT_EQ(question, c.asked ? "是否加入系统日历？" : "");
        WAIT_FOR(server->countOf(rest("mobile/schedule/reply")) == sent + 1);
        ++sent;
        EXPECT_EQ(server->requestsTo(rest("mobile/schedule/reply"))
                      .last()
                      .json.toObject()
                      .value("reply")
                      .toString(),
                  QString::number(c.reply));
        // Kept in a variable because the wait below uses the pointer from constData() on every
        // try; the bytes of a temporary would be gone by then.
        const QByteArray line = QStringLiteral("MessageScheduleMembers%1").arg(c.reply).toLatin1();
        // The line appears once the reply has been taken in, which is later than the server's
        // count of it.
        ASSERT_TRUE(waitUntil([&] {
            const auto members = shown<QLabel>(view, line.constData());
            return members.size() == 1 && members.first()->text() == QString::fromUtf8(c.line);
        })) << "the user's name moves to the answered line";
        EXPECT_EQ(CalendarStore::events().size(), c.calendarEntries);
    }
    // The user learns where the accepted invitation's file went.
    ASSERT_EQ(CalendarStore::events().size(), 1);
    // The file is found through the identifier of the event, and it must really be on disk, not
    // just listed in the store.
    const QString file = CalendarStore::pathOf(CalendarStore::events().first().identifier);
    EXPECT_TRUE(QFile::exists(file));
    // The notice comes after the entry itself, so it is waited for. The two answers of "否" before
    // it must not have left an alert of their own.
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(takeAlerts(), QStringList{MessageDetailViewController::calendarSavedText(file)});
}

// The reply the server has just taken is not sent again, as by a double
// click; a calendar entry asked for with it is still written.
TEST_F(MessageScreensTest, AReplyJustTakenIsNotSentAgainButItsCalendarIsWritten)
{
    MessageCurrentView *view = thread(withSchedule(messageJson(2)))->currentView();
    ASSERT_NE(view, nullptr);
    const QString path = rest("mobile/schedule/reply");
    server->on("POST", path, Reply::json(QJsonObject{}));
    // Taps the reply, answering its calendar question with the button.
    const auto reply = [&](int reply, int answer) {
        answerNextQuestion(answer);
        const QByteArray name = QStringLiteral("MessageScheduleReply%1").arg(reply).toLatin1();
        ASSERT_EQ(shown<Button>(view, name.constData()).size(), 1);
        shown<Button>(view, name.constData()).first()->click();
    };
    reply(1, 1); // 参加, no calendar
    // The first reply must have been answered, not merely sent; otherwise the second tap would
    // meet a reply still on its way, which is another case.
    WAIT_FOR(answered(path) == 1);
    drainEvents();
    reply(1, 0); // 参加 again, to the calendar
    // The second tap sends no request that could be waited for, so the calendar entry is the sign
    // that it has been dealt with.
    WAIT_FOR(CalendarStore::events().size() == 1);
    // A different reply must still go out. Its place in the list also exposes a repeat: had the
    // second tap been sent, the list would read 1, 1, 3.
    reply(3, 1);
    WAIT_FOR(answered(path) == 2);
    // The list is read once nothing is under way, so a late extra request would still be seen.
    WAIT_FOR(nothingInFlight());
    QStringList sent;
    for (const auto &request : server->requestsTo(path))
        sent << request.json.toObject().value("reply").toString();
    EXPECT_EQ(sent, QStringList({"1", "3"}));
}

TEST_F(MessageScreensTest, TheDrawDiskStaysUpUntilTheAnswerAndASecondTapDrawsNothing)
{
    // Uses the default lottery id 88, which turns up again in the path of the draw.
    MessageDetailViewController *screen = thread(withLottery(messageJson(2)));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(view, nullptr);
    // The answer is held back until it is released below, which gives the test time to look at the
    // disk while the draw is out.
    server->on("GET", rest("mobile/lottery/88"),
               Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}).untilReleased());
    QList<Button *> buttons = shown<Button>(view, "MessageLotteryButton");
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->title(), "抽  奖");
    buttons.first()->click();
    ASSERT_NE(screen->drawLotteryView(), nullptr);
    EXPECT_TRUE(screen->drawLotteryView()->isVisibleTo(screen));
    // A QPointer becomes null when its object is deleted, so the last check can tell that the disk
    // is really gone and not just hidden.
    const QPointer<DrawLotteryView> disk = screen->drawLotteryView();
    // The disk stands centred on the window over a layer that dims the thread.
    auto *layer = qobject_cast<DimmingLayer *>(disk->parentWidget());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), screen->rect());
    QWidget *window = screen->window();
    // The corner is mapped into window coordinates first, since the disk's own position is
    // relative to the layer. The centre compared is that of the whole window, not of the thread's
    // screen.
    EXPECT_EQ(QRect(disk->mapTo(window, QPoint(0, 0)), disk->size()).center(), window->rect().center());
    EXPECT_FALSE(buttons.first()->isEnabled()) << "a second tap would lose hold of the disk";
    buttons.first()->click();
    ASSERT_TRUE(server->releaseWhenWaiting());
    // The screen lets go of the disk when the answer comes; the deletion is awaited separately at
    // the end, as it may happen later.
    WAIT_FOR(!screen->drawLotteryView());
    // One request for two taps.
    EXPECT_EQ(server->countOf(rest("mobile/lottery/88")), 1);
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(takeAlerts(), QStringList{"恭喜你抽中了：耳机"});
    ASSERT_TRUE(waitUntil([&] { return !disk; })) << "the disk goes with its answer";
}

TEST_F(MessageScreensTest, ADrawLeftBeforeItsAnswerIsToldOnceAndMarksTheListsRow)
{
    struct Case
    {
        const char *name;
        Reply reply;
        bool success;
        QString told;
        bool drawn;
        QString win;
    };
    // An id of -1 is a successful draw without a prize: it counts as drawn, but the winning option
    // stays empty. Status 201 is a failure whose msg is told to the user, and the message must not
    // be marked as drawn.
    const Case cases[] = {
        {"won", Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}), true, "恭喜你抽中了：耳机", true,
         "5"},
        {"none won", Reply::json(QJsonObject{{"id", -1}}), true, "很遗憾，您没有抽中！", true, ""},
        {"failed", Reply::json(QJsonObject{{"msg", "抽奖已结束"}}, 201), false, "抽奖已结束", false, ""},
    };
    QList<QPair<bool, QString>> told;
    // The handler below holds a reference to told, so it has to be removed however the test ends,
    // including through a failed ASSERT. Being declared after told, this object is destroyed
    // before it, and the handler never outlives the list it writes to.
    struct HandlerReset
    {
        ~HandlerReset() { ServerResultBlock::setLeftWriteHandler({}); }
    } reset;
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &info, const QString &, const QString &doneText) {
            // Stores the text that fits the outcome, so that one column of the table can hold
            // either the good news or the server's error.
            told << qMakePair(info.bSuccess, info.bSuccess ? doneText : info.strErrorMsg);
        });
    // Each case draws a lottery of its own: a lottery drawn stays drawn.
    int lotteryID = 88;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases draw from lotteries 89, 90 and 91.
        ++lotteryID;
        const QString drawPath = rest(QStringLiteral("mobile/lottery/%1").arg(lotteryID));
        told.clear();
        // Clearing the requests and told makes the counts at the end of the loop apply to this
        // case alone.
        server->clearRequests();
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{withLottery(messageJson(2), lotteryID)}},
                                           {"totalElements", 1}}));
        server->on("GET", rest("mobile/stream/returnList/100/2"),
                   Reply::json(QJsonArray{messageJson(1), withLottery(messageJson(2), lotteryID)}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        show(list);
        WAIT_FOR(list->model()->messages().size() == 1);
        // Held through the whole round. The marks checked at the end are read from this object,
        // long after the thread that started the draw has gone.
        const auto row = list->model()->messageAt(0);
        ASSERT_NE(row->lotteryVo, nullptr);
        list->openMessage(row);
        drainEvents();
        QPointer<MessageDetailViewController> detail =
            qobject_cast<MessageDetailViewController *>(navigation->topViewController());
        ASSERT_FALSE(detail.isNull());
        // The button exists only once the thread is loaded and its current message has a view.
        WAIT_FOR(detail->model()->isLoaded() && detail->currentView());

        // The answer is held back until the thread has gone.
        server->on("GET", drawPath, Reply(c.reply).untilReleased());
        const QList<Button *> buttons = shown<Button>(detail->currentView(), "MessageLotteryButton");
        ASSERT_EQ(buttons.size(), 1);
        buttons.first()->click();
        // The draw has to be at the server before the thread is left, so that it is the answer and
        // not the request that finds the screen gone.
        WAIT_FOR(server->countOf(drawPath) == 1);
        navigation->popViewController(false);
        drainEvents();
        // Makes sure the popped screen is truly destroyed; were it still alive, it could show the
        // answer itself and the handler would have nothing to do.
        ASSERT_TRUE(detail.isNull());

        // The message opened again while its draw is out keeps 抽奖 off.
        list->openMessage(row);
        drainEvents();
        QPointer<MessageDetailViewController> reopened =
            qobject_cast<MessageDetailViewController *>(navigation->topViewController());
        ASSERT_FALSE(reopened.isNull());
        WAIT_FOR(reopened->model()->isLoaded() && reopened->currentView());
        const QList<Button *> again = shown<Button>(reopened->currentView(), "MessageLotteryButton");
        ASSERT_EQ(again.size(), 1);
        // Held weakly, because a successful draw may change the view and take this button with it.
        // Only after a failed draw is it required to be there still.
        const QPointer<Button> reopenedButton = again.first();
        EXPECT_FALSE(reopenedButton->isEnabled());
        // A tap during the running draw must not start another; the count of one at the end covers
        // this tap too.
        reopenedButton->click();
        ASSERT_TRUE(server->releaseWhenWaiting());

        WAIT_FOR(!told.isEmpty());
        drainEvents();
        if (!c.drawn) {
            ASSERT_FALSE(reopenedButton.isNull());
            EXPECT_TRUE(reopenedButton->isEnabled()) << "抽奖 comes on again after a failed draw";
        }
        // Leaving the second thread must not report the draw again, so told is compared after the
        // pop and has to hold exactly one entry.
        navigation->popViewController(false);
        drainEvents();
        EXPECT_EQ(told, (QList<QPair<bool, QString>>{qMakePair(c.success, c.told)}));
        EXPECT_EQ(row->lotteryVo->bDrawLottery, c.drawn) << "the list's row shows the draw";
        // For the draw that was won this is "5", the id of the prize in the answer; in the other
        // two cases it is empty.
        EXPECT_EQ(row->lotteryVo->strWinOptionID, c.win);
        // The outcome went to the handler, so no alert may repeat it, not even in the thread that
        // was opened again.
        EXPECT_EQ(takeAlerts(), QStringList()) << "nothing else is said";
        EXPECT_EQ(server->countOf(drawPath), 1);
    }
}
