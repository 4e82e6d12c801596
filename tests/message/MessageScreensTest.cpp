// The mailbox and thread screens against the fake server: a row opens its
// thread, which reads and deletes it; the expanded message's receivers,
// attachments, body and links; its vote, invitation and prize draw.
#include "support/FakeWebView.h"
#include "support/Finger.h"
#include "support/TabRootScreenTest.h"
#include "support/WebScript.h"

#include "core/CommonSession.h"
#include "core/model/MenuVo.h"
#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageJson.h"
#include "message/MessageModule.h"
#include "message/calendar/CalendarStore.h"
#include "message/detail/DrawLotteryView.h"
#include "message/detail/MessageCurrentView.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/lists/PagedList.h"
#include "ui/views/DimmingLayer.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewLoading.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Receives the addresses handed to the system for dialling.
class Dialer : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they arrived; an empty list means nothing was dialled.
    QList<QUrl> dialled;
public slots:
    // QDesktopServices finds this by the name "dial" through the meta-object, so it has to stay a
    // slot that takes one QUrl.
    void dial(const QUrl &url) { dialled.append(url); }
};

// Answers the next blocking question with the button at index (0 "是").
void answerNextQuestion(int index)
{
    // The call only arms a timer, so it must come before the tap: the tap blocks in the question,
    // and the timer fires in the event loop running there. If no alert comes up before waitUntil
    // gives up, no button is pressed.
    QTimer::singleShot(0, [index] {
        if (waitUntil([] { return !AlertView::visibleAlerts().isEmpty(); }))
            AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(index, false);
    });
}

// A message with two open receivers, one blind one, two attachments and a body that holds a script
// and a telephone link. Receiver 1234 is the signed-in user; tests set createBy to the same id to
// make that user the sender.
QJsonObject received(int id)
{
    QJsonObject message = messageJson(id);
    // ccType "T" puts 甲 and 乙 on the receiver line, while "B" makes 丙 a blind copy with a line of
    // its own.
    message.insert(
        "streamReadShipList",
        QJsonArray{
            QJsonObject{{"receiverId", 1234}, {"receiverName", "甲"}, {"receiverType", "U"}, {"ccType", "T"}},
            QJsonObject{{"receiverId", 5}, {"receiverName", "乙"}, {"receiverType", "U"}, {"ccType", "T"}},
            QJsonObject{{"receiverId", 6}, {"receiverName", "丙"}, {"receiverType", "U"}, {"ccType", "B"}}});
    // The sizes sit on both sides of the change of unit: 1048576 bytes reads "1024.00 KB", and one
    // byte more reads "1.00 MB".
    message.insert(
        "attaList",
        QJsonArray{
            QJsonObject{{"id", 1}, {"resourceName", "a.pdf"}, {"resourceUri", "a.pdf"}, {"size", 1048576}},
            QJsonObject{{"id", 2}, {"resourceName", "b.pdf"}, {"resourceUri", "b.pdf"}, {"size", 1048577}}});
    // If the script ran, it would change the paragraph's text and then leave the page, so an
    // unchanged 原文 shows that it did not run.
    message.insert("streamContent",
                   "<p id=\"p\">原文</p><script>document.getElementById('p').textContent='改了';"
                   "location.href='http://127.0.0.1:1/away';</script>"
                   "<a id=\"tel\" href=\"tel:12345\">12345</a>");
    return message;
}

class MessageScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn("zhang", "pw");
        MessageModule::registerScreens();
    }

    // The thread of message 2 (thread 100) shown, its body loaded.
    MessageDetailViewController *thread(const QJsonObject &message)
    {
        // The reply is stubbed before the screen exists, because showing the screen leads to the
        // load without another call. The path names thread 100 and message 2, so the message
        // passed in should keep id 2.
        server->on("GET", rest("mobile/stream/returnList/100/2"),
                   Reply::json(QJsonArray{messageJson(1), message}));
        // Just the ids and the type are filled in, as much as is needed to ask for the thread;
        // texts, receivers and body come from the reply.
        auto opened = std::make_shared<MessageVo>();
        opened->strID = "2";
        opened->strTitleID = "100";
        opened->strMsgType = "M";
        auto *screen = new MessageDetailViewController;
        screen->setMessage(opened);
        show(screen);
        // An ASSERT cannot be used in a function that returns a value, so after a timeout the
        // screen is still returned and currentView() may be null. That is why callers check the
        // view before using it.
        EXPECT_TRUE(waitUntil([&] { return screen->model()->isLoaded() && screen->currentView(); }));
        return screen;
    }
    // Finds hidden labels too, at any depth, and gives null when the name is absent; visibility
    // has to be checked separately.
    static QLabel *label(QWidget *view, const char *name)
    {
        return view->findChild<QLabel *>(QLatin1String(name));
    }
};

} // namespace

