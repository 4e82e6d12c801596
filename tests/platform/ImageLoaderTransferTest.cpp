// The image loader's transfers: a reply failing as it is dropped, turns and
// slow hosts, and the bound on a picture's body.
#include "ImageLoaderTest.h"

#include "platform/AppConfig.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetCookieJar.h"
#include "platform/net/NetReply.h"
#include "support/Wait.h"

#include <QChildEvent>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace kerav;
using namespace kerav::test;

namespace {

// Hands out its replies, so that a test can act between a reply's failure
// and its end.
class WatchedManager : public NetAccessManager
{
public:
    // Each reply made, in order; null once deleted.
    QList<QPointer<NetReply>> replies() const
    {
        QList<QPointer<NetReply>> out;
        for (const QPointer<QObject> &child : m_children)
            out.append(qobject_cast<NetReply *>(child.data()));
        return out;
    }

protected:
    // A reply is its manager's child from its making on.
    void childEvent(QChildEvent *event) override
    {
        if (event->added())
            m_children.append(event->child());
        NetAccessManager::childEvent(event);
    }

private:
    QList<QPointer<QObject>> m_children;
};

QStringList g_replyWarnings;

void keepReplyWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QNetworkReply")))
        g_replyWarnings.append(message);
}

// A transfer is dropped when its failure is known but its reply has not
// ended yet: the reply is not failed a second time.
TEST_F(ImageLoaderTest, TransferDroppedAfterItFailedIsNotFailedAgain)
{
    struct Case
    {
        const char *name;
        bool loaderGoes; // else the row lets go of the picture
    };
    for (const Case &c : {Case{"the row lets go", false}, Case{"the loader goes", true}}) {
        SCOPED_TRACE(c.name);
        server->on("GET", "/img/cut.png",
                   FakeServer::Reply::text(png(Qt::red), 200, "image/png").dropAfterBytes(0));
        loader = std::make_unique<ImageLoader>(ImageLoader::defaultCacheFolder());
        loader->clearDisk();
        WatchedManager manager;
        loader->setNetworkAccessManager(&manager);
        ImageView view;
        bool answered = false;
        loader->load(&view, url("img/cut.png"), [&](const QImage &) { answered = true; });
        ASSERT_EQ(manager.replies().size(), 1);
        QPointer<NetReply> reply = manager.replies().first();
        QObject::connect(reply, &NetReply::errorOccurred, &view, [&] {
            if (c.loaderGoes)
                loader.reset();
            else
                loader->cancel(&view);
        });

        g_replyWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepReplyWarnings);
        const bool ended = waitUntil([&] { return !reply || reply->isFinished(); });
        drainEvents();
        qInstallMessageHandler(previous);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(g_replyWarnings.isEmpty()) << g_replyWarnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(answered);
        if (!loader)
            continue;
        EXPECT_EQ(loader->transferCount(), 0);
        // The address is asked for afresh next time.
        server->on("GET", "/img/cut.png", FakeServer::Reply::text(png(Qt::green), 200, "image/png"));
        loader->loadInto(&view, url("img/cut.png"), filled(kPlaceholder));
        WAIT_FOR(colorOf(view) == QColor(Qt::green));
    }
}

TEST_F(ImageLoaderTest, APictureAskedAgainInTheSamePassKeepsItsTransfer)
{
    using Answers = QStringList;
    const auto answering = [](Answers &answers, const QString &who) {
        return [&answers, who](const QImage &image) { answers << (image.isNull() ? who + " failed" : who); };
    };
    struct Case
    {
        const char *name;
        // Lets go of the first request and asks again (or not) before the
        // event loop runs.
        std::function<void(ImageLoader &, QObject &first, QObject &second, const QUrl &, Answers &)> askAgain;
        Answers expected;
    };
    const QList<Case> cases = {
        {"the same key asks again",
         [&](ImageLoader &l, QObject &first, QObject &, const QUrl &u, Answers &a) {
             l.load(&first, u, answering(a, "first again"));
         },
         {"first again"}},
        {"a reused row takes it up",
         [&](ImageLoader &l, QObject &first, QObject &second, const QUrl &u, Answers &a) {
             l.cancel(&first);
             l.load(&second, u, answering(a, "second"));
         },
         {"second"}},
        {"nobody asks again",
         [](ImageLoader &l, QObject &first, QObject &, const QUrl &, Answers &) { l.cancel(&first); },
         {}},
    };
    server->on("GET", "/img/red.png", FakeServer::Reply::text(png(Qt::red), 200, "image/png").delay(50));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loader = std::make_unique<ImageLoader>(ImageLoader::defaultCacheFolder());
        loader->clearDisk();
        WatchedManager manager;
        loader->setNetworkAccessManager(&manager);
        QObject first, second;
        Answers answers;
        loader->load(&first, url("img/red.png"), answering(answers, "first"));
        c.askAgain(*loader, first, second, url("img/red.png"), answers);
        ASSERT_EQ(manager.replies().size(), 1) << "a second transfer of the same picture";
        QPointer<NetReply> reply = manager.replies().first();
        // An answer comes once the picture is decoded after its transfer.
        WAIT_FOR(!answers.isEmpty() || (loader->transferCount() == 0 && (!reply || reply->isFinished())));
        drainEvents();
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(manager.replies().size(), 1);
        // Stopped, the transfer leaves nothing behind.
        EXPECT_EQ(loader->cachedImage(url("img/red.png")).isNull(), c.expected.isEmpty());
        loader.reset();
    }
}

