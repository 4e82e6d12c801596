#pragma once

#include "ui/web/WebViewBackend.h"

#include "platform/ui/DragArbiter.h"

#include "platform/net/NetCookie.h"
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kerav {

class NetCookieJar;

// The app's web view. The web engine comes from the web view module, loaded
// with the first view; without it the view stays empty and every load
// finishes as failed.
//
// The first engine of a run can take seconds to start and blocks the window
// while it does. A view made with EngineStart::OnRequest starts its engine
// only when its holder asks, once its window has painted; what the holder
// asks of the view before then is kept and done in order once it runs. A
// view made with EngineStart::Now in a window not yet turned over to the
// engine's way of drawing starts so on its own, on the next turn.
//
// A press let go on the page without a drag is a tap (tapped); a drag never
// is: the page's own when it takes drags, else its holder's (DragArbiter).
class ContentWebView : public QWidget, public TakesDrags
{
    Q_OBJECT
public:
    enum class World {
        Page, // the page's own scripts' world
        App,  // the app's isolated world, which runs with page scripts off
    };

    enum class EngineStart {
        Now,       // with the view, or on the next turn in a window to turn over
        OnRequest, // at startEngine()
    };

    explicit ContentWebView(QWidget *parent = nullptr, EngineStart start = EngineStart::Now);
    ~ContentWebView() override;

    // Whether the address is one the app opens in a web view.
    static bool isWebAddress(const QUrl &url);

    bool isEngineLoaded() const { return m_backend != nullptr; }
    // Whether the view still waits for startEngine() or for the paint after it.
    bool isEngineWaiting() const { return m_waiting; }
    // Starts the engine of an OnRequest view on the turn of the event loop
    // after its window next paints, so that what the window shows now is
    // on the screen before the engine blocks it. Once; nothing for a view
    // whose engine started.
    void startEngine();

    // Makes the engine's side of each view from now on instead of the web
    // view module (tests); an empty one goes back to the module.
    using BackendFactory =
        std::function<WebViewBackend *(QWidget *parent, const WebViewBackend::Hooks &hooks)>;
    static void setBackendFactory(BackendFactory factory);

    // Loads a web address, or the local file allowed; any other address is
    // refused, told (navigationRefused) and said to the user in a tip
    // (kRefusedText) over the view's screen. The screens leave it to this.
    void load(const QUrl &url);
    static inline const QString kRefusedText = QStringLiteral("只能打开http或https网址");
    // Loads a web address with cookies in a cookie store of the view's own:
    // each cookie goes only to its own host and path, never to a host the
    // page moves on to.
    void load(const QUrl &url, const QList<NetCookie> &cookies);
    // The jar's cookies a page at that address may get: those of its host,
    // path and scheme; none for anything but a web address, nor for an
    // address of the app's own calls (ServerURL::isCallAddress).
    static QList<NetCookie> cookiesFor(const QUrl &url, const NetCookieJar *jar);
    void setHtml(const QString &html, const QUrl &baseUrl = QUrl());
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl = QUrl());
    void stop();
    QUrl url() const;

    void setPageBackgroundColor(const QColor &color);
    void setScrollBarsShown(bool shown);

    // The result reaches `done` on the main thread, never after the view is gone.
    void runJavaScript(const QString &script, World world,
                       const std::function<void(const QVariant &)> &done = nullptr);
    void toPlainText(const std::function<void(const QString &)> &done);
    // At night a loaded page's own white gives way to the skin's page and
    // text colours, and text too dark for the skin's page (under 4.5:1)
    // takes the skin's text colour unless it sits on a background of its
    // own; by day the page keeps its own. Called once it loaded. A page shown
    // inside a surface of the skin (a message's card) names that surface's
    // skin key for its ground.
    void followNightSkin(const QString &groundKey = QStringLiteral("Page_BK_Color"));

    // Lets the page show this local file (and nothing else local). A load
    // of anything but a web address or this file is refused.
    void setAllowedLocalFile(const QUrl &url);
    // Shows only the content the app sets: page scripts are off, nothing but
    // that first load is followed, and a clicked link comes out through
    // linkClicked instead of loading.
    void setContentOnly(bool contentOnly);
    // How a navigation began (the engine's own order).
    enum class Navigation { LinkClicked, Typed, FormSubmitted, BackForward, Reload, Other, Redirect };
    // Asked first about every navigation of the page itself; false keeps
    // the page where it is. Set before the first load.
    using NavigationFilter = std::function<bool(const QUrl &url, Navigation type)>;
    void setNavigationFilter(NavigationFilter filter) { m_filter = std::move(filter); }
    bool canGoBack() const;
    void goBack();

    // Addresses refused so far, newest last.
    QList<QUrl> refusedUrls() const;
    // Whether pages keep nothing on disk.
    bool isOffTheRecord() const;

    // A page with scroll bars scrolls itself under a drag; one lying at
    // full height in a scrolling holder lets the holder have it.
    bool takesDrags() const override { return m_scrollBarsShown; }

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void contentsSizeChanged(const QSizeF &size);
    void linkClicked(const QUrl &url);
    void navigationRefused(const QUrl &url);
    // A press and release without a drag, in the view's coordinates.
    void tapped(const QPointF &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createEngine();
    // Keeps a call for the engine while it waits; false once it runs.
    bool keepUntilStarted(std::function<void()> call);
    void watchFocusProxy();
    void failLoad();
    // Whether load() takes the address; a refused one is told and dropped.
    bool mayLoad(const QUrl &url);

    // Cleared first when the view goes, so the engine's late calls are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    WebViewBackend *m_backend = nullptr;
    bool m_waiting = false;
    bool m_startAsked = false;
    std::vector<std::function<void()>> m_kept;
    QUrl m_keptUrl;
    QPointer<QWidget> m_engine;
    QPointer<QWidget> m_watched;
    NavigationFilter m_filter;
    QUrl m_localFile;
    bool m_scrollBarsShown = true;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
};

} // namespace kerav