TEST_F(MessageScreensTest, ARowOpensItsThreadWhichReadsAndDeletesIt)
{
    // Starts with one unread mark, so that its fall to 0 further down can be put down to opening
    // the thread.
    QJsonObject unread = messageJson(2);
    unread.insert("unreader", 1);
    server->on(
        "POST", rest("mobile/search/stream/toMe"),
        Reply::json(QJsonObject{{"content", QJsonArray{messageJson(1), unread}}, {"totalElements", 2}}));
    server->on("GET", rest("mobile/stream/returnList/100/2"),
               Reply::json(QJsonArray{messageJson(1), messageJson(2)}));
    server->on("GET", rest("mobile/stream/delete/2"), Reply::json(QJsonObject{}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 2);
    EXPECT_EQ(list->topNavBarTitle(), "我的所有消息");
    EXPECT_EQ(list->findChild<QLineEdit *>("MessageSearchBar")->placeholderText(), "搜索作者");

    // Index 1 is message 2, the unread one. The pointer is kept because the reading is observed
    // through it, without asking the list again.
    const auto row = list->model()->messageAt(1);
    list->openMessage(row);
    // Lets the navigation finish putting the thread on top before the top controller is looked up.
    drainEvents();
    auto *detail = qobject_cast<MessageDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    WAIT_FOR(row->nUnreader == 0);

    // Armed before clickDelete(), which blocks in its question until button 0, 是, confirms.
    answerNextQuestion(0);
    detail->clickDelete();
    // The thread leaves by itself once the server has deleted the message.
    WAIT_FOR(navigation->topViewController() == list);
    // The stub for the box still answers with both messages, so a single row left means the list
    // dropped it itself instead of reading the box again.
    ASSERT_EQ(list->model()->messages().size(), 1);
    EXPECT_EQ(list->model()->messages().first()->strID, "1");
}

// Each box holds one message with its own id, so the rows tell which box is shown: "1" for toMe
// and "2" for fromMe.
TEST_F(MessageScreensTest, AnotherBoxFromTheTitleMenuLoadsAndStopsWaiting)
{
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{messageJson(1)}}, {"totalElements", 1}}));
    server->on("POST", rest("mobile/search/stream/fromMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{messageJson(2)}}, {"totalElements", 1}}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 1);
    // Menu entry "3" leads to the fromMe request, as the count at the end confirms.
    auto fromMe = std::make_shared<MenuVo>();
    fromMe->strID = "3";
    list->completedChooseMenu(fromMe);
    // The list's adapter waits for the box, as for the first one.
    EXPECT_NE(ProgressHUD::HUDForView(list), nullptr);
    // Both boxes have one row, so the size alone would already hold before the new box arrives;
    // the id has to be compared as well.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list->model()->messages();
        return rows.size() == 1 && rows.first()->strID == "2";
    }));
    // The wait ends as soon as the rows are in the model; the screen may need another turn of the
    // event loop to take its HUD down.
    drainEvents();
    EXPECT_EQ(ProgressHUD::HUDForView(list), nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/search/stream/fromMe")), 1) << "one request for the box";
}

TEST_F(MessageScreensTest, AnotherBoxStartsAtItsTop)
{
    // Builds a full box of 20 messages with consecutive ids, so box(101) holds 101 to 120. The
    // total of 20 and lastPage say there is no further page, which keeps scrolling to the end from
    // bringing in more rows.
    const auto box = [](int first) {
        QJsonArray rows;
        for (int i = 0; i < 20; ++i)
            rows.append(messageJson(first + i));
        return Reply::json(QJsonObject{{"content", rows}, {"totalElements", 20}, {"lastPage", true}});
    };
    server->on("POST", rest("mobile/search/stream/toMe"), box(1));
    server->on("POST", rest("mobile/search/stream/fromMe"), box(101));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 20);
    drainEvents();
    auto *table = list->findChild<TableView *>(QStringLiteral("MessageList"));
    ASSERT_NE(table, nullptr);
    // Guards the test's meaning: a table too short to scroll would stand at offset 0 anyway, and
    // the last check would hold without any reset.
    ASSERT_GT(table->maximumOffset(), 200);
    // Set without animation, so the table is at its end before the box changes and no movement is
    // still running.
    table->setContentOffset(table->maximumOffset(), false);

    auto fromMe = std::make_shared<MenuVo>();
    fromMe->strID = "3";
    list->completedChooseMenu(fromMe);
    // Both boxes have 20 rows, so the first id is what tells them apart.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list->model()->messages();
        return !rows.isEmpty() && rows.first()->strID == "101";
    }));
    drainEvents();
    EXPECT_EQ(table->contentOffset(), 0) << "the newest rows show";
}

// The same message is shown twice, first written by somebody else and then by the signed-in user;
// the blind copy line is the one expectation that differs.
TEST_F(MessageScreensTest, ReceiversFoldAndOnlyTheSenderSeesBlindCopies)
{
    for (const bool sender : {false, true}) {
        SCOPED_TRACE(sender);
        QJsonObject message = received(2);
        // 1234 is the signed-in user's id; 77 stands for any other author.
        message.insert("createBy", sender ? 1234 : 77);
        MessageDetailViewController *screen = thread(message);
        MessageCurrentView *view = screen->currentView();
        ASSERT_NE(view, nullptr);
        // 丙, the blind copy, is missing from the folded line for the sender as well.
        EXPECT_EQ(label(view, "MessageReceiverLine")->text(), "收件人：甲、乙");
        // Taken before unfolding, so that the growth of the view can be measured against it.
        const double folded = view->viewHeight();
        view->showDetailReceiverList();
        EXPECT_GT(view->viewHeight(), folded);
        EXPECT_TRUE(label(view, "MessageToLines")->text().contains("乙"));
        // isVisibleTo(view) asks whether the label would show if the view did, so the answer does
        // not depend on the state of the windows above it.
        EXPECT_EQ(label(view, "MessageBCCLine")->isVisibleTo(view), sender);
        // Hidden size labels are skipped, which leaves one entry for each attachment shown, in
        // order.
        QStringList sizes;
        for (QLabel *size : view->findChildren<QLabel *>("MessageAttachmentSize"))
            if (size->isVisibleTo(view))
                sizes << size->text();
        EXPECT_EQ(sizes, QStringList({"1024.00 KB", "1.00 MB"}));
    }
}

