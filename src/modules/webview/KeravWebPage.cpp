#include "modules/webview/KeravWebPage.h"

#include "ui/web/WebViewBackend.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace kerav {

QWebEngineProfile *KeravWebPage::newPrivateProfile(QObject *parent)
{
    // Without a storage name a profile is off the record.
    auto *profile = new QWebEngineProfile(parent);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // Pages may not read local files through scripts.
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // No screen shows a page's icon: none is fetched.
    profile->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    profile->settings()->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    return profile;
}

QWebEngineProfile *KeravWebPage::profile()
{
    // Owned by the application so it goes before the web engine shuts down.
    static QPointer<QWebEngineProfile> shared;
    if (!shared)
        shared = newPrivateProfile(QCoreApplication::instance());
    return shared;
}

KeravWebPage::KeravWebPage(QObject *parent) : QWebEnginePage(profile(), parent)
{}

KeravWebPage::KeravWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{}

void KeravWebPage::setContentOnly(bool contentOnly)
{
    m_contentOnly = contentOnly;
    // Scripts of the app's own isolated world still run.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !contentOnly);
}

bool KeravWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && m_filter && !m_filter(url, int(type)))
        return false;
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
