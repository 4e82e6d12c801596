/*
 * Turns a job's address into a URL, decides which URLs count as web pages, builds the Cookie
 * header for them from the app's cookie jar, and chooses the workbench address.
 */
#include "brand/JobWebPage.h"

#include "net/NetworkAccess.h"
#include "net/ServerURL.h"
#include "net/SharedCookieJar.h"

#include <QNetworkCookie>

namespace kerav::JobWebPage {

QUrl pageUrl(const QString &address)
{
    // Tolerant parsing escapes spaces and other characters and keeps the
    // escapes already there.
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

QByteArray cookieHeader(const QUrl &url)
{
    // Stays empty when follows refuses the URL or the jar has no cookie for it. Two cookies a and
    // b come out as "a=1; b=2", with the separator only between them.
    QByteArray header;
    if (!follows(url))
        return header;
    for (const QNetworkCookie &cookie : NetworkAccess::cookieJar()->cookiesForUrl(url)) {
        if (!header.isEmpty())
            header += "; ";
        header += cookie.name() + '=' + cookie.value();
    }
    return header;
}

bool follows(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString workbenchAddress(const QString &serverAddress, const QString &account)
{
    // An address from the server is used unchanged; the account is appended only to the app's own
    // workbench URL.
    if (!serverAddress.isEmpty())
        return serverAddress;
    return ServerURL::appendQueryValue(ServerURL::getVelmoraWorkbenchURL(), account);
}

} // namespace kerav::JobWebPage