TEST_F(MessageScreensTest, TheBodyRunsNoScriptAndATelephoneLinkAsksFirst)
{
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    // The text is read only after the page has loaded and been measured; any earlier, an unchanged
    // paragraph would prove nothing about the script.
    WAIT_FOR(view->bodyHeight().isMeasured());
    EXPECT_GT(view->bodyHeight().height(), 1);
    ContentWebView *page = view->webView();
    EXPECT_EQ(runIsolated(page, "document.getElementById('p').textContent").toString(), "原文");

    Dialer dialer;
    // Calls to tel: addresses go to the dialer instead of the system, so the test can see whether
    // a number would have been dialled.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), &dialer, "dial");
    QSignalSpy links(view, &MessageCurrentView::linkRequested);
    QString asked;
    // Written out here instead of using answerNextQuestion(), because the title must be read while
    // the alert is still up. Button 1 is 否, the refusal.
    QTimer::singleShot(0, [&] {
        if (!waitUntil([] { return !AlertView::visibleAlerts().isEmpty(); }))
            return;
        AlertView *alert = AlertView::visibleAlerts().last();
        asked = alert->title();
        alert->dismissWithClickedButtonIndex(1, false);
    });
    // A tap on the number, as the page reports it.
    emit page->linkClicked(QUrl("tel:12345"));
    WAIT_FOR(!asked.isEmpty());
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(asked, "您确定要呼叫 12345 ？");
    drainEvents();
    EXPECT_TRUE(dialer.dialled.isEmpty()) << "否 calls nobody";
    // The handler is registered for the whole process and points at a local object, so it has to
    // be removed before the dialer goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
    // Neither the script's change of location nor the link has put another screen over the thread.
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
}

// The engine takes its time to draw a body: meanwhile the body's text shows
// where the page goes, so the message never opens on an empty body; once
// the page has its height, it shows alone.
TEST_F(MessageScreensTest, TheBodysTextShowsUntilItsPageHasItsHeight)
{
    test::FakeWebViews engines;
    // Installed before thread() makes the screen, so that its web view is given a fake engine.
    engines.install();
    // Keeps back the page's answers until answerHeld(), which stretches the moment between opening
    // and measuring long enough to look at it.
    engines.holdAnswers = true;
    // The page's answer when asked for its height; the web view is expected to end up 240 high.
    engines.otherAnswer = 240;
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    QLabel *text = view->bodyStandIn();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(view->bodyHeight().isMeasured());
    EXPECT_TRUE(text->isVisibleTo(view));
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("原文"))) << text->text().toStdString();
    EXPECT_FALSE(text->text().contains(QStringLiteral("document"))) << "no script shows";
    EXPECT_GT(text->height(), 10);
    // The height with the text standing in, to be compared with the height once the page has taken
    // over.
    const double waiting = view->viewHeight();

    ASSERT_NE(engines.lastEngine(), nullptr);
    // The load ends first and the held answers are let go after it. The height comes from such an
    // answer, so the finished load by itself does not measure the body.
    engines.lastEngine()->hooks.loadFinished(true);
    engines.answerHeld();
    WAIT_FOR(view->bodyHeight().isMeasured());
    EXPECT_FALSE(text->isVisibleTo(view));
    EXPECT_EQ(view->webView()->height(), 240);
    EXPECT_GT(view->viewHeight(), waiting);
}

// The thread read again (as after a reply) keeps the message shown: its
// body neither goes blank nor is loaded and measured anew.
TEST_F(MessageScreensTest, TheBodyStaysWhenItsThreadComesAgain)
{
    test::FakeWebViews engines;
    engines.install();
    engines.otherAnswer = 240;
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(engines.lastEngine(), nullptr);
    engines.lastEngine()->hooks.loadFinished(true);
    WAIT_FOR(view->bodyHeight().isMeasured());
    // The loads so far serve as the baseline; the test cares that the number does not grow, not
    // what it is.
    const qsizetype loads = engines.log.filter(QStringLiteral("content ")).size();
    QList<int> heights;
    // The height is sampled at the signal itself, because a body that collapsed for a moment would
    // have recovered by the time a wait returned. The screen is the context object, so the
    // connection ends with it.
    QObject::connect(screen->model(), &MessageDetailModel::threadChanged, screen, [&] {
        if (MessageCurrentView *now = screen->currentView())
            heights << now->webView()->height();
    });
    // Counted before the second load, so the wait below cannot be satisfied by the thread's first
    // reading.
    const int reads = server->countOf(rest("mobile/stream/returnList/100/2"));
    screen->model()->load();
    WAIT_FOR(server->countOf(rest("mobile/stream/returnList/100/2")) > reads && !heights.isEmpty());
    test::drainEvents();
    // The same view object, not an equal one built anew: a new view would have to load its body
    // again.
    EXPECT_EQ(screen->currentView(), view);
    // One entry means one change of the thread, and 240 means the body had its full height at that
    // moment.
    EXPECT_EQ(heights, QList<int>{240}) << "the body at its height all along";
    EXPECT_EQ(engines.log.filter(QStringLiteral("content ")).size(), loads) << "the body is not loaded again";
}

