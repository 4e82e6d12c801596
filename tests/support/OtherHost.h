#pragma once

#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include "platform/net/NetCookie.h"
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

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

    // Puts the cookies into the app's jar for the page at path of server,
    // which redirects here, and opens it: the page gets exactly header, and
    // this host no cookie.
    void expectCookiesStayWithThePage(FakeServer &server, const QString &path,
                                      const QList<NetCookie> &cookies, const QByteArray &header,
                                      const std::function<void(const QUrl &)> &open)
    {
        server.on("GET", path, FakeServer::Reply::redirect(302, landing()));
        const QUrl page(server.baseUrl(path.mid(1)));
        NetworkAccess::cookieJar()->setCookiesFromUrl(cookies, page);
        open(page);
        ASSERT_TRUE(waitUntil([&] { return reached(); }));
        ASSERT_EQ(server.countOf(path), 1);
        EXPECT_EQ(server.requestsTo(path).first().header("Cookie"), header);
        EXPECT_EQ(cookieHeader(), "");
    }

private:
    FakeServer m_server;
};

} // namespace kerav::test
