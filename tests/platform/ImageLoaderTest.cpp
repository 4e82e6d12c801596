#include "platform/ui/ImageLoader.h"

#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetCookieJar.h"
#include "platform/net/NetReply.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageView.h"
#include "support/FakeServer.h"
#include "support/Pictures.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace kerav;
using namespace kerav::test;

namespace {

QByteArray png(const QColor &color)
{
    return pngOf(color, 4);
}

QPixmap filled(const QColor &color)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(color);
    return pixmap;
}

QColor colorOf(const ImageView &view)
{
    const QImage image = view.image().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

const QColor kPlaceholder(Qt::blue);

class ImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<FakeServer>();
        server->on("GET", "/img/red.png", FakeServer::Reply::text(png(Qt::red), 200, "image/png"));
        server->on("GET", "/img/green.png", FakeServer::Reply::text(png(Qt::green), 200, "image/png"));
        loader = std::make_unique<ImageLoader>(ImageLoader::defaultCacheFolder());
    }

    QUrl url(const QString &path) const { return QUrl(server->baseUrl(path)); }

    std::unique_ptr<FakeServer> server;
    std::unique_ptr<ImageLoader> loader;
};

TEST_F(ImageLoaderTest, TenViewsOfOneAddressShareOneTransfer)
{
    server->on("GET", "/img/red.png", FakeServer::Reply::text(png(Qt::red), 200, "image/png").delay(50));
    std::vector<std::unique_ptr<ImageView>> views;
    for (int i = 0; i < 10; ++i) {
        views.push_back(std::make_unique<ImageView>());
        loader->loadInto(views.back().get(), url("img/red.png"), filled(kPlaceholder));
        EXPECT_EQ(colorOf(*views.back()), kPlaceholder);
    }
    EXPECT_EQ(loader->transferCount(), 1);

    ASSERT_TRUE(waitUntil([&] {
        for (const auto &v : views) {
            if (colorOf(*v) != QColor(Qt::red))
                return false;
        }
        return true;
    }));
    EXPECT_EQ(server->countOf("/img/red.png"), 1);

    // An eleventh view gets it from memory at once.
    ImageView late;
    loader->loadInto(&late, url("img/red.png"), filled(kPlaceholder));
    EXPECT_EQ(colorOf(late), QColor(Qt::red));
    EXPECT_EQ(server->countOf("/img/red.png"), 1);
}

TEST_F(ImageLoaderTest, ReusedViewNeverShowsTheOldRowsPicture)
{
    struct Case
    {
        const char *name;
        int oldDelayMs;  // the old row's picture
        QString newPath; // the new row's, empty for a row without one
        int newDelayMs;
        bool newInMemory; // the new row's picture was loaded before
        QColor expected;
    };
    const QList<Case> cases = {
        {"old arrives after new", 150, "img/green.png", 0, false, Qt::green},
        {"old arrives before new", 0, "img/green.png", 150, false, Qt::green},
        {"new row has no picture", 100, QString(), 0, false, kPlaceholder},
        {"new picture from memory", 100, "img/green.png", 0, true, Qt::green},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loader = std::make_unique<ImageLoader>(ImageLoader::defaultCacheFolder());
        loader->clearDisk();
        server->clearRequests();
        server->on("GET", "/img/red.png",
                   FakeServer::Reply::text(png(Qt::red), 200, "image/png").delay(c.oldDelayMs));
        server->on("GET", "/img/green.png",
                   FakeServer::Reply::text(png(Qt::green), 200, "image/png").delay(c.newDelayMs));
        if (c.newInMemory) {
            QObject warm;
            bool warmed = false;
            loader->load(&warm, url("img/green.png"), [&](const QImage &) { warmed = true; });
            WAIT_FOR(warmed);
        }

        // Another row keeps asking for the old picture, so its transfer runs on.
        ImageView other;
        loader->loadInto(&other, url("img/red.png"), filled(kPlaceholder));

        ImageView reused;
        QList<QColor> delivered;
        loader->load(&reused, url("img/red.png"), [&](const QImage &image) {
            delivered << (image.isNull() ? QColor() : image.pixelColor(0, 0));
        });
        loader->loadInto(&reused, c.newPath.isEmpty() ? QUrl() : url(c.newPath), filled(kPlaceholder));

        WAIT_FOR(colorOf(other) == QColor(Qt::red) && loader->transferCount() == 0);
        drainEvents();
        EXPECT_EQ(colorOf(reused), c.expected);
        EXPECT_TRUE(delivered.isEmpty()) << "the replaced request was answered";
    }
}