// A press on the body that stays is a tap, which asks the page for the
// picture under it, even right after a drag; one that moves is the thread's
// drag and asks nothing.
TEST_F(MessageScreensTest, ADragOverTheBodyScrollsTheThreadAndTapsNothing)
{
    test::FakeWebViews engines;
    engines.install();
    // The answer to the height question, so the body becomes 400 high. It is replaced below, once
    // the measuring is done.
    engines.otherAnswer = 400;
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(engines.lastEngine(), nullptr);
    engines.lastEngine()->hooks.loadFinished(true);
    WAIT_FOR(view->bodyHeight().isMeasured());
    // No picture under the finger: the thread stays on screen.
    engines.otherAnswer = QString();
    ScrollView *page = screen->scrollView();
    // A scroll animation still running would move the offset by itself and upset the comparison
    // made after the drag.
    WAIT_FOR(!page->isAnimating());
    // The widget that stands for the page's surface; the finger presses on this and not on the
    // scroll view around it.
    test::FakeWebViews::Page *body = engines.lastEngine()->showPage();
    drainEvents();
    // Counts the questions for the element under a point, which is how a tap on the body shows in
    // the engine's log.
    const auto asked = [&] { return engines.log.filter(QStringLiteral("elementFromPoint")).size(); };

    // No moves means press and release on the spot, a tap.
    test::dragFinger(body, {});
    WAIT_FOR(asked() == 1);

    // The spy is set up after the tap, so the one count expected below belongs to the drag.
    QSignalSpy dragged(page, &ScrollView::willBeginDragging);
    const QPointF offset = page->contentOffset();
    // The first move is a mere 3 points and the later ones are larger. However many moves it has,
    // the gesture has to count as one drag.
    test::dragFinger(body, {{0, -3}, {0, -10}, {0, -20}, {0, -20}});
    EXPECT_EQ(dragged.count(), 1) << "the thread took the drag";
    EXPECT_NE(page->contentOffset(), offset);
    // Gives a question sent late the chance to arrive before the count is checked again.
    drainEvents();
    EXPECT_EQ(asked(), 1) << "a drag asks for no picture";

    test::dragFinger(body, {});
    WAIT_FOR(asked() == 2);
    // The tap lands in the middle of the body, and the script must name that very point in the
    // page's own coordinates.
    const QPoint centre = body->rect().center();
    EXPECT_TRUE(engines.log.filter(QStringLiteral("elementFromPoint"))
                    .last()
                    .contains(QStringLiteral("elementFromPoint(%1,%2)").arg(centre.x()).arg(centre.y())));
}

// With streamComefrom 15 the content is an address instead of HTML, and the body loads the page
// found there.
TEST_F(MessageScreensTest, AWorkOrdersBodyIsItsWebPage)
{
    server->on("GET", "/orders/8", Reply::text("<p id='p'>工单已处理</p>", 200, "text/html; charset=utf-8"));
    QJsonObject order = received(2);
    order.insert("streamComefrom", 15);
    order.insert("streamContent", server->baseUrl("orders/8"));
    MessageCurrentView *view = thread(order)->currentView();
    // On a timeout the message says how far the load got: whether the page was requested, whether
    // it is still loading and which address the view holds.
    ASSERT_TRUE(waitFor([&] { return view->bodyHeight().isMeasured(); }, "the page measured"))
        << "requests for the page: " << server->countOf("/orders/8") << ", the view "
        << (WebViewLoading::isLoading(view->webView()) ? "still loading " : "done with ")
        << view->webView()->url().toString().toStdString();
    EXPECT_EQ(runIsolated(view->webView(), "document.getElementById('p').textContent").toString(),
              "工单已处理");
}