// Pictures trickling a byte a second from the server's own host hold none
// of the connections a server call needs: the call is answered while they
// still trickle. Only a few run at once, the rest wait their turn, and each
// ends at its deadline.
TEST_F(ImageLoaderTest, TricklingPicturesNeverHoldUpAServerCall)
{
    server->on("GET", "/img/slow.png",
               FakeServer::Reply::text(png(Qt::red).left(40), 200, "image/png").streamed("x", -1, 1000));
    server->on("GET", "/api/call", FakeServer::Reply::json(QJsonObject{{"ok", true}}));
    NetCookieJar jar;
    NetAccessManager app; // the app's client, with its cookies
    app.setCookieJar([&jar] { return &jar; });
    ImageLoader::resetShared();

    constexpr int kPictures = 8;
    std::vector<std::unique_ptr<QObject>> rows;
    int failed = 0;
    for (int i = 0; i < kPictures; ++i) {
        rows.push_back(std::make_unique<QObject>());
        ImageLoader::shared().load(rows.back().get(), url(QStringLiteral("img/slow.png?n=%1").arg(i)),
                                   [&failed](const QImage &image) { failed += image.isNull() ? 1 : 100; });
    }
    WAIT_FOR(server->countOf("/img/slow.png") == ImageLoader::kMaxTransfers);
    NetReply *call = app.get(NetRequest(url("api/call")));
    WAIT_FOR(call->isFinished());
    EXPECT_EQ(call->error(), NetReply::NoError);
    call->deleteLater();
    EXPECT_EQ(failed, 0) << "the call came while every picture still trickled";
    EXPECT_EQ(ImageLoader::shared().transferCount(), kPictures);
    EXPECT_EQ(server->countOf("/img/slow.png"), ImageLoader::kMaxTransfers) << "the rest wait their turn";

    // Each ends at its deadline, answered with no picture, and lets the
    // next one go.
    rows.clear();
    ImageLoader::resetShared();
    server->clearRequests();
    AppConfig::setOverride("net/picture_deadline_ms", 300);
    for (int i = 0; i < kPictures; ++i) {
        rows.push_back(std::make_unique<QObject>());
        ImageLoader::shared().load(rows.back().get(), url(QStringLiteral("img/slow.png?n=%1").arg(i)),
                                   [&failed](const QImage &image) { failed += image.isNull() ? 1 : 100; });
    }
    WAIT_FOR(failed == kPictures);
    EXPECT_EQ(server->countOf("/img/slow.png"), kPictures);
    EXPECT_EQ(ImageLoader::shared().transferCount(), 0);
    ImageLoader::resetShared();
    server->settleClient();
}

// A picture waiting for its turn whose row has gone is never asked for; the
// turn goes to the next one still wanted.
TEST_F(ImageLoaderTest, APictureWhoseRowLeftBeforeItsTurnIsNeverAskedFor)
{
    server->on("GET", "/img/slow.png",
               FakeServer::Reply::text(png(Qt::red).left(40), 200, "image/png").streamed("x", -1, 1000));
    WatchedManager manager;
    loader->setNetworkAccessManager(&manager);
    std::vector<std::unique_ptr<QObject>> rows;
    const auto address = [this](int i) { return url(QStringLiteral("img/slow.png?n=%1").arg(i)); };
    for (int i = 0; i < ImageLoader::kMaxTransfers + 3; ++i) {
        rows.push_back(std::make_unique<QObject>());
        loader->load(rows.back().get(), address(i), [](const QImage &) {});
    }
    ASSERT_EQ(manager.replies().size(), ImageLoader::kMaxTransfers);
    // The first waiting row leaves, then a running one: the next still
    // wanted takes the turn.
    rows[ImageLoader::kMaxTransfers].reset();
    rows[0].reset();
    WAIT_FOR(manager.replies().size() == ImageLoader::kMaxTransfers + 1);
    EXPECT_EQ(manager.replies().last()->requestUrl(), address(ImageLoader::kMaxTransfers + 1));
    EXPECT_EQ(loader->transferCount(), ImageLoader::kMaxTransfers + 1);
    loader.reset();
    server->settleClient();
}

