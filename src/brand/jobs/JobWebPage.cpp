#include "brand/jobs/JobWebPage.h"

#include "net/ServerURL.h"

namespace kerav::JobWebPage {

QUrl pageUrl(const QString &address)
{
    // Tolerant parsing escapes spaces and other characters and keeps the
    // escapes already there.
    return QUrl(address.trimmed(), QUrl::TolerantMode);
}

bool follows(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString workbenchAddress(const QString &serverAddress, const QString &account)
{
    if (!serverAddress.isEmpty())
        return serverAddress;
    return ServerURL::appendQueryValue(ServerURL::getVelmoraWorkbenchURL(), account);
}

} // namespace kerav::JobWebPage