// The order's own page keeps its white by day; at night it takes the card's
// colours as every other page the app shows.
TEST_F(MessageScreensTest, AWorkOrdersPageFollowsTheSkin)
{
    // The page states its own colours, so the day case can tell them from the skin's: #fff is 255
    // for each part, and #333 is 51, as hexadecimal 33 is 3 * 16 + 3.
    server->on("GET", "/orders/8",
               Reply::text("<body style='background:#fff;color:#333'><p id='p'>工单已处理</p></body>", 200,
                           "text/html; charset=utf-8"));
    // Writes a colour the way getComputedStyle reports it, as in "rgb(51, 51, 51)". The strings
    // are compared whole, so the spaces after the commas matter.
    const auto rgb = [](const QColor &c) {
        return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        // Set before the thread is made, so each pass opens a new screen already under its skin.
        SkinManage::setCurrentSkin(skin);
        QJsonObject order = received(2);
        order.insert("streamComefrom", 15);
        order.insert("streamContent", server->baseUrl("orders/8"));
        MessageCurrentView *view = thread(order)->currentView();
        // The colours are read when the body is measured and the view has also stopped loading.
        WAIT_FOR(view->bodyHeight().isMeasured() && !WebViewLoading::isLoading(view->webView()));
        const QString ground =
            runIsolated(view->webView(), "getComputedStyle(document.body).backgroundColor").toString();
        const QString text =
            runIsolated(view->webView(), "getComputedStyle(document.getElementById('p')).color").toString();
        // By day the page's own values are expected. The night values are looked up in the skin,
        // so a new palette needs no change here.
        if (skin == SkinManage::kDaySkin) {
            EXPECT_EQ(ground, "rgb(255, 255, 255)");
            EXPECT_EQ(text, "rgb(51, 51, 51)");
        } else {
            EXPECT_EQ(ground, rgb(SkinManage::colorNamed(QStringLiteral("Function_BK_Color"))));
            EXPECT_EQ(text, rgb(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"))));
        }
    }
    // The skin is shared by the whole process, so day is restored for the tests that follow.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(MessageScreensTest, AWorkOrdersPageThatFailsStillTakesItsPlace)
{
    // Nothing listens on port 1: the engine shows its page for a failed load.
    QJsonObject order = received(2);
    order.insert("streamComefrom", 15);
    order.insert("streamContent", "http://127.0.0.1:1/orders/8");
    MessageCurrentView *view = thread(order)->currentView();
    WAIT_FOR(view->bodyHeight().isMeasured());
    // Just more than 1, because the height of the engine's own failure page is not fixed by this
    // code.
    EXPECT_GT(view->bodyHeight().height(), 1) << "the failure shows";
    EXPECT_FALSE(WebViewLoading::isLoading(view->webView()));
}

// The height is measured a first time and then has to follow the page. A block 400 pixels high is
// added by script, and page, web view and message view must each grow by at least that much.
TEST_F(MessageScreensTest, APictureThatComesLateGrowsTheBody)
{
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    WAIT_FOR(view->bodyHeight().isMeasured());
    // Both heights are taken before the page grows. If the body was 60 high, for example, the
    // waits below ask for at least 460.
    const int before = view->bodyHeight().height();
    const double viewBefore = view->viewHeight();
    // As a picture does when it arrives after the page has loaded.
    runIsolated(view->webView(), "var p=document.createElement('div');p.style.height='400px';"
                                 "document.body.appendChild(p);true");
    ASSERT_TRUE(waitUntil([&] { return view->bodyHeight().height() >= before + 400; }))
        << view->bodyHeight().height();
    EXPECT_TRUE(view->bodyHeight().isMeasured());
    // The widget gets its own wait, since it may take the new height later than bodyHeight()
    // reports it.
    EXPECT_TRUE(waitUntil([&] { return view->webView()->height() >= before + 400; }));
    EXPECT_GE(view->viewHeight(), viewBefore + 400);
}

#include "MessageScreensTest.moc"

TEST_F(MessageScreensTest, RowsReadTheirMessageAndAFailedPageSaysNothing)
{
    // Receiver type "S" is a group, which the row names in its group label; message 2 has no such
    // receiver, so its label stays empty.
    QJsonObject first = messageJson(1);
    first.insert("streamReadShipList",
                 QJsonArray{QJsonObject{
                     {"receiverId", 9}, {"receiverName", "研发部"}, {"receiverType", "S"}, {"ccType", "T"}}});
    // The replies are given out in order. The first brings 2 of 5 messages, which leaves a next
    // page to ask for; the second fails that request.
    server->on("POST", rest("mobile/search/stream/toMe"),
               QList<Reply>{Reply::json(QJsonObject{{"content", QJsonArray{first, messageJson(2)}},
                                                    {"totalElements", 5}}),
                            Reply::json(QJsonObject{{"msg", "忙"}}, 500)});
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 2);
    drainEvents();
    auto *table = list->findChild<TableView *>("MessageList");
    ASSERT_TRUE(table);
    const struct
    {
        int row;
        const char *sender, *group, *title, *content;
    } rows[] = {{0, "王五", "来自组：研发部; ", "主题1", "正文1"}, {1, "王五", "", "主题2", "正文2"}};
    for (const auto &r : rows) {
        TableViewCell *cell = table->cellForRow(IndexPath{0, r.row});
        ASSERT_TRUE(cell) << r.row;
        // A missing label reads "(none)" and not an empty string, because row 1 expects an empty
        // group label and a missing one must not pass for it.
        const auto text = [cell](const char *name) {
            auto *label = cell->findChild<QLabel *>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("(none)");
        };
        EXPECT_EQ(text("lblSender"), r.sender);
        EXPECT_EQ(text("lblFromGroup"), r.group);
        EXPECT_EQ(text("lblTitle"), r.title);
        EXPECT_EQ(text("lblContent"), r.content);
        EXPECT_EQ(text("lblDateTime"), "2026-03-01");
    }

    // The next page fails: the waiting ends, the rows stay, no alert.
    list->model()->load(false);
    // The second request is awaited first and the end of loading after it, so that the idle state
    // before the request is not taken for its end.
    WAIT_FOR(server->countOf(rest("mobile/search/stream/toMe")) == 2);
    WAIT_FOR(!list->model()->list()->isLoading());
    drainEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(list->model()->messages().size(), 2);
    // The table keeps its own waiting state, which must end after a failure too.
    EXPECT_FALSE(table->isLoadingMore());
}

TEST_F(MessageScreensTest, ASearchCoversTheBoxAndAnEmptyOrFailedOneSaysNoResults)
{
    // messagesJson takes the first and last id, both included: (1, 3) gives three messages and (8,
    // 8) gives one.
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", messagesJson(1, 3)}, {"totalElements", 3}}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 3);
    auto *bar = list->findChild<QLineEdit *>("MessageSearchBar");
    auto *results = list->findChild<TableView *>("MessageSearchResults");
    auto *noResults = list->findChild<QLabel *>("MessageNoResults");
    ASSERT_TRUE(bar && results && noResults);
    EXPECT_FALSE(results->isVisible());

    // An empty answer and a failed one must look alike, with no rows and the label shown; the
    // third case shows that the label goes when there is a row.
    const struct
    {
        const char *name;
        Reply reply;
        int rows;
    } cases[] = {{"none", Reply::json(QJsonObject{{"content", QJsonArray{}}}), 0},
                 {"failed", Reply::json(QJsonObject{{"msg", "忙"}}, 500), 0},
                 {"found", Reply::json(QJsonObject{{"content", messagesJson(8, 8)}}), 1}};
    // The server's count runs on through the cases, so the third search waits for a count of 3.
    int searches = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("mobile/search/stream/list"), c.reply);
        bar->setText(QStringLiteral("李"));
        // The signal stands for the Return key; setting the text does not submit the search here.
        emit bar->returnPressed();
        ++searches;
        // From the start of the search the box is covered, blank.
        EXPECT_TRUE(results->isVisible());
        EXPECT_FALSE(noResults->isVisible());
        EXPECT_EQ(results->numberOfRows(0), 0);
        WAIT_FOR(server->countOf(rest("mobile/search/stream/list")) == searches);
        // A failed search reaches this state as well, which is why one wait serves all three
        // cases.
        WAIT_FOR(list->model()->searchState() == MainMessageListModel::SearchAnswered);
        drainEvents();
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(results->numberOfRows(0), c.rows);
        EXPECT_EQ(noResults->isVisible(), c.rows == 0);
        EXPECT_EQ(noResults->text(), "无结果");
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        // Besides being checked, this puts the screen back as it was, ready for the next case.
        bar->clear();
        EXPECT_FALSE(results->isVisible()) << "a cleared bar shows the box again";
    }
}

