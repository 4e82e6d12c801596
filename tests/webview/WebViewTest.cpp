// Web views: the full-screen page, the scrolling flag and text files in the
// file viewer. QtWebEngine runs here, so these tests live in their own program.
#include "modules/webview/KeravWebPage.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include "core/Globals.h"
#include "core/model/FileVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "support/FakeServer.h"
#include "support/Finger.h"
#include "support/ManualTimer.h"
#include "support/OtherHost.h"
#include "support/Wait.h"
#include "ui/web/WebViewBackend.h"
#include "ui/web/WebViewLoading.h"

#include "platform/net/NetCookie.h"
#include "platform/net/NetCookieJar.h"
#include <QChildEvent>
#include <QColor>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;

namespace {

QString pageText(ContentWebView *page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    EXPECT_TRUE(test::waitUntil([&] { return done; })) << "the page's text did not come";
    return text;
}

// The text of the tip shown over the screen, or none.
QString shownTip(QWidget *screen)
{
    const auto *tip = screen->findChild<ProgressHUD *>();
    return tip ? tip->detailsLabelText() : QString();
}

struct WebViews : ::testing::Test
{
    WebViews() { initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568)); }
    ~WebViews() override
    {
        delete navigation;
        test::drainEvents();
        resetGlobalValue();
    }

    template <typename Screen> Screen *push(Screen *screen)
    {
        navigation = new NavigationController(new ViewController);
        navigation->resize(320, 568);
        navigation->show();
        navigation->pushViewController(screen, false);
        test::drainEvents();
        return screen;
    }

    // A page 780 high in a view of 800 at the top of a holder 300 high
    // scrolling 1,200, its scroll bars shown or not: the engine's surface
    // once the page has loaded and the surface stands, else null.
    static QWidget *holdPage(ScrollView &holder, bool bars)
    {
        holder.resize(320, 300);
        holder.setContentSize(QSizeF(320, 1200));
        auto *view = new ContentWebView(holder.contentView());
        view->setGeometry(0, 100, 320, 800);
        view->setScrollBarsShown(bars);
        QSignalSpy loaded(view, &ContentWebView::loadFinished);
        view->setHtml(QStringLiteral("<p style='height:780px'>x</p>"));
        holder.show();
        if (!loaded.wait(test::kWaitCapMs))
            return nullptr;
        QWidget *engine = view->focusProxy();
        if (!engine || !test::waitUntil([engine] { return engine->focusProxy() != nullptr; }))
            return nullptr;
        test::drainEvents();
        return engine->focusProxy();
    }

    test::FakeServer server;
    NavigationController *navigation = nullptr;
};

} // namespace

