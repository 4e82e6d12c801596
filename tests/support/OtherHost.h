#pragma once

#include "support/FakeServer.h"

#include <QString>

namespace kerav::test {

// A second server at another loopback name, which the web engine takes for
// another host: a page that redirects to landing() shows what reaches it.
class OtherHost
{
public:
    OtherHost()
    {
        m_server.on("GET", "/landing",
                    FakeServer::Reply::text("<html><body>landed</body></html>", 200, "text/html"));
    }

    QString landing() const { return QStringLiteral("http://localhost:%1/landing").arg(m_server.port()); }
    bool reached() const { return m_server.countOf("/landing") > 0; }
    // The Cookie header of the first request that reached it.
    QByteArray cookieHeader() const { return m_server.requestsTo("/landing").first().header("Cookie"); }

private:
    FakeServer m_server;
};

} // namespace kerav::test
