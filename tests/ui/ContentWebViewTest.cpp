// A web view whose engine starts on request: nothing reaches the engine
// before its window has painted, and what was asked before arrives in order.
#include "ui/web/ContentWebView.h"

#include "core/skin/SkinManage.h"
#include "support/FakeWebView.h"
#include "support/Wait.h"
#include "ui/web/WebViewLoading.h"

#include <QEvent>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Writes "painted" into the log at each paint of the widget it watches.
class PaintLog : public QObject
{
public:
    // The watched widget is the parent and deletes the watcher with itself, so callers can drop
    // the pointer. The log is held by reference and has to outlive the widget.
    PaintLog(QWidget *widget, QStringList &log) : QObject(widget), m_log(log)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paints in a row make one entry, so the window and the view painting one after the other
        // still read as a single "painted". On an empty log value(-1) gives an empty string, which
        // needs no check of its own.
        if (event->type() == QEvent::Paint && m_log.value(m_log.size() - 1) != QLatin1String("painted"))
            m_log << QStringLiteral("painted");
        // The event is only observed; returning true would keep the widget from painting.
        return false;
    }

private:
    QStringList &m_log;
};

class ContentWebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake engines must be in place before a view is made, since a view gets its engine
        // from the installed factory.
        engines.install();
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
    }
    void TearDown() override
    {
        // The views go with their window while the fake engines are still alive. The factory is
        // cleared afterwards, so no later test can reach fakes that end with this fixture.
        window.reset();
        ContentWebView::setBackendFactory({});
    }

    FakeWebViews engines;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(ContentWebViewTest, AWaitingViewStartsAfterItsWindowPaintedAndReplaysItsCallsInOrder)
{
    auto *view = new ContentWebView(window.get(), ContentWebView::EngineStart::OnRequest);
    view->setGeometry(0, 0, 200, 100);
    // Prepared answers: the script "1+1" yields 2 and the page's text is "a", so the callbacks
    // below can be told apart from ones that never ran.
    engines.answers.insert(QStringLiteral("1+1"), 2);
    engines.text = QStringLiteral("a");
    QVariantList answers;
    QString text;
    view->setContentOnly(true);
    view->setScrollBarsShown(false);
    view->setHtml(QStringLiteral("<p>a</p>"));
    view->runJavaScript(QStringLiteral("1+1"), ContentWebView::World::App,
                        [&](const QVariant &value) { answers << value; });
    view->load(QUrl(QStringLiteral("https://example.com/a")));
    view->toPlainText([&](const QString &value) { text = value; });
    // A refused address is told at once and never reaches the engine.
    QSignalSpy refused(view, &ContentWebView::navigationRefused);
    view->load(QUrl(QStringLiteral("javascript:alert(1)")));
    // The refused address does not replace the one accepted before it.
    EXPECT_EQ(view->url(), QUrl(QStringLiteral("https://example.com/a")));

    window->show();
    // Gives a start that nobody asked for the chance to show itself in the log.
    drainEvents();
    // The signal may already have come while events were drained, and wait() only sees a new one,
    // so the count is looked at first.
    EXPECT_TRUE(refused.count() == 1 || refused.wait());
    EXPECT_TRUE(engines.log.isEmpty()) << "nothing starts before it is asked";
    EXPECT_TRUE(answers.isEmpty());

    // Attached after the first paints were drained, so the "painted" in the log can only come from
    // a paint around the start.
    new PaintLog(window.get(), engines.log);
    new PaintLog(view, engines.log);
    view->startEngine();
    // startEngine returns before any engine is made; the rest happens from the event loop.
    EXPECT_TRUE(engines.log.isEmpty()) << "the window paints first";
    WAIT_FOR(view->isEngineLoaded());
    // The engine is made after the paint and then gets the kept calls in the order they were made.
    // The refused address has no entry.
    EXPECT_EQ(engines.log, (QStringList{
                               QStringLiteral("painted"),
                               QStringLiteral("made"),
                               QStringLiteral("content only 1"),
                               QStringLiteral("scroll bars 0"),
                               QStringLiteral("content text/html;charset=UTF-8 <p>a</p>"),
                               QStringLiteral("script app 1+1"),
                               QStringLiteral("load https://example.com/a"),
                               QStringLiteral("text"),
                           }));
    // The callbacks given while the view was waiting are answered too, once each.
    EXPECT_EQ(answers, QVariantList{2});
    EXPECT_EQ(text, QStringLiteral("a"));
    EXPECT_FALSE(view->isEngineWaiting());

    // Once running, calls go straight through, and a second start does nothing.
    engines.log.clear();
    view->startEngine();
    view->stop();
    drainEvents();
    // Draining events can add "painted" entries, so only engine creations and stops are compared.
    EXPECT_EQ(engines.log.filter(QRegularExpression(QStringLiteral("^(made|stop)$"))),
              QStringList{QStringLiteral("stop")});
}