TEST(WebAddresses, OnlyHttpAndHttps)
{
    struct Case
    {
        const char *url;
        bool web;
    };
    const Case cases[] = {
        {"http://example.com/a", true},
        {"https://example.com/", true},
        {"HTTPS://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"data:text/html,hi", false},
        {"http://", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContentWebView::isWebAddress(QUrl(QString::fromUtf8(c.url))), c.web) << c.url;
}

TEST(WebPagePolicy, FollowsOnlyWebLinks)
{
    struct Probe : KeravWebPage
    {
        using KeravWebPage::acceptNavigationRequest;
    } page;
    using T = QWebEnginePage::NavigationType;
    EXPECT_TRUE(
        page.acceptNavigationRequest(QUrl("https://example.com/x"), T::NavigationTypeLinkClicked, true));
    EXPECT_TRUE(page.acceptNavigationRequest(QUrl("http://example.com/x"), T::NavigationTypeRedirect, false));
    EXPECT_FALSE(
        page.acceptNavigationRequest(QUrl("file:///etc/hostname"), T::NavigationTypeLinkClicked, true));
    EXPECT_FALSE(page.acceptNavigationRequest(QUrl("kerav-test://open"), T::NavigationTypeLinkClicked, true));
    EXPECT_FALSE(page.acceptNavigationRequest(QUrl("data:text/html,x"), T::NavigationTypeLinkClicked, true));
    EXPECT_EQ(page.refusedUrls().size(), 3);
    // The one local file a viewer shows, and nothing beside it.
    page.setAllowedLocalFile(QUrl::fromLocalFile("/tmp/a.txt"));
    EXPECT_TRUE(
        page.acceptNavigationRequest(QUrl::fromLocalFile("/tmp/a.txt"), T::NavigationTypeTyped, true));
    EXPECT_FALSE(
        page.acceptNavigationRequest(QUrl::fromLocalFile("/tmp/b.txt"), T::NavigationTypeLinkClicked, true));
    // The private profile keeps nothing on disk.
    EXPECT_TRUE(KeravWebPage::profile()->isOffTheRecord());
    ContentWebView view;
    ASSERT_TRUE(view.isEngineLoaded());
    EXPECT_TRUE(view.isOffTheRecord());
}

TEST_F(WebViews, FullScreenPageLoadsWebAddressesOnly)
{
    server.on("GET", "/page",
              Reply::text(R"(<html><body>
        <a id="local" href="file:///etc/hostname">local</a>
        <a id="app" href="kerav-test://open/x">app</a>
        <a id="web" href="/next">next</a></body></html>)",
                          200, "text/html; charset=utf-8"));
    server.on("GET", "/next", Reply::text("<html><body>second page</body></html>", 200, "text/html"));
    // The app's own login cookie must not reach pages.
    NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("nsid", "secret")}, QUrl(server.baseUrl()));

    auto *screen = new FullScreenWebViewController;
    screen->setUrlFile(QUrl(server.baseUrl("page")));
    push(screen);
    ASSERT_TRUE(test::waitForSignal(screen->webView(), &ContentWebView::loadFinished));
    EXPECT_FALSE(screen->isActivityShown());
    EXPECT_TRUE(server.requestsTo("/page").first().cookies.isEmpty());

    ContentWebView *page = screen->webView();
    // Neither a local file nor another scheme is followed (nor handed to
    // the desktop's handler for that scheme). Every address the view shows
    // from here is noted as its loads start and end.
    QList<QUrl> shown;
    QObject noting;
    const auto look = [&] { shown << page->url(); };
    QObject::connect(page, &ContentWebView::loadStarted, &noting, look);
    QObject::connect(page, &ContentWebView::loadFinished, &noting, look);
    page->runJavaScript("document.getElementById('local').click();", ContentWebView::World::Page);
    page->runJavaScript("document.getElementById('app').click();", ContentWebView::World::Page);
    // The page's answer comes after both clicks have run in it.
    EXPECT_TRUE(pageText(page).contains("local"));
    EXPECT_EQ(screen->webView()->url(), QUrl(server.baseUrl("page")));

    // A web link loads in the same view, with the overlay while it loads.
    bool overlayShown = false;
    QObject::connect(screen->webView(), &ContentWebView::loadStarted,
                     [&] { overlayShown = screen->isActivityShown(); });
    page->runJavaScript("document.getElementById('web').click();", ContentWebView::World::Page);
    WAIT_FOR(screen->webView()->url() == QUrl(server.baseUrl("next")));
    WAIT_FOR(pageText(page).contains("second page"));
    EXPECT_TRUE(overlayShown);
    // The text can show before the load ends; the overlay goes with the end.
    EXPECT_TRUE(test::waitUntil([&] { return !screen->isActivityShown(); }));
    // Whatever the two clicks began ended before that load, on the web.
    for (const QUrl &url : shown)
        EXPECT_TRUE(ContentWebView::isWebAddress(url)) << url.toString().toStdString();

    // "返回" leaves the screen.
    screen->backControl()->click();
    test::drainEvents();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(WebViews, FullScreenPageRefusesALocalAddress)
{
    auto *screen = new FullScreenWebViewController;
    screen->setUrlFile(QUrl("file:///etc/hostname"));
    // The tip's time is the test's: it stays until looked at.
    QPointer<test::ManualTimer> tipTime;
    test::ManualTimer::install(&tipTime);
    push(screen);
    // The screen says it opens web addresses only, and asks its view for
    // nothing.
    WAIT_FOR(shownTip(screen) == FullScreenWebViewController::kRefusedText);
    RepeatingTimer::setFactory({});
    EXPECT_FALSE(WebViewLoading::isLoading(screen->webView()));
    EXPECT_TRUE(screen->webView()->url().isEmpty() || screen->webView()->url() == QUrl("about:blank"));
    EXPECT_TRUE(pageText(screen->webView()).isEmpty());

    // Its way back: "返回" on its veil over the page, below the host line,
    // not across it and the page's head.
    auto *back = qobject_cast<Button *>(screen->backControl());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), "返回");
    const auto *host = screen->findChild<QWidget *>("pageHost");
    ASSERT_NE(host, nullptr);
    EXPECT_GT(back->geometry().top(), host->geometry().bottom()) << "across the host line";
    EXPECT_GE(back->geometry().top(), screen->webView()->geometry().top());
}