TEST_F(ImageLoaderTest, ViewGoneWhileWaitingStopsTheTransfer)
{
    // Never answered: only the loader can end the transfer.
    server->on("GET", "/img/red.png",
               FakeServer::Reply::text(png(Qt::red), 200, "image/png").untilReleased());
    NetAccessManager network;
    loader->setNetworkAccessManager(&network);
    bool answered = false;
    {
        auto view = std::make_unique<ImageView>();
        loader->load(view.get(), url("img/red.png"), [&](const QImage &) { answered = true; });
        EXPECT_EQ(loader->transferCount(), 1);
    }
    EXPECT_EQ(loader->transferCount(), 0);
    // The transfer's reply is gone: the loader stopped it.
    WAIT_FOR(network.findChildren<NetReply *>().isEmpty());
    EXPECT_FALSE(answered);
    EXPECT_TRUE(loader->cachedImage(url("img/red.png")).isNull());
}

TEST_F(ImageLoaderTest, FailedLoadKeepsThePlaceholderAndCachesNothing)
{
    struct Case
    {
        const char *name;
        FakeServer::Reply reply;
    };
    const QList<Case> cases = {
        {"not found", FakeServer::Reply::json(QJsonObject{{"msg", "no such picture"}}, 404)},
        {"server error", FakeServer::Reply::text("oops", 500)},
        {"not a picture", FakeServer::Reply::text("<html>login</html>", 200, "text/html")},
        {"cut short", FakeServer::Reply::text(png(Qt::red), 200, "image/png").dropAfterBytes(10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("GET", "/img/bad.png", c.reply);
        ImageView view;
        bool failed = false;
        loader->loadInto(&view, url("img/bad.png"), filled(kPlaceholder));
        QObject watcher;
        loader->load(&watcher, url("img/bad.png"), [&](const QImage &image) { failed = image.isNull(); });
        WAIT_FOR(failed);
        drainEvents();
        EXPECT_EQ(colorOf(view), kPlaceholder);
        // The view names the address that gave no picture.
        EXPECT_EQ(view.property(ImageLoader::kMissedPictureProperty).toString(),
                  url("img/bad.png").toString());
        EXPECT_TRUE(loader->cachedImage(url("img/bad.png")).isNull());
        EXPECT_EQ(loader->diskCacheSize(), 0);

        // Asked again, it goes to the network again. (The HTTP client may
        // itself send a request again when the server closes early.)
        const int asked = server->countOf("/img/bad.png");
        loader->loadInto(&view, url("img/bad.png"), filled(kPlaceholder));
        WAIT_FOR(loader->transferCount() == 0);
        EXPECT_GT(server->countOf("/img/bad.png"), asked);
    }
}

// Only a view whose address gave no picture is marked: not one that got its
// picture, had no address to ask, or was given a picture of its own.
TEST_F(ImageLoaderTest, MissedPictureMarksOnlyAFailedAddress)
{
    server->on("GET", "/img/bad.png", FakeServer::Reply::text("oops", 500));
    ImageView loaded;
    loader->loadInto(&loaded, url("img/red.png"), filled(kPlaceholder));
    ImageView none;
    loader->loadInto(&none, QUrl(), filled(kPlaceholder));
    ImageView own;
    loader->loadInto(&own, url("img/bad.png"), filled(kPlaceholder));
    WAIT_FOR(loader->transferCount() == 0);
    drainEvents();
    EXPECT_EQ(colorOf(loaded), Qt::red);
    EXPECT_FALSE(loaded.property(ImageLoader::kMissedPictureProperty).isValid());
    EXPECT_FALSE(none.property(ImageLoader::kMissedPictureProperty).isValid());
    ASSERT_TRUE(own.property(ImageLoader::kMissedPictureProperty).isValid());
    loader->cancel(&own);
    own.setImage(filled(Qt::red));
    EXPECT_FALSE(own.property(ImageLoader::kMissedPictureProperty).isValid());
}

TEST_F(ImageLoaderTest, DiskCacheServesTheNextRunWithoutTheNetwork)
{
    ImageView view;
    loader->loadInto(&view, url("img/red.png"), filled(kPlaceholder));
    WAIT_FOR(colorOf(view) == QColor(Qt::red));
    const QUrl address = url("img/red.png");
    EXPECT_GT(loader->diskCacheSize(), 0);

    // Next run: a fresh loader on the same folder, and no server at all.
    loader.reset();
    server.reset();
    ImageLoader next(ImageLoader::defaultCacheFolder());
    ImageView again;
    next.loadInto(&again, address, filled(kPlaceholder));
    WAIT_FOR(colorOf(again) == QColor(Qt::red));
    EXPECT_EQ(next.transferCount(), 0);

    next.clearMemory();
    ImageView third;
    next.loadInto(&third, address, filled(kPlaceholder));
    WAIT_FOR(colorOf(third) == QColor(Qt::red));

    // Cleared disk and memory: the picture has to come from the network,
    // which is gone, so the placeholder stays.
    next.clearDisk();
    next.clearMemory();
    EXPECT_EQ(next.diskCacheSize(), 0);
    ImageView fourth;
    bool answered = false;
    next.load(&fourth, address, [&](const QImage &image) { answered = image.isNull(); });
    WAIT_FOR(answered);
}

// Bad addresses answer at once; a local picture is decoded off the main
// thread and answered on a later turn.
TEST_F(ImageLoaderTest, LocalFilesAreDecodedLaterAndBadAddressesAnswerAtOnce)
{
    const QString path = AppFolders::tmp() + QStringLiteral("/local.png");
    QImage(2, 2, QImage::Format_ARGB32).save(path, "PNG");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_FALSE(AppFolders::holds(outside.path()));
    QImage(2, 2, QImage::Format_ARGB32).save(outside.filePath(QStringLiteral("local.png")), "PNG");

    QList<QPair<QUrl, bool>> cases = {
        {QUrl::fromLocalFile(path), true},
        {QUrl(), false},
        {QUrl(QStringLiteral("ftp://example.com/a.png")), false},
        {QUrl::fromLocalFile(path + QStringLiteral(".missing")), false},
        // A picture outside the app's folders, and one that only reads as if inside.
        {QUrl::fromLocalFile(outside.filePath(QStringLiteral("local.png"))), false},
        {QUrl::fromLocalFile(
             AppFolders::tmp() + QStringLiteral("/../../") +
             QDir(AppFolders::root()).relativeFilePath(outside.filePath(QStringLiteral("local.png")))),
         false},
        {QUrl(QStringLiteral("file:///") + outside.filePath(QStringLiteral("local.png")) +
              QStringLiteral("#http://")),
         false},
    };
    for (const auto &[address, found] : cases) {
        SCOPED_TRACE(address.toString().toStdString());
        QObject key;
        int calls = 0;
        bool gotPicture = false;
        loader->load(&key, address, [&](const QImage &image) {
            ++calls;
            gotPicture = !image.isNull();
        });
        EXPECT_EQ(calls, found ? 0 : 1);
        WAIT_FOR(calls == 1);
        EXPECT_EQ(gotPicture, found);
    }
    EXPECT_EQ(loader->transferCount(), 0);
}

// An SVG that draws the file at the address over its whole area.
QByteArray svgDrawing(const QString &href)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" height=\"4\">"
                          "<image xlink:href=\"%1\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></svg>")
        .arg(href)
        .toUtf8();
}