namespace {

// The marks the vote's check buttons show, top to bottom.
QList<bool> shownMarks(QWidget *view)
{
    // A mark is recognised by its picture: a button counts as marked when its image equals
    // vote_chk, and any other image counts as unmarked. Hidden buttons add no entry.
    const QImage marked = SkinManage::imageNamed("vote_chk").toImage();
    QList<bool> marks;
    for (Button *check : view->findChildren<Button *>("MessageVoteCheck"))
        if (check->isVisibleTo(view))
            marks << (check->image().toImage() == marked);
    return marks;
}

// The named children that would show when the view does, in the order findChildren gives them.
// Hidden ones are left out, so an empty list also covers a control that exists but is folded away.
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
    // The last argument says whether the user has voted already: false gives the form with its
    // marks, true the result.
    MessageDetailViewController *screen = thread(withVote(messageJson(2), 0, false));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownMarks(view), QList<bool>({false, false, false}));
    shown<Button>(view, "MessageVoteCheck").at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return shownMarks(view) == QList<bool>({true, false, false}); }));
    shown<Button>(view, "MessageVoteCheck").at(2)->click();
    ASSERT_TRUE(waitUntil([&] {
        return shownMarks(view) == QList<bool>({false, false, true});
    })) << "one choice: the new mark replaces the old";

    server->on("POST", rest("mobile/vote/reply"), Reply::json(QJsonObject{}));
    // Both buttons send the same choice; anonymity, "1" or "0", is what tells the two requests
    // apart.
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
            // Fetched anew on each try, because the reload after a vote may replace the view and
            // the old pointer must not be relied on.
            view = screen->currentView();
            return view && !view->message()->voteVo->bAlreadVote &&
                   shown<Button>(view, submit.button).size() == 1;
        }));
        // The choice may or may not survive the reload, so the third option is clicked just when
        // its mark is missing.
        if (shownMarks(view) != QList<bool>({false, false, true}))
            shown<Button>(view, "MessageVoteCheck").at(2)->click();
        ASSERT_TRUE(waitUntil([&] { return shownMarks(view) == QList<bool>({false, false, true}); }));
        shown<Button>(view, submit.button).first()->click();
        ++sent;
        WAIT_FOR(server->countOf(rest("mobile/vote/reply")) == sent);
        const QJsonObject body = server->requestsTo(rest("mobile/vote/reply")).last().json.toObject();
        EXPECT_EQ(body.value("anonymity").toString(), submit.anonymity);
        // The third option has id 3. A single id is sent, so the first mark, which was replaced,
        // is not part of the vote.
        EXPECT_EQ(body.value("voteOpionIdArr").toArray(), QJsonArray{3});
        // The alert is taken within the pass, so the next pass finds its own alert and not this
        // one.
        WAIT_FOR(openAlert() != nullptr);
        EXPECT_EQ(takeAlerts(), QStringList{"投票成功"});
    }
}