TEST_F(WebViews, CookiesGoOnlyToTheirOwnHostAndPathAndStayWithTheirView)
{
    test::OtherHost elsewhere;
    server.on("GET", "/app/page", Reply::redirect(302, elsewhere.landing()));
    server.on("GET", "/other", Reply::text("<html><body>other</body></html>", 200, "text/html"));
    NetCookie session("JSESSIONID", "abc");
    session.setPath("/");
    NetCookie deeper("sub", "1");
    deeper.setPath("/app");
    NetCookie secret("nsid", "s=1");
    secret.setPath("/");
    secret.setHttpOnly(true);

    ContentWebView view;
    ASSERT_TRUE(view.isEngineLoaded());
    view.load(QUrl(server.baseUrl("app/page")), {session, deeper, secret});
    WAIT_FOR(elsewhere.reached());
    ASSERT_EQ(server.countOf("/app/page"), 1);
    EXPECT_EQ(server.requestsTo("/app/page").first().header("Cookie"), "sub=1; JSESSIONID=abc; nsid=s=1");
    EXPECT_EQ(elsewhere.cookieHeader(), "");

    // The view's own page keeps them for its host; another view has none.
    view.load(QUrl(server.baseUrl("other")));
    WAIT_FOR(server.countOf("/other") == 1);
    EXPECT_EQ(server.requestsTo("/other").first().header("Cookie"), "JSESSIONID=abc; nsid=s=1");
    ContentWebView plain;
    plain.load(QUrl(server.baseUrl("other")));
    WAIT_FOR(server.countOf("/other") == 2);
    EXPECT_EQ(server.requestsTo("/other").last().header("Cookie"), "");
}

// A page shows no icon anywhere: none is asked of its server, neither the
// one it names nor the host's /favicon.ico. A later page's load, answered
// after the earlier ones', shows that the engine had its chance to ask.
TEST_F(WebViews, APageAsksItsServerForNoIcon)
{
    server.on("GET", "/plain", Reply::text("<html><body>plain</body></html>", 200, "text/html"));
    server.on("GET", "/named",
              Reply::text("<html><head><link rel='icon' href='/icon.png'></head><body>named</body></html>",
                          200, "text/html"));
    server.on("GET", "/last", Reply::text("<html><body>last</body></html>", 200, "text/html"));
    ContentWebView view;
    ASSERT_TRUE(view.isEngineLoaded());
    view.resize(320, 480);
    view.show();
    for (const char *page : {"plain", "named", "last"}) {
        SCOPED_TRACE(page);
        QSignalSpy loaded(&view, &ContentWebView::loadFinished);
        view.load(QUrl(server.baseUrl(page)));
        ASSERT_TRUE(loaded.wait(test::kWaitCapMs) || !loaded.isEmpty());
        WAIT_FOR(pageText(&view).contains(QLatin1String(page)));
    }
    EXPECT_EQ(server.countOf("/favicon.ico"), 0);
    EXPECT_EQ(server.countOf("/icon.png"), 0);
}

