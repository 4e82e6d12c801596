#include "ui/web/ContentWebView.h"

#include "core/skin/SkinManage.h"
#include "platform/LoadableModule.h"
#include "platform/ResetRegistry.h"
#include "platform/ui/AfterWindowPaint.h"
#include "platform/ui/DragArbiter.h"
#include "platform/ui/Views.h"
#include "ui/Log.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/web/WebEngineSetup.h"
#include "ui/web/WebViewBackend.h"
#include "ui/web/WebViewLoading.h"

#include "net/ServerURL.h"
#include "platform/net/NetCookieJar.h"
#include <QChildEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace kerav {

namespace {

QSet<const ContentWebView *> &loadingViews()
{
    static QSet<const ContentWebView *> views;
    return views;
}

// Scripts asked of each view and not answered yet.
QHash<const ContentWebView *, int> &scriptsOut()
{
    static QHash<const ContentWebView *, int> views;
    return views;
}

void scriptAnswered(const ContentWebView *view)
{
    auto it = scriptsOut().find(view);
    if (it != scriptsOut().end() && --it.value() <= 0)
        scriptsOut().erase(it);
}

void setLoading(const ContentWebView *view, bool loading)
{
    if (loading)
        loadingViews().insert(view);
    else
        loadingViews().remove(view);
}

ContentWebView::BackendFactory &backendFactory()
{
    static ContentWebView::BackendFactory instance;
    return instance;
}

const ResetRegistry::Entry backendFactoryReset("ContentWebView backend factory",
                                               [] { backendFactory() = {}; });

// A function of the web view module, loaded with the web engine unless the
// engine could not start without ending the process.
template <typename Function> Function *engineFunction(const char *symbol)
{
    WebEngineSetup::prepareEnvironment();
    if (!WebEngineSetup::canStart())
        return nullptr;
    WebEngineSetup::shareGraphicsContext();
    return LoadableModule::function<Function>(QStringLiteral("kerav_webview"), symbol);
}

WebViewBackend *makeBackend(QWidget *parent, const WebViewBackend::Hooks &hooks)
{
    if (backendFactory())
        return backendFactory()(parent, hooks);
    // The web engine and its libraries load with the first view.
    static auto *const create = engineFunction<KeravWebViewCreate>(KERAV_WEB_VIEW_CREATE);
    return create ? create(parent, hooks) : nullptr;
}

// Whether the window was changed to compose the engine's drawing (and has
// to paint again); never with a factory of the tests or without the engine.
bool prepareWindow(QWidget *window)
{
    if (backendFactory())
        return false;
    static auto *const prepare = engineFunction<KeravWebViewPrepareWindow>(KERAV_WEB_VIEW_PREPARE_WINDOW);
    return prepare && prepare(window);
}

// Whether windows show on a screen: on the offscreen platform none goes
// black, and a page in a window turned over there follows no clicked link.
bool hasScreen()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// How long the engine's start waits for the window to paint: a window that
// does not paint soon (hidden, or the view out of sight) does not hold it
// back for long.
constexpr PaintWait kEnginePaintWait{250};
// How long it waits for the window, made anew, to be on the screen again.
constexpr PaintWait kEngineShowWait{1000};

} // namespace

bool WebViewLoading::isLoading(const ContentWebView *view)
{
    return loadingViews().contains(view) || scriptsOut().contains(view);
}

int WebViewLoading::count()
{
    int busy = int(loadingViews().size());
    for (auto it = scriptsOut().cbegin(); it != scriptsOut().cend(); ++it)
        if (!loadingViews().contains(it.key()))
            ++busy;
    return busy;
}

bool ContentWebView::isWebAddress(const QUrl &url)
{
    return WebViewBackend::isWebAddress(url);
}

ContentWebView::ContentWebView(QWidget *parent, EngineStart start) : QWidget(parent)
{
    if (start == EngineStart::OnRequest) {
        m_waiting = true;
    } else if (!backendFactory() && parent && hasScreen() &&
               !parent->window()->property(KERAV_WEB_VIEW_WINDOW_PREPARED).toBool()) {
        // The engine's first drawing in a window empties it until it paints
        // again, and the first engine's start blocks it for seconds: started
        // now, the window would stay black through both. Its window is turned
        // over first, on the next turn once the view is in it.
        m_waiting = true;
        QTimer::singleShot(0, this, [this] { startEngine(); });
    } else {
        createEngine();
    }
}