QByteArray encoded(const QColor &color, const char *format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture from outside is decoded only as a raster format the app shows,
// told by its bytes whatever its type says; nothing in it reads a file,
// even one that would never answer.
TEST_F(ImageLoaderTest, PicturesFromOutsideAreOnlyRasterPictures)
{
    const QString secret = AppFolders::tmp() + QStringLiteral("/secret.png");
    {
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(secret, "PNG"));
    }
    // One red pixel (Qt writes no GIF).
    const QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                         35);
    const QString fifo = AppFolders::tmp() + QStringLiteral("/fifo.png");
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString relative = QDir::current().relativeFilePath(secret);

    struct Case
    {
        const char *name;
        QByteArray body;
        QByteArray type;
        bool picture;
    };
    const QList<Case> cases = {
        {"svg naming a file", svgDrawing(QUrl::fromLocalFile(secret).toString()), "image/svg+xml", false},
        {"svg naming a path", svgDrawing(secret), "image/svg+xml", false},
        {"svg naming a relative path", svgDrawing(relative), "image/svg+xml", false},
        {"svg called png", svgDrawing(secret), "image/png", false},
        {"svg naming a pipe", svgDrawing(fifo), "image/png", false},
        {"a format not shown", encoded(Qt::red, "ICO"), "image/png", false},
        {"png called svg", encoded(Qt::red, "PNG"), "image/svg+xml", true},
        {"jpeg called text", encoded(Qt::red, "JPEG"), "text/plain", true},
        {"bmp", encoded(Qt::red, "BMP"), "image/bmp", true},
        {"gif", gif, "", true},
        {"webp", encoded(Qt::red, "WEBP"), "image/webp", true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.body.isEmpty());
        const QString path = QStringLiteral("/img/case%1").arg(++n);
        server->on("GET", path, FakeServer::Reply::text(c.body, 200, c.type));
        QObject key;
        int calls = 0;
        QImage got;
        loader->load(&key, url(path.mid(1)), [&](const QImage &image) {
            ++calls;
            got = image;
        });
        WAIT_FOR(calls == 1);
        ASSERT_EQ(got.isNull(), !c.picture);
        if (c.picture)
            EXPECT_GT(got.pixelColor(0, 0).red(), 200);
    }
    // Nor as a local picture of the app's own.
    for (const QString &local : {fifo, AppFolders::tmp() + QStringLiteral("/drawing.svg")}) {
        SCOPED_TRACE(local.toStdString());
        if (local.endsWith(QLatin1String(".svg"))) {
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(svgDrawing(secret));
        }
        QObject key;
        int calls = 0;
        bool gotPicture = true;
        loader->load(&key, QUrl::fromLocalFile(local), [&](const QImage &image) {
            ++calls;
            gotPicture = !image.isNull();
        });
        WAIT_FOR(calls == 1);
        EXPECT_FALSE(gotPicture);
    }
    QFile::remove(fifo);
}

