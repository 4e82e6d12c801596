// Where a redirect may take a request: within its own origin or to another
// of the app's servers, never elsewhere, whoever sends it (the calls, the
// login, an upload, a document, a picture).
#include "support/DownloadListener.h"
#include "support/NetTest.h"

#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "net/download/SYDownloadManager.h"
#include "platform/net/NetCookie.h"
#include "platform/ui/ImageLoader.h"
#include "support/Pictures.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <optional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Sends one request of its kind to url and waits for its end: nothing when
// it succeeded, else the failure's text the user is shown ("" for a picture).
using Failure = std::optional<QString>;
using Send = std::function<Failure(const QUrl &url)>;

Failure failureOf(const OptionalNetworkError &error)
{
    return error ? Failure(error->localizedDescription) : std::nullopt;
}

Failure redirectCall(const QUrl &url, const QString &method, const QJsonValue &body = QJsonObject{{"k", 1}})
{
    Answers a;
    VNetworkFramework::create(url.toString())->startRequestToServer(method, body, a.block());
    EXPECT_TRUE(a.wait());
    return failureOf(a.error);
}

Failure chatCall(const QUrl &url)
{
    Answers a;
    VNetworkFramework::create(url.toString())
        ->startRequestToChatServer("POST", QJsonObject{{"k", 1}}, a.block());
    EXPECT_TRUE(a.wait());
    return failureOf(a.error);
}

Failure login(const QUrl &url)
{
    Answers a;
    VNetworkFramework::create(url.toString())
        ->loginToRestServer(QJsonObject{{"username", "zhang"}, {"password", "secret"}}, a.block());
    EXPECT_TRUE(a.wait());
    return failureOf(a.error);
}

Failure upload(const QUrl &url)
{
    auto done = std::make_shared<int>(0);
    auto failure = std::make_shared<Failure>();
    VNetworkFramework::create(url.toString())
        ->uploadBatchFileToServer({writeTmpFile("a.png", "PNG")},
                                  [done, failure](const auto &, const auto &error) {
                                      ++*done;
                                      *failure = failureOf(error);
                                  });
    EXPECT_TRUE(waitUntil([done] { return *done > 0; }));
    return *failure;
}

Failure document(const QUrl &url)
{
    const auto listener = download(url.toString());
    if (listener->error)
        return failureOf(listener->error);
    return SYDownloadManager::checkFileExist(url.toString()) ? std::nullopt : Failure(QString());
}

Failure picture(const QUrl &url)
{
    QTemporaryDir folder;
    ImageLoader loader(folder.path());
    QObject key;
    int answers = 0;
    QImage image;
    loader.load(&key, url, [&](const QImage &answer) {
        ++answers;
        image = answer;
    });
    EXPECT_TRUE(waitUntil([&] { return answers > 0; }));
    return image.isNull() ? Failure(QString()) : std::nullopt;
}

struct Sender
{
    const char *name;
    const char *method; // what the app's server sees first
    Send send;
    bool picture = false; // takes a picture, where the others take JSON
};

const Sender kSenders[] = {
    {"a REST GET", "GET", [](const QUrl &url) { return redirectCall(url, "GET"); }},
    {"a REST POST", "POST", [](const QUrl &url) { return redirectCall(url, "POST"); }},
    {"a chat POST", "POST", chatCall},
    {"the login", "POST", login},
    {"an upload", "POST", upload},
    {"a document", "GET", document},
    {"a picture", "GET", picture, true},
};

// An answer every sender of its kind takes as a success.
Reply answerFor(const Sender &sender)
{
    return sender.picture ? Reply::text(pngOf(Qt::red, 4), 200, "image/png")
                          : Reply::json(QJsonArray{QJsonObject{{"id", 1}, {"sign", "image"}}});
}

class Redirects : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("JSESSIONID", "s3cr3t")},
                                                      QUrl(server->baseUrl()));
    }
    void TearDown() override
    {
        other.settleClient();
        NetTest::TearDown();
    }

    // The other host, by another name for the loopback.
    QString elsewhere(const QString &path) const
    {
        return QStringLiteral("http://localhost:%1/%2").arg(other.port()).arg(path);
    }

    FakeServer other;
};

} // namespace

// Another host, and the app's own host on another port (another origin:
// another service of that machine), are both elsewhere.
TEST_F(Redirects, NoRequestFollowsARedirectToAnotherHost)
{
    const struct
    {
        const char *name;
        QString landing;
    } places[] = {
        {"another host", elsewhere("landing")},
        {"another port",
         QStringLiteral("http://%1:%2/landing").arg(QUrl(server->baseUrl()).host()).arg(other.port())},
    };
    int n = 0;
    for (const auto &place : places) {
        for (const Sender &sender : kSenders) {
            other.on("*", "/landing", answerFor(sender));
            for (const int status : {301, 302, 303, 307, 308}) {
                SCOPED_TRACE(
                    QStringLiteral("%1, %2, %3").arg(place.name, sender.name).arg(status).toStdString());
                const QString path = QStringLiteral("/kvr/moved%1").arg(++n);
                server->on(sender.method, path, Reply::redirect(status, place.landing));
                other.clearRequests();
                const Failure failure = sender.send(QUrl(server->baseUrl(path.mid(1))));
                ASSERT_TRUE(failure.has_value());
                // Told in the app's words, not the HTTP client's.
                if (!sender.picture)
                    EXPECT_EQ(*failure, NetworkError::redirectRefused().localizedDescription);
                EXPECT_EQ(server->countOf(path), 1);
                // Neither its cookie nor its body went there.
                EXPECT_EQ(other.requests().size(), 0);
            }
        }
    }
}

// Within its origin and to another of the app's servers a redirect is
// followed: the server may move an address.
TEST_F(Redirects, ARedirectToTheAppsOwnServersIsFollowed)
{
    AppConfig::setOverride(QStringLiteral("static_base"), elsewhere(QString()));
    ServerURL::initServerURL();
    int n = 0;
    for (const Sender &sender : kSenders) {
        SCOPED_TRACE(sender.name);
        other.on("*", "/landing", answerFor(sender));
        server->on("*", "/kvr/same", answerFor(sender));
        const QString within = QStringLiteral("/kvr/within%1").arg(++n);
        server->on(sender.method, within, Reply::redirect(307, server->baseUrl("kvr/same")));
        EXPECT_EQ(sender.send(QUrl(server->baseUrl(within.mid(1)))), std::nullopt);
        const QString toOwn = QStringLiteral("/kvr/toown%1").arg(n);
        server->on(sender.method, toOwn, Reply::redirect(301, elsewhere("landing")));
        other.clearRequests();
        EXPECT_EQ(sender.send(QUrl(server->baseUrl(toOwn.mid(1)))), std::nullopt);
        EXPECT_EQ(other.requests().size(), 1);
    }
}