TEST_F(MessageScreensTest, OnlyTheSenderUnfoldsTheVotersOfAResult)
{
    for (const bool sender : {false, true}) {
        SCOPED_TRACE(sender);
        QJsonObject message = withVote(messageJson(2), 0, true);
        message.insert("createBy", sender ? 1234 : 77);
        // Qt's JSON values are copies: changing the option leaves the message as it was until each
        // level, from option to list to vote, is put back into the one above it.
        QJsonObject vote = message.value("vote").toObject();
        QJsonArray options = vote.value("voteOptionList").toArray();
        QJsonObject second = options.at(1).toObject();
        // The server joins the voters with "#"; the label is expected to show them with a comma
        // instead.
        second.insert("voter", "甲#乙");
        options.replace(1, second);
        vote.insert("voteOptionList", options);
        message.insert("vote", vote);
        MessageCurrentView *view = thread(message)->currentView();
        ASSERT_NE(view, nullptr);

        // The options have 1, 2 and 3 votes out of 6, and each text gives the count followed by
        // its share.
        QStringList results;
        for (QLabel *result : shown<QLabel>(view, "MessageVoteResult"))
            results << result->text();
        // 16.7 + 33.3 + 50 shown as shares that add up to 100.
        EXPECT_EQ(results, QStringList({"1(17%)", "2(33%)", "3(50%)"}));
        EXPECT_TRUE(shown<Button>(view, "MessageVoteCommit").isEmpty()) << "no second vote";
        EXPECT_TRUE(shown<QLabel>(view, "MessageVoters").isEmpty()) << "folded until tapped";
        const QList<Button *> toggles = shown<Button>(view, "MessageVoterToggle");
        // The sender gets one toggle for each of the three options, and anybody else gets none.
        ASSERT_EQ(toggles.size(), sender ? 3 : 0);
        // Without toggles there is nothing to unfold, so the rest of the pass is for the sender.
        if (!sender)
            continue;
        const double folded = view->viewHeight();
        // Opens the second option, the one given voters above; one list showing means the other
        // two stayed folded.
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
    // The order matters. Each answer differs from the one before it, so each is sent, and joining
    // with a calendar entry comes last, so the number of entries stays 0 until then and ends at 1.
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
        // Unlike answerNextQuestion(), this looks once and does not wait, because answer 2 raises
        // no question. It fires within the same pass, either inside the question or during the
        // next wait, while the captured string still exists.
        QTimer::singleShot(0, [&question, answer] {
            if (AlertView::visibleAlerts().isEmpty())
                return;
            AlertView *alert = AlertView::visibleAlerts().last();
            // The question may be in the alert's message or in its title; the message is preferred
            // when there is one.
            question = alert->message().isEmpty() ? alert->title() : alert->message();
            alert->dismissWithClickedButtonIndex(answer, false);
        });
        const QString name = QStringLiteral("MessageScheduleReply%1").arg(c.reply);
        ASSERT_EQ(shown<Button>(view, name.toLatin1().constData()).size(), 1);
        shown<Button>(view, name.toLatin1().constData()).first()->click();
        // Can be read straight after the click, which returns once the question has been answered.
        // An empty string means that none was asked.
        EXPECT_EQ(question, c.asked ? "是否加入系统日历？" : "");
        WAIT_FOR(server->countOf(rest("mobile/schedule/reply")) == sent + 1);
        ++sent;
        EXPECT_EQ(server->requestsTo(rest("mobile/schedule/reply"))
                      .last()
                      .json.toObject()
                      .value("reply")
                      .toString(),
                  QString::number(c.reply));
        // Kept in a variable because the wait below uses its constData() on every try.
        const QByteArray line = QStringLiteral("MessageScheduleMembers%1").arg(c.reply).toLatin1();
        ASSERT_TRUE(waitUntil([&] {
            const auto members = shown<QLabel>(view, line.constData());
            return members.size() == 1 && members.first()->text() == QString::fromUtf8(c.line);
        })) << "the user's name moves to the answered line";
        EXPECT_EQ(CalendarStore::events().size(), c.calendarEntries);
    }
    // The user learns where the accepted invitation's file went.
    ASSERT_EQ(CalendarStore::events().size(), 1);
    // The path is found through the identifier of the stored entry, so the file and the text of
    // the alert are checked against the same entry.
    const QString file = CalendarStore::pathOf(CalendarStore::events().first().identifier);
    EXPECT_TRUE(QFile::exists(file));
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
        // Armed before the click, as the replies used here, 1 and 3, both raise the calendar
        // question.
        answerNextQuestion(answer);
        const QByteArray name = QStringLiteral("MessageScheduleReply%1").arg(reply).toLatin1();
        ASSERT_EQ(shown<Button>(view, name.constData()).size(), 1);
        shown<Button>(view, name.constData()).first()->click();
    };
    reply(1, 1); // 参加, no calendar
    // Waits for the server's answer and not just for the request: a reply counts as taken once it
    // has been answered.
    WAIT_FOR(answered(path) == 1);
    drainEvents();
    reply(1, 0); // 参加 again, to the calendar
    // No request is expected for the repeated reply, so the calendar entry is the sign that the
    // tap has been handled.
    WAIT_FOR(CalendarStore::events().size() == 1);
    // A different reply must still go out. As the second request received, it also shows that
    // nothing was sent between the two.
    reply(3, 1);
    WAIT_FOR(answered(path) == 2);
    // Requests still under way would be missing from the list read next, so a late repeat could go
    // unnoticed.
    WAIT_FOR(nothingInFlight());
    QStringList sent;
    for (const auto &request : server->requestsTo(path))
        sent << request.json.toObject().value("reply").toString();
    EXPECT_EQ(sent, QStringList({"1", "3"}));
}

TEST_F(MessageScreensTest, TheDrawDiskStaysUpUntilTheAnswerAndASecondTapDrawsNothing)
{
    MessageDetailViewController *screen = thread(withLottery(messageJson(2)));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(view, nullptr);
    // The answer is held until releaseWhenWaiting(), so the disk can be examined for as long as
    // the checks need.
    server->on("GET", rest("mobile/lottery/88"),
               Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}).untilReleased());
    QList<Button *> buttons = shown<Button>(view, "MessageLotteryButton");
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->title(), "抽  奖");
    buttons.first()->click();
    ASSERT_NE(screen->drawLotteryView(), nullptr);
    EXPECT_TRUE(screen->drawLotteryView()->isVisibleTo(screen));
    // Becomes null when the disk is destroyed, which the last check of the test waits for.
    const QPointer<DrawLotteryView> disk = screen->drawLotteryView();
    // The disk stands centred on the window over a layer that dims the thread.
    auto *layer = qobject_cast<DimmingLayer *>(disk->parentWidget());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), screen->rect());
    QWidget *window = screen->window();
    // The disk's position is relative to its layer, so it is mapped to the window before the two
    // centres are compared.
    EXPECT_EQ(QRect(disk->mapTo(window, QPoint(0, 0)), disk->size()).center(), window->rect().center());
    EXPECT_FALSE(buttons.first()->isEnabled()) << "a second tap would lose hold of the disk";
    // The single request counted below shows that this second tap drew nothing.
    buttons.first()->click();
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!screen->drawLotteryView());
    EXPECT_EQ(server->countOf(rest("mobile/lottery/88")), 1);
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(takeAlerts(), QStringList{"恭喜你抽中了：耳机"});
    // The screen lets go of the disk before this point, but the widget itself may be destroyed a
    // little later, hence a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return !disk; })) << "the disk goes with its answer";
}