// The mean step between neighbouring pixels along the middle row.
double edgeStep(const QImage &image)
{
    const int y = image.height() / 2;
    double sum = 0;
    for (int x = 1; x < image.width(); ++x)
        sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
    return sum / (image.width() - 1);
}

// A picture shown on a capture at twice its screen's ratio (as the screen
// renderer draws) is decoded at that ratio: as sharp as the source drawn
// there itself, not a picture at the screen's ratio blown up.
TEST_F(ImageLoaderTest, APictureIsDecodedAtTheRatioItIsShownAt)
{
    // Stripes a source pixel wide at twice 40 points.
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 5) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(stripes.save(&out, "PNG"));
    }
    server->on("GET", "/img/stripes.png", FakeServer::Reply::text(bytes, 200, "image/png"));
    constexpr int kRatio = 2;
    const auto captured = [](QWidget &view) {
        QImage image(view.size() * kRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kRatio);
        image.fill(Qt::red);
        QPainter painter(&image);
        view.render(&painter);
        return image;
    };
    ImageView crisp;
    crisp.resize(40, 40);
    crisp.setImage(QPixmap::fromImage(stripes));
    const double sharp = edgeStep(captured(crisp));
    ASSERT_GT(sharp, 200);

    ImageLoader::setShownRatio(kRatio);
    ImageView decoded;
    decoded.resize(40, 40);
    loader->loadInto(&decoded, url("img/stripes.png"), filled(kPlaceholder));
    WAIT_FOR(colorOf(decoded) != kPlaceholder);
    ImageLoader::setShownRatio(0);
    EXPECT_EQ(decoded.image().size(), QSize(80, 80));
    EXPECT_GT(edgeStep(captured(decoded)), sharp * 0.9);
}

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

