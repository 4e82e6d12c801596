// The image loader: one transfer an address, rows reused or gone, failed
// pictures, the memory and disk caches, local files.
#include "ImageLoaderTest.h"

#include "platform/AppFolders.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include "support/Wait.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kerav;
using namespace kerav::test;

namespace {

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

} // namespace