void ContentWebView::setBackendFactory(BackendFactory factory)
{
    backendFactory() = std::move(factory);
}

void ContentWebView::startEngine()
{
    if (!m_waiting || m_startAsked)
        return;
    m_startAsked = true;
    // The window's change to the engine's way of drawing empties it until it
    // paints again, so that comes first, and the engine's long start after
    // the window has painted: what it shows stays on the screen meanwhile.
    update();
    afterWindowPaints(
        this,
        [this] {
            if (!prepareWindow(window())) {
                createEngine();
                return;
            }
            update();
            afterWindowShowsAgain(
                this, [this] { createEngine(); }, kEngineShowWait);
        },
        kEnginePaintWait);
}

bool ContentWebView::keepUntilStarted(std::function<void()> call)
{
    if (!m_waiting)
        return false;
    m_kept.push_back(std::move(call));
    return true;
}

void ContentWebView::createEngine()
{
    m_waiting = false;
    // Every call from the engine checks that this view is still whole.
    const std::weak_ptr<bool> alive = m_alive;
    auto live = [alive] { return !alive.expired(); };
    WebViewBackend::Hooks hooks;
    hooks.loadStarted = [this, live] {
        if (!live())
            return;
        setLoading(this, true);
        emit loadStarted();
    };
    hooks.loadFinished = [this, live](bool ok) {
        if (!live())
            return;
        setLoading(this, false);
        emit loadFinished(ok);
    };
    hooks.contentsSizeChanged = [this, live](const QSizeF &size) {
        if (live())
            emit contentsSizeChanged(size);
    };
    hooks.linkClicked = [this, live](const QUrl &url) {
        if (live())
            emit linkClicked(url);
    };
    hooks.navigationRefused = [this, live](const QUrl &url) {
        qCInfo(lcUi) << "web page: refused a link of scheme" << url.scheme();
        if (live())
            emit navigationRefused(url);
    };
    hooks.navigationRequested = [this, live](const QUrl &url, int type) {
        return !live() || !m_filter || m_filter(url, Navigation(type));
    };
    hooks.sessionRefused = [](const QUrl &url) { return ServerURL::isCallAddress(url); };
    m_backend = makeBackend(this, hooks);
    if (m_backend) {
        m_engine = m_backend->widget();
        m_engine->setGeometry(rect());
        // A child made after its parent was shown stays hidden until shown.
        m_engine->show();
        setFocusProxy(m_engine);
        // The engine's render widget arrives as its child after the first load.
        m_engine->installEventFilter(this);
        watchFocusProxy();
    }
    // What was asked while the engine waited, in the order it was asked.
    const auto kept = std::exchange(m_kept, {});
    for (const auto &call : kept)
        call();
}

bool ContentWebView::canGoBack() const
{
    return m_backend && m_backend->canGoBack();
}

void ContentWebView::goBack()
{
    if (keepUntilStarted([this] { goBack(); }))
        return;
    if (m_backend)
        m_backend->goBack();
}

ContentWebView::~ContentWebView()
{
    setLoading(this, false);
    scriptsOut().remove(this);
    m_alive.reset();
    // The engine answers pending scripts as it goes; those answers are dropped.
    delete m_engine.data();
}

void ContentWebView::failLoad()
{
    qCWarning(lcUi) << "web view: no web engine";
    QTimer::singleShot(0, this, [this] {
        emit loadStarted();
        setLoading(this, false);
        emit loadFinished(false);
    });
}

bool ContentWebView::mayLoad(const QUrl &url)
{
    // A "javascript:" address would run in the page, a file the page did
    // not allow would be read.
    if (isWebAddress(url) || (url.isLocalFile() && url.adjusted(QUrl::RemoveFragment) == m_localFile))
        return true;
    qCInfo(lcUi) << "web page: refused to load an address of scheme" << url.scheme();
    QTimer::singleShot(0, this, [this, url] {
        Common::bubbleTip(kRefusedText, parentWidget() ? parentWidget() : this);
        emit navigationRefused(url);
    });
    return false;
}