// The app's loader sends the app's cookies (from the store as it is at each
// request) and keeps those a picture's reply sets there.
TEST_F(ImageLoaderTest, TheAppsLoaderTravelsWithTheAppsCookies)
{
    server->on("GET", "/img/red.png",
               FakeServer::Reply::text(png(Qt::red), 200, "image/png").cookie("seen", "yes"));
    auto jar = std::make_unique<NetCookieJar>();
    NetCookieJar *current = jar.get();
    ImageLoader::resetShared();
    ImageLoader::setSharedCookieJar([&current] { return current; });
    NetCookie session("JSESSIONID", "s1");
    session.setDomain("127.0.0.1");
    session.setPath("/");
    jar->setAllCookies({session});

    ImageView view;
    ImageLoader::shared().loadInto(&view, url("img/red.png"), filled(kPlaceholder));
    WAIT_FOR(colorOf(view) == QColor(Qt::red));
    ASSERT_EQ(server->countOf("/img/red.png"), 1);
    EXPECT_EQ(server->requestsTo("/img/red.png").first().cookies.value("JSESSIONID"), "s1");
    QStringList kept;
    for (const NetCookie &cookie : jar->cookiesForUrl(url("img/red.png")))
        kept << QString::fromLatin1(cookie.name());
    EXPECT_TRUE(kept.contains("seen")) << kept.join(' ').toStdString();

    // A store made again (a new session) is the one sent from.
    auto next = std::make_unique<NetCookieJar>();
    session.setValue("s2");
    next->setAllCookies({session});
    current = next.get();
    ImageLoader::shared().clearMemory();
    ImageLoader::shared().clearDisk();
    ImageView again;
    ImageLoader::shared().loadInto(&again, url("img/red.png"), filled(kPlaceholder));
    WAIT_FOR(colorOf(again) == QColor(Qt::red));
    EXPECT_EQ(server->requestsTo("/img/red.png").last().cookies.value("JSESSIONID"), "s2");
    current = nullptr;
    ImageLoader::setSharedCookieJar({});
    ImageLoader::resetShared();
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
    ImageLoader::setSharedCookieJar([&jar] { return &jar; });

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
    ImageLoader::setSharedCookieJar({});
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

// A small file that decodes huge is decoded at the size its view shows, or
// within the bound when no size is given, and memory holds it at that size.
TEST_F(ImageLoaderTest, AHugePictureIsDecodedAtTheSizeShown)
{
    server->on("GET", "/img/huge.png", FakeServer::Reply::text(pngOf(Qt::red, 2400), 200, "image/png"));
    const QUrl address = url("img/huge.png");

    ImageView view;
    view.resize(40, 30);
    loader->loadInto(&view, address, filled(kPlaceholder));
    WAIT_FOR(colorOf(view) == QColor(Qt::red));
    EXPECT_EQ(view.image().size(), QSize(40, 40));
    EXPECT_EQ(loader->cachedImage(address, QSize(40, 30)).size(), QSize(40, 40));

    QObject whole;
    QImage answered;
    loader->load(&whole, address, [&](const QImage &image) { answered = image; });
    WAIT_FOR(!answered.isNull());
    EXPECT_EQ(answered.size(), QSize(2048, 2048));
    EXPECT_EQ(server->countOf("/img/huge.png"), 1) << "the second size comes from the disk cache";

    // Shown again at the same size: from memory, at once.
    ImageView again;
    again.resize(40, 30);
    loader->loadInto(&again, address, filled(kPlaceholder));
    EXPECT_EQ(again.image().size(), QSize(40, 40));
}

// Decodes of rows that left the screen while they waited for their turn are
// withdrawn: none runs before the picture of a row in view.
TEST_F(ImageLoaderTest, DecodesOfDroppedRowsAreWithdrawn)
{
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        paths << AppFolders::tmp() + QStringLiteral("/row%1.png").arg(i);
        QImage(64, 64, QImage::Format_RGB32).save(paths.last(), "PNG");
    }
    const QString visible = AppFolders::tmp() + QStringLiteral("/visible.png");
    QImage(8, 8, QImage::Format_RGB32).save(visible, "PNG");

    // Both decoders held busy, so that every decode asked now waits its turn.
    struct Gate
    {
        QSemaphore held, open;
    };
    const auto gate = std::make_shared<Gate>();
    // Opened whichever way the test ends.
    struct Opener
    {
        std::shared_ptr<Gate> gate;
        ~Opener() { gate->open.release(2); }
    } opener{gate};
    QObject context;
    for (int i = 0; i < 2; ++i) {
        ImageDecode::run(
            &context,
            [gate] {
                gate->held.release();
                gate->open.acquire();
                return QImage();
            },
            [](const QImage &) {});
    }
    const int idle = ImageDecode::running() - 2;
    WAIT_FOR(gate->held.available() == 2);

    {
        std::vector<std::unique_ptr<QObject>> rows;
        for (const QString &path : paths) {
            rows.push_back(std::make_unique<QObject>());
            loader->load(rows.back().get(), QUrl::fromLocalFile(path), [](const QImage &) {});
        }
    } // scrolled past
    QObject row;
    bool shown = false;
    loader->load(&row, QUrl::fromLocalFile(visible),
                 [&shown](const QImage &image) { shown = !image.isNull(); });
    drainEvents();
    EXPECT_EQ(ImageDecode::running(), idle + 3) << "the two held and the visible one";
    gate->open.release(2);
    WAIT_FOR(shown);
    WAIT_FOR(ImageDecode::running() == idle);
    for (const QString &path : paths)
        EXPECT_TRUE(loader->cachedImage(QUrl::fromLocalFile(path)).isNull()) << path.toStdString();
    EXPECT_EQ(loader->transferCount(), 0);
}

} // namespace
