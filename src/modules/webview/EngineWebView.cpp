// The web engine's side of ContentWebView, loaded on first use.
#include "modules/NetCookieQt.h"
#include "modules/webview/KeravWebPage.h"
#include "ui/web/WebViewBackend.h"

#include <QQuickWidget>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace kerav {

namespace {

class EngineWebView : public QWebEngineView, public WebViewBackend
{
public:
    EngineWebView(QWidget *parent, const Hooks &hooks) : QWebEngineView(parent), m_hooks(hooks)
    {
        connect(this, &QWebEngineView::loadStarted, this, [call = hooks.loadStarted] {
            if (call)
                call();
        });
        connect(this, &QWebEngineView::loadFinished, this, [call = hooks.loadFinished](bool ok) {
            if (call)
                call(ok);
        });
        usePage(new KeravWebPage(this));
    }

    ~EngineWebView() override
    {
        // A page goes before the profile it lives in.
        if (m_ownProfile)
            delete m_page;
    }

    QWidget *widget() override { return this; }

    void load(const QUrl &url) override { QWebEngineView::load(url); }
    void load(const QUrl &url, const QList<kerav::NetCookie> &cookies) override
    {
        if (!cookies.isEmpty()) {
            useOwnProfile();
            for (const kerav::NetCookie &kept : cookies) {
                QNetworkCookie cookie = kerav::toQNetworkCookie(kept);
                // A cookie of its host alone stays so; one of a domain keeps it.
                if (!cookie.domain().startsWith(QLatin1Char('.')))
                    cookie.setDomain(QString());
                m_ownProfile->cookieStore()->setCookie(cookie, url);
            }
        }
        QWebEngineView::load(url);
    }
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) override
    {
        QWebEngineView::setContent(data, mimeType, baseUrl);
    }
    void stop() override { QWebEngineView::stop(); }
    QUrl url() const override { return QWebEngineView::url(); }

    void setBackgroundColor(const QColor &color) override { m_page->setBackgroundColor(color); }
    void setScrollBarsShown(bool shown) override
    {
        m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shown);
    }

    void runJavaScript(const QString &script, bool isolatedWorld,
                       const std::function<void(const QVariant &)> &done) override
    {
        const quint32 world =
            isolatedWorld ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld;
        if (done)
            m_page->runJavaScript(script, world, done);
        else
            m_page->runJavaScript(script, world);
    }
    void toPlainText(const std::function<void(const QString &)> &done) override { m_page->toPlainText(done); }

    void setAllowedLocalFile(const QUrl &url) override { m_page->setAllowedLocalFile(url); }
    void setContentOnly(bool contentOnly) override { m_page->setContentOnly(contentOnly); }
    QList<QUrl> refusedUrls() const override { return m_page->refusedUrls(); }
    bool isOffTheRecord() const override { return m_page->profile()->isOffTheRecord(); }
    bool canGoBack() const override { return m_page->history()->canGoBack(); }
    // The page's action stays disabled on a page without a view: the
    // history itself goes back.
    void goBack() override { m_page->history()->back(); }

private:
    void usePage(KeravWebPage *page)
    {
        KeravWebPage *old = m_page;
        m_page = page;
        m_page->setNavigationFilter(m_hooks.navigationRequested);
        // A page on a phone shows no desktop scroll bar; a holder may ask
        // for them (setScrollBarsShown).
        m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        connect(m_page, &QWebEnginePage::contentsSizeChanged, this,
                [call = m_hooks.contentsSizeChanged](const QSizeF &size) {
                    if (call)
                        call(size);
                });
        connect(m_page, &KeravWebPage::linkClicked, this, [call = m_hooks.linkClicked](const QUrl &url) {
            if (call)
                call(url);
        });
        connect(m_page, &KeravWebPage::navigationRefused, this,
                [call = m_hooks.navigationRefused](const QUrl &url) {
                    if (call)
                        call(url);
                });
        if (old) {
            // What was set on the page before carries over.
            m_page->setAllowedLocalFile(old->allowedLocalFile());
            m_page->setContentOnly(old->contentOnly());
            m_page->setBackgroundColor(old->backgroundColor());
            m_page->settings()->setAttribute(
                QWebEngineSettings::ShowScrollBars,
                old->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
        }
        setPage(m_page);
        delete old;
    }

    // The cookies handed to a page stay in a profile of this view alone.
    void useOwnProfile()
    {
        if (m_ownProfile)
            return;
        m_ownProfile = KeravWebPage::newPrivateProfile(this);
        // None of its cookies goes to an address the session may not reach:
        // not the page, not a redirect, not what the page loads.
        m_ownProfile->cookieStore()->setCookieFilter(
            [refused = m_hooks.sessionRefused](const QWebEngineCookieStore::FilterRequest &request) {
                return !refused || !refused(request.origin);
            });
        usePage(new KeravWebPage(m_ownProfile, this));
    }

    Hooks m_hooks;
    KeravWebPage *m_page = nullptr;
    QWebEngineProfile *m_ownProfile = nullptr;
};

} // namespace

} // namespace kerav

extern "C" Q_DECL_EXPORT kerav::WebViewBackend *
kerav_web_view_create_v3(QWidget *parent, const kerav::WebViewBackend::Hooks &hooks)
{
    return new kerav::EngineWebView(parent, hooks);
}

static_assert(std::is_same_v<decltype(kerav_web_view_create_v3), KeravWebViewCreate>);

extern "C" Q_DECL_EXPORT bool kerav_web_view_prepare_window_v1(QWidget *window)
{
    if (!window || window->property(KERAV_WEB_VIEW_WINDOW_PREPARED).toBool())
        return false;
    window->setProperty(KERAV_WEB_VIEW_WINDOW_PREPARED, true);
    // A drawing of the engine's kind put into a window turns the window's
    // composition over to the graphics card for good; gone again, it leaves
    // the window so.
    auto *probe = new QQuickWidget;
    probe->setParent(window);
    delete probe;
    return true;
}

static_assert(std::is_same_v<decltype(kerav_web_view_prepare_window_v1), KeravWebViewPrepareWindow>);
