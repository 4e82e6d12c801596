// Whether a web view is still loading, and how many are: from the load asked
// (kept while the engine waits too) until the engine says it finished or
// failed and no script asked of the page is out, or the view goes.
#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewLoading.h"

#include "support/FakeWebView.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;

namespace {

class ContentWebViewLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engines.install();
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
    }
    void TearDown() override
    {
        window.reset();
        ContentWebView::setBackendFactory({});
    }
    WebViewBackend::Hooks &hooks() { return engines.lastEngine()->hooks; }

    FakeWebViews engines;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(ContentWebViewLoading, ALoadCountsUntilTheEngineFinishesOrFails)
{
    const int before = WebViewLoading::count();
    auto *view = new ContentWebView(window.get());
    EXPECT_FALSE(WebViewLoading::isLoading(view));
    for (const bool ok : {true, false}) {
        view->load(QUrl(QStringLiteral("https://example.com/a")));
        EXPECT_TRUE(WebViewLoading::isLoading(view));
        EXPECT_EQ(WebViewLoading::count(), before + 1);
        hooks().loadStarted();
        hooks().loadFinished(ok);
        EXPECT_FALSE(WebViewLoading::isLoading(view)) << ok;
        EXPECT_EQ(WebViewLoading::count(), before);
    }
    // Content set, and a navigation the page starts by itself.
    view->setHtml(QStringLiteral("<p>a</p>"));
    EXPECT_TRUE(WebViewLoading::isLoading(view));
    hooks().loadFinished(true);
    hooks().loadStarted();
    EXPECT_TRUE(WebViewLoading::isLoading(view));
    hooks().loadFinished(true);
    EXPECT_EQ(WebViewLoading::count(), before);

    // A refused address loads nothing; a view gone while loading is no more counted.
    view->load(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(WebViewLoading::isLoading(view));
    view->load(QUrl(QStringLiteral("https://example.com/b")));
    delete view;
    EXPECT_EQ(WebViewLoading::count(), before);
}

TEST_F(ContentWebViewLoading, AWaitingViewCountsItsKeptLoad)
{
    const int before = WebViewLoading::count();
    auto *view = new ContentWebView(window.get(), ContentWebView::EngineStart::OnRequest);
    view->load(QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_TRUE(WebViewLoading::isLoading(view)) << "asked, though the engine has not started";
    window->show();
    view->startEngine();
    WAIT_FOR(view->isEngineLoaded());
    EXPECT_TRUE(WebViewLoading::isLoading(view));
    hooks().loadFinished(true);
    EXPECT_EQ(WebViewLoading::count(), before);
}

// A holder measures its body once the page loaded: the view counts until the
// measure has answered and the answer is handled (the body laid out).
TEST_F(ContentWebViewLoading, ABodyCountsUntilItsMeasureIsHandled)
{
    engines.holdAnswers = true;
    const int before = WebViewLoading::count();
    auto *view = new ContentWebView(window.get());
    bool countedWhileHandled = false;
    QObject::connect(view, &ContentWebView::loadFinished, view, [&] {
        view->runJavaScript(QStringLiteral("document.body.scrollHeight"), ContentWebView::World::App,
                            [&](const QVariant &) { countedWhileHandled = WebViewLoading::isLoading(view); });
    });
    view->setHtml(QStringLiteral("<p>a</p>"));
    hooks().loadFinished(true);
    EXPECT_TRUE(WebViewLoading::isLoading(view)) << "loaded, not measured";
    EXPECT_EQ(WebViewLoading::count(), before + 1);
    engines.answerHeld();
    EXPECT_TRUE(countedWhileHandled);
    EXPECT_FALSE(WebViewLoading::isLoading(view));
    EXPECT_EQ(WebViewLoading::count(), before);

    // A view gone with a script out is no more counted.
    view->runJavaScript(QStringLiteral("1"), ContentWebView::World::App);
    EXPECT_TRUE(WebViewLoading::isLoading(view));
    delete view;
    EXPECT_EQ(WebViewLoading::count(), before);
}