TEST_F(MessageScreensTest, ADrawLeftBeforeItsAnswerIsToldOnceAndMarksTheListsRow)
{
    // One outcome of a draw: the reply, what the user is told and with which success flag, and how
    // the list's row must look afterwards in drawn and win.
    struct Case
    {
        const char *name;
        Reply reply;
        bool success;
        QString told;
        bool drawn;
        QString win;
    };
    // A prize with id 5 leaves "5" as the winning option. Id -1 is a draw without a prize: it
    // succeeds and counts as drawn, but the option stays empty. A 201 with a message is a failure
    // and leaves the lottery undrawn.
    const Case cases[] = {
        {"won", Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}), true, "恭喜你抽中了：耳机", true,
         "5"},
        {"none won", Reply::json(QJsonObject{{"id", -1}}), true, "很遗憾，您没有抽中！", true, ""},
        {"failed", Reply::json(QJsonObject{{"msg", "抽奖已结束"}}, 201), false, "抽奖已结束", false, ""},
    };
    QList<QPair<bool, QString>> told;
    // Removes the handler on every way out, including an early return from an ASSERT. It is
    // declared after told and so destroyed before it, which means the handler cannot outlive the
    // list it writes to.
    struct HandlerReset
    {
        ~HandlerReset() { ServerResultBlock::setLeftWriteHandler({}); }
    } reset;
    // Takes the result of a write whose screen has gone, and keeps the text for success or the
    // error message, as the flag says.
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &info, const QString &, const QString &doneText) {
            told << qMakePair(info.bSuccess, info.bSuccess ? doneText : info.strErrorMsg);
        });
    // Each case draws a lottery of its own: a lottery drawn stays drawn.
    int lotteryID = 88;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Raised before use, so the cases draw lotteries 89, 90 and 91.
        ++lotteryID;
        const QString drawPath = rest(QStringLiteral("mobile/lottery/%1").arg(lotteryID));
        told.clear();
        server->clearRequests();
        // The box and the thread carry the same lottery id, so a draw made in the thread can be
        // matched to the list's row.
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{withLottery(messageJson(2), lotteryID)}},
                                           {"totalElements", 1}}));
        server->on("GET", rest("mobile/stream/returnList/100/2"),
                   Reply::json(QJsonArray{messageJson(1), withLottery(messageJson(2), lotteryID)}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        show(list);
        WAIT_FOR(list->model()->messages().size() == 1);
        const auto row = list->model()->messageAt(0);
        ASSERT_NE(row->lotteryVo, nullptr);
        list->openMessage(row);
        drainEvents();
        // A QPointer, because the test has to see that leaving the thread really destroys its
        // screen.
        QPointer<MessageDetailViewController> detail =
            qobject_cast<MessageDetailViewController *>(navigation->topViewController());
        ASSERT_FALSE(detail.isNull());
        WAIT_FOR(detail->model()->isLoaded() && detail->currentView());

        // The answer is held back until the thread has gone.
        server->on("GET", drawPath, Reply(c.reply).untilReleased());
        const QList<Button *> buttons = shown<Button>(detail->currentView(), "MessageLotteryButton");
        ASSERT_EQ(buttons.size(), 1);
        buttons.first()->click();
        // The request must have reached the server before the thread is left, or there would be no
        // answer to come late.
        WAIT_FOR(server->countOf(drawPath) == 1);
        navigation->popViewController(false);
        drainEvents();
        // The premise of the test: the screen that asked for the draw no longer exists when the
        // answer comes.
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
        // The button may go away when the answer changes the thread, so it is watched and not held
        // by a plain pointer.
        const QPointer<Button> reopenedButton = again.first();
        EXPECT_FALSE(reopenedButton->isEnabled());
        // Pressed although it is off; the count of one request at the end of the pass shows that
        // this sent no second draw.
        reopenedButton->click();
        ASSERT_TRUE(server->releaseWhenWaiting());

        // The outcome reaches the handler although another screen of the same message is open by
        // now.
        WAIT_FOR(!told.isEmpty());
        drainEvents();
        if (!c.drawn) {
            ASSERT_FALSE(reopenedButton.isNull());
            EXPECT_TRUE(reopenedButton->isEnabled()) << "抽奖 comes on again after a failed draw";
        }
        navigation->popViewController(false);
        drainEvents();
        // Comparing the whole list also checks the number: a second telling would make it longer.
        EXPECT_EQ(told, (QList<QPair<bool, QString>>{qMakePair(c.success, c.told)}));
        // This is the row taken from the list before the draw, so the result must have reached
        // that very object without the box being read again.
        EXPECT_EQ(row->lotteryVo->bDrawLottery, c.drawn) << "the list's row shows the draw";
        EXPECT_EQ(row->lotteryVo->strWinOptionID, c.win);
        // The handler has the outcome, so an alert on top of it would tell the user twice.
        EXPECT_EQ(takeAlerts(), QStringList()) << "nothing else is said";
        EXPECT_EQ(server->countOf(drawPath), 1);
    }
}
