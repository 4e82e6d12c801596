#include "modules/webview/KeravWebPage.h"

#include "ui/web/WebViewBackend.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace kerav {

QWebEngineProfile *KeravWebPage::profile()
{
    // Owned by the application so it goes before the web engine shuts down.
    static QPointer<QWebEngineProfile> shared;
    if (!shared) {
        shared = new QWebEngineProfile(QCoreApplication::instance());
        shared->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        shared->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        // Pages may not read local files through scripts.
        shared->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        shared->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }
    return shared;
}

KeravWebPage::KeravWebPage(QObject *parent) : QWebEnginePage(profile(), parent)
{}

void KeravWebPage::setContentOnly(bool contentOnly)
{
    m_contentOnly = contentOnly;
    // Scripts of the app's own isolated world still run.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !contentOnly);
}

bool KeravWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_contentOnly) {
        if (type == NavigationTypeTyped && isMainFrame && url.scheme() == QLatin1String("data"))
            return true;
        if (type == NavigationTypeLinkClicked)
            emit linkClicked(url);
        else
            m_refused.append(url);
        return false;
    }
    if (WebViewBackend::isWebAddress(url))
        return true;
    if (!m_localFile.isEmpty() && url.isLocalFile() && url.adjusted(QUrl::RemoveFragment) == m_localFile)
        return true;
    // Content the app sets itself (a text file's decoded bytes) arrives as data.
    if (type == NavigationTypeTyped && url.scheme() == QLatin1String("data"))
        return true;
    if (url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank"))
        return true;
    m_refused.append(url);
    emit navigationRefused(url);
    return false;
}

QWebEnginePage *KeravWebPage::createWindow(WebWindowType)
{
    // Links that ask for a new window load in the same page.
    return this;
}

} // namespace kerav
