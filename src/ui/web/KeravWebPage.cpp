#include "ui/web/KeravWebPage.h"

#include "ui/Log.h"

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

bool KeravWebPage::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

KeravWebPage::KeravWebPage(QObject *parent) : QWebEnginePage(profile(), parent)
{}

bool KeravWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isWebAddress(url))
        return true;
    if (!m_localFile.isEmpty() && url.isLocalFile() && url.adjusted(QUrl::RemoveFragment) == m_localFile)
        return true;
    // Content the app sets itself (a text file's decoded bytes) arrives as data.
    if (type == NavigationTypeTyped && url.scheme() == QLatin1String("data"))
        return true;
    if (url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank"))
        return true;
    qCInfo(lcUi) << "web page: refused a link of scheme" << url.scheme();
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