// The engine's first drawing in a window empties the window until it paints
// again, and the first engine's start blocks it: a view made in a shown
// window turns the window over first and starts its engine only once the
// window has painted since, never with the view. A second view in that
// window starts with itself.
TEST_F(WebViews, AViewStartsItsEngineAfterItsWindowPaintedTurnedOver)
{
    // Offscreen no window goes black, and none is turned over: run with a
    // display (QT_QPA_PLATFORM=xcb under Xvfb).
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "no screen";
    QWidget window;
    window.resize(320, 568);
    new QLabel(QStringLiteral("内容"), &window);
    struct Watch : QObject
    {
        QWidget *window = nullptr;
        QWidget *view = nullptr;
        int paints = 0;
        int paintsAtTurn = -1;
        int paintsAtEngine = -1;
        bool turnedAtEngine = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget *>(watched)->window() == window)
                ++paints;
            if (watched == window && event->type() == QEvent::DynamicPropertyChange &&
                static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() ==
                    KERAV_WEB_VIEW_WINDOW_PREPARED)
                paintsAtTurn = paints;
            // The engine's widget arrives as the view's child.
            if (watched == view && event->type() == QEvent::ChildAdded && paintsAtEngine < 0 &&
                static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
                paintsAtEngine = paints;
                turnedAtEngine = window->property(KERAV_WEB_VIEW_WINDOW_PREPARED).toBool();
            }
            return false;
        }
    } watch;
    watch.window = &window;
    QCoreApplication::instance()->installEventFilter(&watch);
    window.show();
    WAIT_FOR(watch.paints > 0);
    watch.paints = 0;

    auto *view = new ContentWebView(&window);
    watch.view = view;
    view->setGeometry(0, 100, 320, 400);
    view->show();
    EXPECT_FALSE(view->isEngineLoaded()) << "not with the view";
    view->setHtml(QStringLiteral("<p>页面</p>"));
    WAIT_FOR(view->isEngineLoaded());
    WAIT_FOR(!WebViewLoading::isLoading(view));
    EXPECT_TRUE(watch.turnedAtEngine);
    EXPECT_GE(watch.paintsAtTurn, 0);
    EXPECT_GT(watch.paintsAtEngine, watch.paintsAtTurn) << "the window painted between";
    EXPECT_TRUE(pageText(view).contains(QStringLiteral("页面"))) << "what was asked before came after";

    ContentWebView second(&window);
    EXPECT_TRUE(second.isEngineLoaded());
    QCoreApplication::instance()->removeEventFilter(&watch);
}

TEST_F(WebViews, OnlyWebAddressesAndTheAllowedFileLoad)
{
    ContentWebView view;
    ASSERT_TRUE(view.isEngineLoaded());
    QSignalSpy refused(&view, &ContentWebView::navigationRefused);
    QSignalSpy started(&view, &ContentWebView::loadStarted);
    const QUrl script("javascript:document.title='ran'");
    view.load(script);
    view.load(QUrl("file:///etc/hostname"), {NetCookie("a", "1")});
    view.load(QUrl("data:text/html,x"));
    // Refused before the engine: nothing loads, and the engine refused none.
    EXPECT_FALSE(WebViewLoading::isLoading(&view));
    WAIT_FOR(refused.size() == 3);
    EXPECT_EQ(refused[0][0].toUrl(), script);
    EXPECT_TRUE(view.refusedUrls().isEmpty());
    EXPECT_EQ(started.size(), 0);
    EXPECT_TRUE(view.url().isEmpty() || view.url() == QUrl("about:blank"));
}

// A press let go on the page where it stays is a tap, at its place, even
// right after a drag; a drag is none, whether the page or its holder takes
// it.
TEST_F(WebViews, APressThatStaysIsATapAndADragIsNone)
{
    for (const bool bars : {false, true}) {
        SCOPED_TRACE(bars ? "the page's own drag" : "the holder's drag");
        ScrollView holder;
        QWidget *page = holdPage(holder, bars);
        ASSERT_TRUE(page) << "the page did not load";
        QSignalSpy tapped(holder.findChild<ContentWebView *>(), &ContentWebView::tapped);

        test::dragFinger(page, {{0, -10}, {0, -40}, {0, -40}});
        test::drainEvents();
        EXPECT_EQ(tapped.count(), 0);
        test::dragFinger(page, {{1, 1}});
        test::drainEvents();
        ASSERT_EQ(tapped.count(), 1);
        EXPECT_EQ(tapped.first().first().toPointF(), QPointF(page->rect().center() + QPoint(1, 1)));
    }
}

