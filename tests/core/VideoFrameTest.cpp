// First frames of videos: a small MPEG-4 file written here with FFmpeg's own
// encoder, upright by its display rotation, and the first-frame disk cache.
#include "core/CommonImage.h"
#include "core/video/BufferVideoFirstImage.h"
#include "core/video/VideoFrameReader.h"
#include "platform/AppFolders.h"
#include "support/FakeServer.h"
#include "support/TestVideo.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace kerav;
using namespace kerav::test;

namespace {

bool reddish(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 100;
}
bool bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 100;
}

class VideoFrameTest : public ::testing::Test
{
protected:
    QString video(int w, int h, int rotation)
    {
        const QString path = dir.filePath(QStringLiteral("v%1.mp4").arg(rotation));
        EXPECT_TRUE(writeTestVideo(path, w, h, rotation));
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(VideoFrameTest, FramesComeUprightAndFitTheSize)
{
    struct Case
    {
        int rotation;
        QSize size;
        // Where the red half lies once upright.
        QPoint red;
        QPoint blue;
    };
    // A turn that is no quarter turn counts as the quarter turn nearest it.
    const Case cases[] = {
        {0, QSize(64, 32), QPoint(8, 16), QPoint(56, 16)},
        {44, QSize(64, 32), QPoint(8, 16), QPoint(56, 16)},
        {46, QSize(32, 64), QPoint(16, 8), QPoint(16, 56)},
        {89, QSize(32, 64), QPoint(16, 8), QPoint(16, 56)},
        {90, QSize(32, 64), QPoint(16, 8), QPoint(16, 56)},
        {91, QSize(32, 64), QPoint(16, 8), QPoint(16, 56)},
        {-90, QSize(32, 64), QPoint(16, 56), QPoint(16, 8)},
        {270, QSize(32, 64), QPoint(16, 56), QPoint(16, 8)},
    };
    for (const Case &c : cases) {
        const QImage frame = VideoFrameReader::frameAt(video(64, 32, c.rotation));
        ASSERT_FALSE(frame.isNull()) << c.rotation;
        EXPECT_EQ(frame.size(), c.size) << c.rotation;
        EXPECT_TRUE(reddish(frame.pixel(c.red))) << c.rotation;
        EXPECT_TRUE(bluish(frame.pixel(c.blue))) << c.rotation;
    }
    // Capped at the size, the aspect kept.
    const QImage capped = VideoFrameReader::frameAt(video(640, 320, 90), 0, QSize(400, 400));
    EXPECT_EQ(capped.size(), QSize(200, 400));
    // The thumbnail of the body editor: the frame at 1/60 second.
    EXPECT_EQ(Common::getThumbnailFromVideo(video(64, 32, 90)).size(), QSize(32, 64));
}

TEST_F(VideoFrameTest, UnreadableSourcesGiveNoPicture)
{
    QFile broken(dir.filePath(QStringLiteral("broken.mp4")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    for (const QString &source : {broken.fileName(), dir.filePath(QStringLiteral("missing.mp4")), QString()})
        EXPECT_TRUE(VideoFrameReader::frameAt(source).isNull()) << source.toStdString();
    EXPECT_TRUE(Common::getThumbnailFromVideo(broken.fileName()).isNull());
}

// FFmpeg opens a file as a file and a web address with the web's protocols:
// nothing that reads other files or joins them.
TEST_F(VideoFrameTest, OnlyFilesAndWebAddressesOpen)
{
    const QString path = video(64, 32, 0);
    const QString colon = dir.filePath(QStringLiteral("a:b.mp4"));
    ASSERT_TRUE(QFile::copy(path, colon));
    for (const QString &source : {path, QUrl::fromLocalFile(path).toString(), colon})
        EXPECT_FALSE(VideoFrameReader::frameAt(source).isNull()) << source.toStdString();
    for (const QString &source : {QStringLiteral("concat:") + path + QLatin1Char('|') + path,
                                  QStringLiteral("subfile,,start,0,end,0,,:") + path,
                                  QStringLiteral("async:file:") + path, QStringLiteral("cache:") + path})
        EXPECT_TRUE(VideoFrameReader::frameAt(source).isNull()) << source.toStdString();
}

// A playlist from the web names what it plays with the web's protocols only:
// a segment that is a local file reads nothing, the same video from the web
// plays.
TEST_F(VideoFrameTest, AWebPlaylistReadsNoLocalFile)
{
    const QString path = video(64, 32, 0);
    FakeServer server;
    server.on("GET", "/v.mp4", FakeServer::Reply::file(path, 200, "video/mp4"));
    const auto playlist = [&](const QString &name, const QString &segment) {
        server.on("GET", "/" + name,
                  FakeServer::Reply::text("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" +
                                              segment.toUtf8() + "\n#EXT-X-ENDLIST\n",
                                          200, "application/vnd.apple.mpegurl"));
        return server.baseUrl(name);
    };
    // FFmpeg asks this thread's server: the frame is read on another.
    const auto frameOf = [](const QString &source) {
        auto frame = std::async(std::launch::async, [source] { return VideoFrameReader::frameAt(source); });
        EXPECT_TRUE(
            waitUntil([&] { return frame.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return frame.get();
    };
    EXPECT_FALSE(frameOf(playlist("web.m3u8", server.baseUrl("v.mp4"))).isNull());
    for (const QString &segment : {QStringLiteral("file:") + path, QUrl::fromLocalFile(path).toString()})
        EXPECT_TRUE(frameOf(playlist("local.m3u8", segment)).isNull()) << segment.toStdString();
}

TEST_F(VideoFrameTest, FirstFramesAreCachedByTheDigestOfTheAddress)
{
    EXPECT_EQ(BufferVideoFirstImage::fileNameForURL(QStringLiteral("abc")),
              QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    const QString url = QUrl::fromLocalFile(video(640, 480, 0)).toString();

    int answers = 0;
    QImage first;
    BufferVideoFirstImage::getFirstFrameImageFromURL(url, [&](const QImage &image) {
        ++answers;
        first = image;
    });
    EXPECT_EQ(answers, 0); // not before it returns
    WAIT_FOR(answers == 1);
    EXPECT_EQ(first.size(), QSize(400, 300));
    const QString cached =
        BufferVideoFirstImage::cacheFolder() + QLatin1Char('/') + BufferVideoFirstImage::fileNameForURL(url);
    WAIT_FOR(QFile::exists(cached));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(BufferVideoFirstImage::fileNameForURL(url))
                    .hasMatch());

    // From the cache, without the video, decoded off the main thread.
    QFile::remove(QUrl(url).toLocalFile());
    QImage second;
    BufferVideoFirstImage::getFirstFrameImageFromURL(url, [&](const QImage &image) { second = image; });
    EXPECT_TRUE(second.isNull()); // not before it returns
    WAIT_FOR(!second.isNull());
    EXPECT_EQ(second.size(), QSize(400, 300));

    // A broken video never answers and writes nothing.
    QFile broken(dir.filePath(QStringLiteral("broken.mp4")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a video");
    broken.close();
    const QString brokenUrl = QUrl::fromLocalFile(broken.fileName()).toString();
    bool called = false;
    BufferVideoFirstImage::getFirstFrameImageFromURL(brokenUrl, [&](const QImage &) { called = true; });
    drainEvents(20);
    QThreadPool::globalInstance()->waitForDone();
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_FALSE(QFile::exists(BufferVideoFirstImage::cacheFolder() + QLatin1Char('/') +
                               BufferVideoFirstImage::fileNameForURL(brokenUrl)));
}
