#pragma once

#include "platform/net/NetCookie.h"
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace kerav {

// What the app's web views ask of the web engine. The web view module
// implements it; the app holds it through ContentWebView.
class WebViewBackend
{
public:
    // Calls from the engine to the view that holds it.
    struct Hooks
    {
        std::function<void()> loadStarted;
        std::function<void(bool)> loadFinished;
        std::function<void(const QSizeF &)> contentsSizeChanged;
        std::function<void(const QUrl &)> linkClicked;
        std::function<void(const QUrl &)> navigationRefused;
        // Asked first about every main-frame navigation with the engine's
        // navigation type; false keeps the page where it is.
        std::function<bool(const QUrl &, int type)> navigationRequested;
        // Whether a view handed cookies may send none of them to the address
        // (one of the app's own calls): as its page, a redirect or what the
        // page loads. Asked on any thread.
        std::function<bool(const QUrl &)> sessionRefused;
    };

    virtual ~WebViewBackend() = default;

    // The engine's widget; a child of the parent given at creation.
    virtual QWidget *widget() = 0;

    virtual void load(const QUrl &url) = 0;
    // Loads the page in a cookie store of this view's own that holds these
    // cookies, each for its own host and path: they go wherever the engine
    // would send them, and nowhere else (not to a host a page redirects to).
    virtual void load(const QUrl &url, const QList<NetCookie> &cookies) = 0;
    virtual void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;

    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setScrollBarsShown(bool shown) = 0;

    // Runs a script in the page's own world or in the app's isolated one.
    virtual void runJavaScript(const QString &script, bool isolatedWorld,
                               const std::function<void(const QVariant &)> &done) = 0;
    virtual void toPlainText(const std::function<void(const QString &)> &done) = 0;

    virtual void setAllowedLocalFile(const QUrl &url) = 0;
    virtual void setContentOnly(bool contentOnly) = 0;
    virtual QList<QUrl> refusedUrls() const = 0;
    virtual bool isOffTheRecord() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;

    // Whether the address is one the app opens in a web view.
    static bool isWebAddress(const QUrl &url)
    {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
               !url.host().isEmpty();
    }
};

} // namespace kerav

#define KERAV_WEB_VIEW_CREATE "kerav_web_view_create_v3"
using KeravWebViewCreate = kerav::WebViewBackend *(QWidget *parent,
                                                   const kerav::WebViewBackend::Hooks &hooks);

// Makes the window compose its children as the engine's view draws (with the
// graphics card) from now on; true when it changed. A window changes once,
// and its native window is made again then, empty until it next paints: done
// before the engine starts, the window has painted again when the engine's
// start blocks it.
#define KERAV_WEB_VIEW_PREPARE_WINDOW "kerav_web_view_prepare_window_v1"
using KeravWebViewPrepareWindow = bool(QWidget *window);
// The window's property, true once it changed so.
#define KERAV_WEB_VIEW_WINDOW_PREPARED "kerav_composes_textures"
