#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace kerav {

// The process's one cookie store. The REST session lives only here: the
// HTTP client stores the login's cookies and sends them by itself.
class SharedCookieJar : public QNetworkCookieJar
{
    Q_OBJECT
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    // Every cookie of every host, in the store's own order.
    QList<QNetworkCookie> cookies() const { return allCookies(); }
    void deleteAll() { setAllCookies({}); }
};

} // namespace kerav
