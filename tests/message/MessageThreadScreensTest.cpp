// The thread screen's expanded message against the fake server: its
// receivers, attachments, body, links and a work order's page.
#include "MessageScreensFixture.h"

#include "support/Dialer.h"
#include "support/FakeWebView.h"
#include "support/Finger.h"
#include "support/WebScript.h"

#include "core/skin/SkinManage.h"
#include "message/detail/MessageCurrentView.h"
#include "platform/ui/ScrollView.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewLoading.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Most tests open a thread on a message from received(2), changed where the case needs it, and
// read the MessageCurrentView that thread() leads to. The body gets its height only after its page
// has loaded, so tests that compare body heights wait for bodyHeight().isMeasured() first. Some
// let the real engine draw and question the page through runIsolated; others install FakeWebViews
// before opening the thread, then end the load and supply the page's answers by hand.
TEST_F(MessageScreensTest, ReceiversFoldAndOnlyTheSenderSeesBlindCopies)
{
    for (const bool sender : {false, true}) {
        SCOPED_TRACE(sender);
        QJsonObject message = received(2);
        // 1234 counts as the user's own id, so the message is one they sent; with 77 it comes from
        // somebody else and the blind copy line must stay hidden.
        message.insert("createBy", sender ? 1234 : 77);
        MessageDetailViewController *screen = thread(message);
        MessageCurrentView *view = screen->currentView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(label(view, "MessageReceiverLine")->text(), "收件人：甲、乙");
        // Read before the list unfolds, as the same call gives the larger height afterwards.
        const double folded = view->viewHeight();
        view->showDetailReceiverList();
        EXPECT_GT(view->viewHeight(), folded);
        EXPECT_TRUE(label(view, "MessageToLines")->text().contains("乙"));
        // isVisibleTo asks whether the label would show if the view did, so the answer doesn't
        // depend on the window being on screen.
        EXPECT_EQ(label(view, "MessageBCCLine")->isVisibleTo(view), sender);
        QStringList sizes;
        for (QLabel *size : view->findChildren<QLabel *>("MessageAttachmentSize"))
            if (size->isVisibleTo(view))
                sizes << size->text();
        // Both texts name the same amount to two decimals, which pins the change of unit: a size
        // may still read 1024.00 KB just before the next one reads 1.00 MB.
        EXPECT_EQ(sizes, QStringList({"1024.00 KB", "1.00 MB"}));
    }
}

TEST_F(MessageScreensTest, TheBodyRunsNoScriptAndATelephoneLinkAsksFirst)
{
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    WAIT_FOR(view->bodyHeight().isMeasured());
    EXPECT_GT(view->bodyHeight().height(), 1);
    ContentWebView *page = view->webView();
    // The text is read by the test's own script; a script of the body that ran would have had its
    // chance to change it by now, as the page is already measured.
    EXPECT_EQ(runIsolated(page, "document.getElementById('p').textContent").toString(), "原文");

    Dialer dialer;
    QSignalSpy links(view, &MessageCurrentView::linkRequested);
    QString asked;
    // Queued before the tap, so the alert is answered even if it runs an event loop of its own
    // inside the emit below. Without an alert the lambda leaves early, asked stays empty and the
    // wait for it fails.
    QTimer::singleShot(0, [&] {
        if (!waitUntil([] { return !AlertView::visibleAlerts().isEmpty(); }))
            return;
        AlertView *alert = AlertView::visibleAlerts().last();
        asked = alert->title();
        // Button 1 is 否, the refusal.
        alert->dismissWithClickedButtonIndex(1, false);
    });
    // A tap on the number, as the page reports it.
    emit page->linkClicked(QUrl("tel:12345"));
    WAIT_FOR(!asked.isEmpty());
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(asked, "您确定要呼叫 12345 ？");
    // A call placed by a queued event would be recorded here, before the list of dialled numbers
    // is checked.
    drainEvents();
    EXPECT_TRUE(dialer.dialled.isEmpty()) << "否 calls nobody";
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
}