TEST_F(ContentWebViewTest, AWaitingViewStartsSoonWithoutAPaintAndNeverOnceGone)
{
    // Its window hidden: nothing paints, the engine starts all the same.
    auto *hidden = new ContentWebView(window.get(), ContentWebView::EngineStart::OnRequest);
    hidden->setHtml(QStringLiteral("x"));
    // The window is never shown in this test, so a start that waited for a paint alone would never
    // come.
    hidden->startEngine();
    WAIT_FOR(hidden->isEngineLoaded());
    EXPECT_EQ(engines.log,
              (QStringList{QStringLiteral("made"), QStringLiteral("content text/html;charset=UTF-8 x")}));

    // Gone before it started: no engine, and its script's answer never comes.
    engines.log.clear();
    auto *gone = new ContentWebView(window.get(), ContentWebView::EngineStart::OnRequest);
    bool answered = false;
    gone->runJavaScript(QStringLiteral("1"), ContentWebView::World::Page,
                        [&](const QVariant &) { answered = true; });
    gone->startEngine();
    // Deleted between the request and the start, when the start is still pending.
    delete gone;
    // A yardstick: once this engine runs, the deleted view's start would have had its turn as
    // well. Its engine would show as a second "made", its script as an entry of its own.
    auto *later = new ContentWebView(window.get(), ContentWebView::EngineStart::OnRequest);
    later->startEngine();
    WAIT_FOR(later->isEngineLoaded());
    EXPECT_EQ(engines.log, QStringList{QStringLiteral("made")});
    EXPECT_FALSE(answered);
}

// A loaded page keeps its own colours by day and takes the skin's at night;
// it counts as loading until it wears them.
TEST_F(ContentWebViewTest, APageFollowsTheNightSkinOnly)
{
    // Script answers stay back until answerHeld, which makes the time between asking and answering
    // visible.
    engines.holdAnswers = true;
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        SkinManage::setCurrentSkin(skin);
        auto *view = new ContentWebView(window.get());
        // This view starts its engine without a request, so what its creation logged is dropped
        // before the call under test.
        engines.log.clear();
        view->followNightSkin();
        const QStringList scripts = engines.log.filter(QStringLiteral("script app"));
        if (skin == SkinManage::kDaySkin) {
            // By day the page is left alone: no script goes out and nothing is counted as loading.
            EXPECT_TRUE(scripts.isEmpty());
            EXPECT_FALSE(WebViewLoading::isLoading(view));
        } else {
            // Fatal on failure, because first() is used next.
            ASSERT_EQ(scripts.size(), 1);
            // The colour comes from the skin in use, and "!important" lets it win over the page's
            // own ordinary rules.
            EXPECT_TRUE(scripts.first().contains(
                SkinManage::colorNamed(QStringLiteral("Page_BK_Color")).name() + " !important"));
            EXPECT_TRUE(WebViewLoading::isLoading(view)) << "the night look is still on its way";
            engines.answerHeld();
            EXPECT_FALSE(WebViewLoading::isLoading(view));
        }
        delete view;
    }
    // The skin outlives the test, so later tests get the day skin back.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}
