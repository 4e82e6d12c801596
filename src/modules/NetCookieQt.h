#pragma once

#include "platform/net/NetCookie.h"

#include <QNetworkCookie>

namespace kerav {

// A cookie as Qt's network classes take it; for the modules that hand the
// app's cookies to Qt (the network module, the web view module).
inline QNetworkCookie toQNetworkCookie(const NetCookie &cookie)
{
    QNetworkCookie out(cookie.name(), cookie.value());
    out.setDomain(cookie.domain());
    out.setPath(cookie.path());
    out.setExpirationDate(cookie.expirationDate());
    out.setSecure(cookie.isSecure());
    out.setHttpOnly(cookie.isHttpOnly());
    return out;
}

} // namespace kerav