// A slow host holds up only its own pictures: with every slot of its share
// taken by trickling pictures, a picture of another host (answered at once)
// comes at once. A waiting picture whose row leaves alone is never asked
// for when a slot frees.
TEST_F(ImageLoaderTest, ASlowHostHoldsUpOnlyItsOwnPictures)
{
    server->on("GET", "/img/slow.png",
               FakeServer::Reply::text(png(Qt::red).left(40), 200, "image/png").streamed("x", -1, 1000));
    FakeServer other;
    other.on("GET", "/img/green.png", FakeServer::Reply::text(png(Qt::green), 200, "image/png"));
    WatchedManager manager;
    loader->setNetworkAccessManager(&manager);
    std::vector<std::unique_ptr<QObject>> rows;
    int slowAnswers = 0;
    const auto slow = [this](int i) { return url(QStringLiteral("img/slow.png?n=%1").arg(i)); };
    for (int i = 0; i < ImageLoader::kMaxTransfers + 2; ++i) {
        rows.push_back(std::make_unique<QObject>());
        loader->load(rows.back().get(), slow(i), [&slowAnswers](const QImage &) { ++slowAnswers; });
    }
    QObject otherRow;
    QImage otherPicture;
    loader->load(&otherRow, QUrl(QStringLiteral("http://localhost:%1/img/green.png").arg(other.port())),
                 [&otherPicture](const QImage &image) { otherPicture = image; });
    WAIT_FOR(!otherPicture.isNull());
    EXPECT_EQ(otherPicture.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(slowAnswers, 0);
    EXPECT_EQ(server->countOf("/img/slow.png"), ImageLoader::kMaxTransfers);

    // The first waiting row leaves on its own; then a running transfer
    // fails and frees its slot: the next still wanted takes it.
    rows[ImageLoader::kMaxTransfers].reset();
    drainEvents();
    const int asked = int(manager.replies().size());
    manager.replies().first()->abort();
    WAIT_FOR(manager.replies().size() == asked + 1);
    EXPECT_EQ(manager.replies().last()->requestUrl(), slow(ImageLoader::kMaxTransfers + 1));
    loader.reset();
    server->settleClient();
    other.settleClient();
}

// Other hosts never hold the app's own pictures: with trickling pictures
// from three other hosts in every slot they may take, the app's own
// picture, answered at once, comes while they still trickle.
TEST_F(ImageLoaderTest, TheAppsOwnServerKeepsItsSlotsWhateverOtherHostsDo)
{
    NetAccessManager::setOwnOrigins({url(QString())});
    WatchedManager manager;
    loader->setNetworkAccessManager(&manager);
    FakeServer hosts[3];
    // The loader goes first, however the test ends: its replies are the
    // manager's.
    const auto loaderFirst = qScopeGuard([this] { loader.reset(); });
    std::vector<std::unique_ptr<QObject>> rows;
    int slowAnswers = 0;
    for (FakeServer &host : hosts) {
        host.on("GET", "/slow.png",
                FakeServer::Reply::text(png(Qt::red).left(40), 200, "image/png").streamed("x", -1, 1000));
        for (int i = 0; i < ImageLoader::kMaxTransfers; ++i) {
            rows.push_back(std::make_unique<QObject>());
            loader->load(rows.back().get(), QUrl(host.baseUrl(QStringLiteral("slow.png?n=%1").arg(i))),
                         [&slowAnswers](const QImage &) { ++slowAnswers; });
        }
    }
    ASSERT_EQ(ImageLoader::kMaxTransfersInAll, 3 * ImageLoader::kMaxTransfers) << "the slots are all taken";
    WAIT_FOR(std::all_of(std::begin(hosts), std::end(hosts), [](const FakeServer &host) {
        return host.countOf("/slow.png") == ImageLoader::kMaxTransfers;
    }));
    QObject ownRow;
    QImage own;
    loader->load(&ownRow, url("img/red.png"), [&own](const QImage &image) { own = image; });
    // Asked for as it is wanted: one left waiting for a slot would come only
    // once a trickling picture reached its deadline.
    const QList<QPointer<NetReply>> replies = manager.replies();
    ASSERT_TRUE(std::any_of(replies.cbegin(), replies.cend(), [&](const QPointer<NetReply> &reply) {
        return reply && reply->requestUrl() == url("img/red.png");
    })) << "the app's picture waits for a slot";
    WAIT_FOR(!own.isNull());
    EXPECT_EQ(slowAnswers, 0) << "the app's picture came only once the others had ended";
    loader.reset();
    server->settleClient();
    for (FakeServer &host : hosts)
        host.settleClient();
}

// A picture address whose body goes on and on: its headers (with the given
// length, or none), then bytes as fast as the client takes them, up to a
// limit past which it holds the connection open without a byte more.
class EndlessPicture : public QObject
{
public:
    explicit EndlessPicture(const QByteArray &lengthHeader) : m_lengthHeader(lengthHeader)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/endless.png").arg(m_server.serverPort()));
    }

    bool hungUp = false;

private:
    // The most the server writes: a transfer the client never ended would
    // wait there.
    static constexpr qint64 kLimit = 4 * ImageLoader::kMaxPictureBytes;
    qint64 sent = 0;
    void serve(QTcpSocket *socket)
    {
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            const bool started = request->contains("\r\n\r\n");
            request->append(socket->readAll());
            if (started || !request->contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" + m_lengthHeader +
                          "Connection: close\r\n\r\n" + png(Qt::red));
            more(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (socket->bytesToWrite() < kChunk)
                more(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            hungUp = true;
            socket->deleteLater();
        });
    }
    void more(QTcpSocket *socket)
    {
        if (sent >= kLimit)
            return;
        socket->write(QByteArray(kChunk, '\0'));
        sent += kChunk;
    }

    static constexpr int kChunk = 256 * 1024;
    QTcpServer m_server;
    QByteArray m_lengthHeader;
};