// A page at full height in a scrolling holder leaves the wheel and the
// finger to the holder; one with its own scroll bars keeps them. The finger
// is judged by the drag arbiter, which the wheel never meets.
TEST_F(WebViews, TheWheelAndTheFingerOverAPageAtFullHeightScrollTheHolder)
{
    const struct
    {
        const char *name;
        std::function<void(QWidget *page)> scroll;
    } ways[] = {
        {"the wheel", [](QWidget *page) { test::turnWheel(page, 2, QPointF(100, 50)); }},
        {"the finger",
         [](QWidget *page) {
             test::dragFinger(page, {{0, -10}, {0, -40}, {0, -40}});
         }},
    };
    for (const auto &way : ways) {
        for (const bool bars : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (bars ? ", with scroll bars" : ", at full height"));
            ScrollView holder;
            QWidget *page = holdPage(holder, bars);
            ASSERT_TRUE(page) << "the page did not load";
            way.scroll(page);
            test::drainEvents();
            if (bars)
                EXPECT_EQ(holder.contentOffset().y(), 0) << "the page's own scrolling keeps it";
            else
                EXPECT_GT(holder.contentOffset().y(), 0);
        }
    }
}

// A page taller than its view shows no desktop scroll bar, as on a phone:
// it keeps its whole width. A holder that asks for them gets them.
TEST_F(WebViews, APageShowsNoDesktopScrollBarUnlessAsked)
{
    struct Case
    {
        const char *name;
        bool ask, shown;
    } cases[] = {{"as made", false, false}, {"asked for", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContentWebView view;
        view.resize(320, 300);
        if (c.ask)
            view.setScrollBarsShown(true);
        QSignalSpy loaded(&view, &ContentWebView::loadFinished);
        view.setHtml(QStringLiteral("<body style='margin:0'><p style='height:2000px'>x</p></body>"));
        view.show();
        ASSERT_TRUE(loaded.wait(test::kWaitCapMs));
        QVariant bar;
        bool done = false;
        view.runJavaScript(QStringLiteral("window.innerWidth - document.documentElement.clientWidth"),
                           ContentWebView::World::Page, [&](const QVariant &value) {
                               bar = value;
                               done = true;
                           });
        ASSERT_TRUE(test::waitUntil([&] { return done; }, 10000));
        EXPECT_EQ(bar.toInt() > 0, c.shown) << "scroll bar width " << bar.toInt();
    }
}

// At night the page's ground and its text take the skin's colours; text the
// page made dark for its white does too, while light text and text on a
// ground of its own (a coloured button) keep their colours.
TEST_F(WebViews, AtNightDarkTextTakesTheSkinsTextColour)
{
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    const QColor skinText = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    const auto css = [](const QColor &c) {
        return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    ContentWebView view;
    view.resize(320, 400);
    QSignalSpy loaded(&view, &ContentWebView::loadFinished);
    view.setHtml(QStringLiteral("<body style='background:#fff;color:#333'>"
                                "<h1 id='heading' style='color:#1f6f5c'>员工手册</h1>"
                                "<p id='plain'>正文<a id='link' href='#'>链接</a><span id='light' "
                                "style='color:#ffcc00'>提示</span></p>"
                                "<a id='button' style='background:#1f6f5c;color:#fff'><span id='label' "
                                "style='color:#222'>关闭</span></a>"
                                "</body>"));
    view.show();
    ASSERT_TRUE(loaded.wait(test::kWaitCapMs));
    view.followNightSkin();
    ASSERT_TRUE(test::waitUntil([&] { return !WebViewLoading::isLoading(&view); }, 10000));
    QVariant answer;
    bool done = false;
    view.runJavaScript(
        QStringLiteral("JSON.stringify(Object.fromEntries(Array.from("
                       "document.querySelectorAll('[id]'), e => [e.id, getComputedStyle(e).color])))"),
        ContentWebView::World::Page, [&](const QVariant &value) {
            answer = value;
            done = true;
        });
    ASSERT_TRUE(test::waitUntil([&] { return done; }, 10000));
    const QJsonObject colours = QJsonDocument::fromJson(answer.toString().toUtf8()).object();
    struct Case
    {
        const char *id;
        QString colour;
    } cases[] = {
        {"heading", css(skinText)}, {"plain", css(skinText)},
        {"link", css(skinText)},    {"light", css(QColor(0xff, 0xcc, 0x00))},
        {"button", css(Qt::white)}, {"label", css(QColor(0x22, 0x22, 0x22))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colours.value(QLatin1String(c.id)).toString(), c.colour) << c.id;
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(WebViews, AScriptAnswerAfterTheViewIsGoneIsDropped)
{
    // The engine answers pending scripts while it is destroyed; the holder,
    // half destroyed by then, must not hear of them.
    auto *view = new ContentWebView;
    QSignalSpy loaded(view, &ContentWebView::loadFinished);
    view->setHtml(QStringLiteral("<p>x</p>"));
    ASSERT_TRUE(loaded.wait(test::kWaitCapMs));
    bool answered = false;
    view->runJavaScript(QStringLiteral("1 + 1"), ContentWebView::World::App,
                        [&answered](const QVariant &) { answered = true; });
    delete view;
    test::drainEvents();
    EXPECT_FALSE(answered);
}

TEST_F(WebViews, FileViewerShowsTextInItsEncoding)
{
    QStringEncoder gbk("gbk");
    const QByteArray body = gbk.encode(QStringLiteral("会议纪要：第三季度销售目标"));
    server.on("GET", "/files/notes.txt", Reply::text(body, 200, "application/octet-stream"));
    auto file = std::make_shared<FileVo>();
    file->strName = QStringLiteral("纪要.txt");
    file->strFileURL = server.baseUrl("files/notes.txt");
    file->lFileSize = quint64(body.size());
    auto *viewer = new FileBrowserViewController;
    viewer->setM_fileVo(file);
    push(viewer);
    viewer->downloadAction(FileBrowserViewController::kTagDownload);
    WAIT_FOR(viewer->webView() != nullptr);
    EXPECT_EQ(viewer->shownKind(), FileBrowserViewController::ContentKind::Text);
    EXPECT_EQ(viewer->shownTextEncoding(), QStringLiteral("GB18030"));
    WAIT_FOR(pageText(viewer->webView()).contains(QStringLiteral("第三季度销售目标")));
}

// The app's own start of the engine, tried in a child process of this
// program without the settings the tests give themselves: Chromium and Qt
// end the whole process when the engine cannot start, so only a child shows
// whether the app would have survived.
TEST(AppWebEngine, ChildOpensAPage)
{
    const QByteArray expect = qgetenv("KERAV_TEST_APP_WEB_ENGINE");
    if (expect.isEmpty())
        GTEST_SKIP() << "run by AppWebEngine.StartsAsRootAndSurvivesAMissingEngine";
    auto *view = new ContentWebView;
    view->resize(320, 200);
    view->show();
    QSignalSpy loaded(view, &ContentWebView::loadFinished);
    view->setHtml(QStringLiteral("<p>x</p>"));
    ASSERT_TRUE(loaded.wait(test::kWaitCapMs));
    EXPECT_EQ(loaded.first().first().toBool(), expect == "loads");
    delete view;
    test::drainEvents();
}

namespace {

struct ChildRun
{
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs the child case with the app's environment: no sandbox setting, and
// the engine's helper looked for where `helper` says, when given.
ChildRun runChild(const char *expect, const char *helper = nullptr)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    // Only the sandbox is the app's business; the test machine has no GPU.
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("KERAV_TEST_APP_WEB_ENGINE"), QString::fromLatin1(expect));
    if (helper)
        environment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), QString::fromLatin1(helper));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AppWebEngine.ChildOpensAPage")});
    ChildRun run;
    if (!child.waitForStarted(test::kWaitCapMs))
        return run;
    EXPECT_TRUE(test::waitUntil([&] { return child.state() == QProcess::NotRunning; }))
        << "the child still runs";
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(child.readAllStandardError());
    run.crashed = child.exitStatus() != QProcess::NormalExit;
    run.exitCode = child.exitCode();
    return run;
}

} // namespace

TEST(AppWebEngine, AsRootAPageOpensWithoutTheSandbox)
{
    if (getuid() != 0 && geteuid() != 0)
        GTEST_SKIP() << "only root meets the sandbox's refusal";
    const ChildRun run = runChild("loads");
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.out.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("without the web engine's sandbox")), 1) << "logged once";
}

TEST(AppWebEngine, WithoutTheEnginesHelperPagesFailAndTheAppStays)
{
    const ChildRun run = runChild("fails", "/nonexistent/QtWebEngineProcess");
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.out.toStdString();
}
