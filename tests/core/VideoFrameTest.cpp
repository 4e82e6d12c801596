// First frames of videos: a small MPEG-4 file written here with FFmpeg's own
// encoder, upright by its display rotation, and the first-frame disk cache.
#include "core/CommonImage.h"
#include "core/video/BufferVideoFirstImage.h"
#include "core/video/VideoFrameReader.h"
#include "platform/AppFolders.h"
#include "support/TestVideo.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {0, QSize(64, 32), QPoint(8, 16), QPoint(56, 16)},
        {90, QSize(32, 64), QPoint(16, 8), QPoint(16, 56)},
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
    ASSERT_TRUE(waitUntil([&] { return answers == 1; }));
    EXPECT_EQ(first.size(), QSize(400, 300));
    const QString cached =
        BufferVideoFirstImage::cacheFolder() + QLatin1Char('/') + BufferVideoFirstImage::fileNameForURL(url);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(cached); }));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(BufferVideoFirstImage::fileNameForURL(url))
                    .hasMatch());

    // From the cache: at once, without the video.
    QFile::remove(QUrl(url).toLocalFile());
    QImage second;
    BufferVideoFirstImage::getFirstFrameImageFromURL(url, [&](const QImage &image) { second = image; });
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