// Well before a transfer's idle timeout (a minute), which would also end a
// picture whose transfer stopped short of the limit and waited there.
constexpr int kBeforeIdleTimeoutMs = 30000;

// A body past the picture limit ends its transfer and leaves the
// placeholder, whether it says its length or never ends.
TEST_F(ImageLoaderTest, APictureBodyPastTheLimitEndsItsTransfer)
{
    for (const QByteArray &length : {QByteArray(), QByteArray("Content-Length: 1099511627776\r\n")}) {
        SCOPED_TRACE(length.toStdString());
        EndlessPicture endless(length);
        ImageView view;
        int answers = 0;
        loader->loadInto(&view, endless.url(), filled(kPlaceholder));
        QObject other;
        loader->load(&other, endless.url(),
                     [&answers](const QImage &image) { answers += image.isNull() ? 1 : 100; });
        ASSERT_TRUE(waitUntil([&answers] { return answers > 0; }, kBeforeIdleTimeoutMs));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(colorOf(view), kPlaceholder);
        EXPECT_EQ(view.property(ImageLoader::kMissedPictureProperty).toString(), endless.url().toString());
        EXPECT_EQ(loader->transferCount(), 0);
        // The server stops writing at its cap but never closes: only the
        // client ends the connection. How far the server got before the end
        // reached it depends on the machine's load.
        WAIT_FOR(endless.hungUp);
    }
    server->settleClient();
}

// A picture body of exactly the limit is shown; one byte more is none,
// whether its length is announced or the body just goes on.
TEST_F(ImageLoaderTest, APictureBodyHoldsAtTheLimitsEdge)
{
    int n = 0;
    for (const bool announced : {true, false}) {
        for (const qint64 extra : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << (announced ? "announced" : "streamed") << ", limit + " << extra);
            // A picture, then zeros up to the size wanted: the decoder stops
            // at the picture's end.
            QByteArray body = png(Qt::red);
            body.append(QByteArray(ImageLoader::kMaxPictureBytes + extra - body.size(), '\0'));
            server->on(
                "GET", "/img/edge.png",
                announced
                    ? FakeServer::Reply::text(body, 200, "image/png")
                    : FakeServer::Reply::text(body.chopped(1), 200, "image/png").streamed(body.right(1), 1));
            QObject row;
            QList<QImage> answers;
            loader->load(&row, url(QStringLiteral("img/edge.png?n=%1").arg(++n)),
                         [&answers](const QImage &image) { answers.append(image); });
            ASSERT_TRUE(waitUntil([&answers] { return !answers.isEmpty(); }, kBeforeIdleTimeoutMs));
            ASSERT_EQ(answers.size(), 1);
            if (extra == 0) {
                ASSERT_FALSE(answers.first().isNull());
                EXPECT_EQ(answers.first().pixelColor(0, 0), QColor(Qt::red));
            } else {
                EXPECT_TRUE(answers.first().isNull());
            }
            EXPECT_EQ(loader->transferCount(), 0);
        }
    }
    server->settleClient();
}

} // namespace