void ContentWebView::load(const QUrl &url)
{
    if (!mayLoad(url))
        return;
    setLoading(this, true);
    if (keepUntilStarted([this, url] { load(url); })) {
        m_keptUrl = url;
        return;
    }
    if (m_backend)
        m_backend->load(url);
    else
        failLoad();
}

void ContentWebView::load(const QUrl &url, const QList<NetCookie> &cookies)
{
    if (!mayLoad(url))
        return;
    setLoading(this, true);
    if (keepUntilStarted([this, url, cookies] { load(url, cookies); })) {
        m_keptUrl = url;
        return;
    }
    if (m_backend)
        m_backend->load(url, cookies);
    else
        failLoad();
}

QList<NetCookie> ContentWebView::cookiesFor(const QUrl &url, const NetCookieJar *jar)
{
    // The session goes with the app's own calls alone: an address of one,
    // given as a page, gets none of it.
    if (!jar || !isWebAddress(url) || ServerURL::isCallAddress(url))
        return {};
    return jar->cookiesForUrl(url);
}

void ContentWebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    setContent(html.toUtf8(), QStringLiteral("text/html;charset=UTF-8"), baseUrl);
}

void ContentWebView::setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl)
{
    setLoading(this, true);
    if (keepUntilStarted([this, data, mimeType, baseUrl] { setContent(data, mimeType, baseUrl); })) {
        m_keptUrl = QUrl();
        return;
    }
    if (m_backend)
        m_backend->setContent(data, mimeType, baseUrl);
    else
        failLoad();
}

void ContentWebView::stop()
{
    if (keepUntilStarted([this] { stop(); }))
        return;
    if (m_backend)
        m_backend->stop();
}

QUrl ContentWebView::url() const
{
    if (m_waiting)
        return m_keptUrl;
    return m_backend ? m_backend->url() : QUrl();
}

void ContentWebView::setPageBackgroundColor(const QColor &color)
{
    if (keepUntilStarted([this, color] { setPageBackgroundColor(color); }))
        return;
    if (m_backend)
        m_backend->setBackgroundColor(color);
}

void ContentWebView::setScrollBarsShown(bool shown)
{
    m_scrollBarsShown = shown;
    if (keepUntilStarted([this, shown] { setScrollBarsShown(shown); }))
        return;
    if (m_backend)
        m_backend->setScrollBarsShown(shown);
}

void ContentWebView::followNightSkin(const QString &groundKey)
{
    if (SkinManage::getCurrentSkin() != SkinManage::kNightSkin)
        return;
    // Still loading until the page wears the night look.
    setLoading(this, true);
    const QColor page = SkinManage::colorNamed(groundKey);
    const QColor text = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    // Text the page made dark for its white (a heading's colour, a link's)
    // takes the skin's text colour too, unless it sits on a background of
    // its own (a coloured button keeps its look).
    runJavaScript(
        QStringLiteral(
            "(function(){var fg='%2';var s=document.createElement('style');"
            "s.textContent='html,body{background:%1 !important;color:%2 !important}';"
            "(document.head||document.documentElement).appendChild(s);if(!document.body)return;"
            "function parts(c){var m=c.match(/[0-9.]+/g);return m?m.map(Number):[0,0,0];}"
            "function lum(c){var v=parts(c),w=[0.2126,0.7152,0.0722],l=0;for(var i=0;i<3;i++){"
            "var x=v[i]/255;l+=w[i]*(x<=0.04045?x/12.92:Math.pow((x+0.055)/1.055,2.4));}return l;}"
            "function own(e){for(;e&&e!==document.body;e=e.parentElement){var v=parts("
            "getComputedStyle(e).backgroundColor);if(v.length<4||v[3]>0)return true;}return false;}"
            "var page=lum('%3'),all=document.body.querySelectorAll('*');"
            "for(var i=0;i<all.length;i++){var e=all[i],l=lum(getComputedStyle(e).color);"
            "if((Math.max(l,page)+0.05)/(Math.min(l,page)+0.05)<4.5&&!own(e))"
            "e.style.setProperty('color',fg,'important');}})();")
            .arg(page.name(), text.name(),
                 QStringLiteral("rgb(%1,%2,%3)").arg(page.red()).arg(page.green()).arg(page.blue())),
        World::App, [this](const QVariant &) { setLoading(this, false); });
}

