#pragma once

#include "platform/net/NetCookieJar.h"

namespace kerav {

// The process's one cookie store. The REST session lives only here: the
// HTTP client stores the login's cookies and sends them by itself.
class SharedCookieJar : public NetCookieJar
{
    Q_OBJECT
public:
    using NetCookieJar::NetCookieJar;

    // Every cookie of every host, in the store's own order.
    QList<NetCookie> cookies() const { return allCookies(); }
    void deleteAll() { setAllCookies({}); }
};

} // namespace kerav