// The engine takes its time to draw a body: meanwhile the body's text shows
// where the page goes, so the message never opens on an empty body; once
// the page has its height, it shows alone.
TEST_F(MessageScreensTest, TheBodysTextShowsUntilItsPageHasItsHeight)
{
    test::FakeWebViews engines;
    engines.install();
    engines.holdAnswers = true;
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
    const double waiting = view->viewHeight();

    ASSERT_NE(engines.lastEngine(), nullptr);
    // The load ends first and the held answers go out after it; only then can the view take 240 as
    // its height and hide the text.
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
    // The first load has already logged its content, so the count is a baseline: equal at the end
    // means no second load.
    const qsizetype loads = engines.log.filter(QStringLiteral("content ")).size();
    QList<int> heights;
    // The height is noted at the very moment the thread changes, since a body that collapsed and
    // recovered would look right again by the end.
    QObject::connect(screen->model(), &MessageDetailModel::threadChanged, screen, [&] {
        if (MessageCurrentView *now = screen->currentView())
            heights << now->webView()->height();
    });
    // Opening the thread has already read this list, so the wait below needs a count above the
    // present one, and also a change that reached the handler.
    const int reads = server->countOf(rest("mobile/stream/returnList/100/2"));
    screen->model()->load();
    WAIT_FOR(server->countOf(rest("mobile/stream/returnList/100/2")) > reads && !heights.isEmpty());
    test::drainEvents();
    // The same pointer: the view was kept, not rebuilt with equal content.
    EXPECT_EQ(screen->currentView(), view);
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
    engines.otherAnswer = 400;
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    ASSERT_NE(engines.lastEngine(), nullptr);
    engines.lastEngine()->hooks.loadFinished(true);
    WAIT_FOR(view->bodyHeight().isMeasured());
    // No picture under the finger: the thread stays on screen.
    engines.otherAnswer = QString();
    ScrollView *page = screen->scrollView();
    // A scroll still running would move the offset by itself and blur the comparison made after
    // the drag.
    WAIT_FOR(!page->isAnimating());
    test::FakeWebViews::Page *body = engines.lastEngine()->showPage();
    drainEvents();
    const auto asked = [&] { return engines.log.filter(QStringLiteral("elementFromPoint")).size(); };

    // No steps: the finger goes down and up in one place, which makes a tap.
    test::dragFinger(body, {});
    WAIT_FOR(asked() == 1);

    QSignalSpy dragged(page, &ScrollView::willBeginDragging);
    const QPointF offset = page->contentOffset();
    // The first move is only 3, so the press could still be a tap; the larger ones that follow
    // must hand it to the thread's scroll view.
    test::dragFinger(body, {{0, -3}, {0, -10}, {0, -20}, {0, -20}});
    EXPECT_EQ(dragged.count(), 1) << "the thread took the drag";
    EXPECT_NE(page->contentOffset(), offset);
    drainEvents();
    EXPECT_EQ(asked(), 1) << "a drag asks for no picture";

    // The tap after the drag must count again, so nothing of the drag may linger in the body's
    // handling of presses.
    test::dragFinger(body, {});
    WAIT_FOR(asked() == 2);
    const QPoint centre = body->rect().center();
    // The point asked for is the finger's place within the body, here its centre, not its place in
    // the thread or the window.
    EXPECT_TRUE(engines.log.filter(QStringLiteral("elementFromPoint"))
                    .last()
                    .contains(QStringLiteral("elementFromPoint(%1,%2)").arg(centre.x()).arg(centre.y())));
}

TEST_F(MessageScreensTest, AWorkOrdersBodyIsItsWebPage)
{
    server->on("GET", "/orders/8", Reply::text("<p id='p'>工单已处理</p>", 200, "text/html; charset=utf-8"));
    QJsonObject order = received(2);
    // With 15 here the content is taken as the address of a page to load, not as the body's own
    // text.
    order.insert("streamComefrom", 15);
    order.insert("streamContent", server->baseUrl("orders/8"));
    MessageCurrentView *view = thread(order)->currentView();
    // The message tells a page never requested from one that was fetched but not measured.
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
    server->on("GET", "/orders/8",
               Reply::text("<body style='background:#fff;color:#333'><p id='p'>工单已处理</p></body>", 200,
                           "text/html; charset=utf-8"));
    // Spelled as getComputedStyle returns an opaque colour, commas and blanks included, because
    // the comparison is between strings.
    const auto rgb = [](const QColor &c) {
        return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        // The skin is set before the thread opens, so the page is loaded under it.
        SkinManage::setCurrentSkin(skin);
        QJsonObject order = received(2);
        order.insert("streamComefrom", 15);
        order.insert("streamContent", server->baseUrl("orders/8"));
        MessageCurrentView *view = thread(order)->currentView();
        WAIT_FOR(view->bodyHeight().isMeasured() && !WebViewLoading::isLoading(view->webView()));
        const QString ground =
            runIsolated(view->webView(), "getComputedStyle(document.body).backgroundColor").toString();
        const QString text =
            runIsolated(view->webView(), "getComputedStyle(document.getElementById('p')).color").toString();
        if (skin == SkinManage::kDaySkin) {
            EXPECT_EQ(ground, "rgb(255, 255, 255)");
            // #333 is 0x33 in each channel, which is 51.
            EXPECT_EQ(text, "rgb(51, 51, 51)");
        } else {
            EXPECT_EQ(ground, rgb(SkinManage::colorNamed(QStringLiteral("Function_BK_Color"))));
            EXPECT_EQ(text, rgb(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"))));
        }
    }
    // The skin is set through a static call and outlives the test, so the day skin is put back for
    // the tests that follow.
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
    EXPECT_GT(view->bodyHeight().height(), 1) << "the failure shows";
    // A failed load must end the loading state as well, or its sign would stay over the page.
    EXPECT_FALSE(WebViewLoading::isLoading(view->webView()));
}

TEST_F(MessageScreensTest, APictureThatComesLateGrowsTheBody)
{
    MessageDetailViewController *screen = thread(received(2));
    MessageCurrentView *view = screen->currentView();
    WAIT_FOR(view->bodyHeight().isMeasured());
    const int before = view->bodyHeight().height();
    const double viewBefore = view->viewHeight();
    // As a picture does when it arrives after the page has loaded.
    runIsolated(view->webView(), "var p=document.createElement('div');p.style.height='400px';"
                                 "document.body.appendChild(p);true");
    // The added block is 400px high, so the page must report at least that much more. The script
    // ends in true to return a plain value instead of the element appendChild gives back.
    ASSERT_TRUE(waitUntil([&] { return view->bodyHeight().height() >= before + 400; }))
        << view->bodyHeight().height();
    EXPECT_TRUE(view->bodyHeight().isMeasured());
    // Waited for separately, as the web view may take the new height a little after it was
    // measured.
    EXPECT_TRUE(waitUntil([&] { return view->webView()->height() >= before + 400; }));
    EXPECT_GE(view->viewHeight(), viewBefore + 400);
}