void ContentWebView::runJavaScript(const QString &script, World world,
                                   const std::function<void(const QVariant &)> &done)
{
    if (keepUntilStarted([this, script, world, done] { runJavaScript(script, world, done); }))
        return;
    if (!m_backend) {
        if (done)
            QTimer::singleShot(0, this, [done] { done(QVariant()); });
        return;
    }
    // Out until answered, and while its answer is handled (a body measured
    // and laid out).
    ++scriptsOut()[this];
    const std::weak_ptr<bool> alive = m_alive;
    auto guardedDone = [this, alive, done](const QVariant &value) {
        if (alive.expired())
            return;
        if (done)
            done(value);
        if (!alive.expired())
            scriptAnswered(this);
    };
    m_backend->runJavaScript(script, world == World::App, guardedDone);
}

void ContentWebView::toPlainText(const std::function<void(const QString &)> &done)
{
    if (keepUntilStarted([this, done] { toPlainText(done); }))
        return;
    if (!m_backend) {
        QTimer::singleShot(0, this, [done] { done(QString()); });
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    m_backend->toPlainText([alive, done](const QString &text) {
        if (!alive.expired())
            done(text);
    });
}

void ContentWebView::setAllowedLocalFile(const QUrl &url)
{
    m_localFile = url.adjusted(QUrl::RemoveFragment);
    if (keepUntilStarted([this, url] { setAllowedLocalFile(url); }))
        return;
    if (m_backend)
        m_backend->setAllowedLocalFile(url);
}

void ContentWebView::setContentOnly(bool contentOnly)
{
    if (keepUntilStarted([this, contentOnly] { setContentOnly(contentOnly); }))
        return;
    if (m_backend)
        m_backend->setContentOnly(contentOnly);
}

QList<QUrl> ContentWebView::refusedUrls() const
{
    return m_backend ? m_backend->refusedUrls() : QList<QUrl>();
}

bool ContentWebView::isOffTheRecord() const
{
    return !m_backend || m_backend->isOffTheRecord();
}

void ContentWebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_engine)
        m_engine->setGeometry(rect());
}

void ContentWebView::watchFocusProxy()
{
    QWidget *proxy = m_engine ? m_engine->focusProxy() : nullptr;
    if (proxy && proxy != m_watched) {
        m_watched = proxy;
        proxy->installEventFilter(this);
    }
}

bool ContentWebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_engine) {
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, this, [this] { watchFocusProxy(); });
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_watched && event->type() == DragArbiter::pressCancelled()) {
        // The page holding the view took the press for its drag. The engine
        // hears it as the press let go far outside the page, where it clicks
        // nothing (it judges a release by where it lands).
        m_pressed = false;
        const QPointF far(-1e6, -1e6);
        QMouseEvent release(QEvent::MouseButtonRelease, far, m_watched->mapToGlobal(far), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_watched, &release);
        return true;
    }
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = true;
            m_pressPos = static_cast<QMouseEvent *>(event)->position();
            break;
        case QEvent::MouseMove:
            if (m_pressed && !m_dragging &&
                DragArbiter::isDrag(static_cast<QMouseEvent *>(event)->position() - m_pressPos))
                m_dragging = true;
            break;
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            if (m_dragging) {
                // The page's own drag (it takes drags) is no tap.
                m_dragging = false;
            } else if (m_watched->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                // A press let go outside the page is no tap.
                emit tapped(static_cast<QMouseEvent *>(event)->position());
            }
            break;
        case QEvent::Wheel:
            // A page without scroll bars lies at its full height in a scrolling
            // holder: the wheel scrolls the holder.
            if (!m_scrollBarsShown && parentWidget()) {
                Views::passWheel(m_watched, static_cast<QWheelEvent *>(event), parentWidget());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kerav
