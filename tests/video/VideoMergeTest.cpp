// Joining segments: small videos written here with FFmpeg's own encoder,
// rotated and not, of different sizes; and first frames asked for by
// several at once.
#include "video/VideoMerge.h"
#include "core/video/BufferVideoFirstImage.h"
#include "core/video/VideoFrameReader.h"
#include "support/TestVideo.h"
#include "support/Wait.h"

#include <QFile>
#include <QTemporaryDir>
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

class VideoMergeTest : public ::testing::Test
{
protected:
    QString video(const QString &name, int w, int h, int rotation, int frames)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeTestVideo(path, w, h, rotation, frames));
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(VideoMergeTest, SegmentsJoinUprightIntoOneSquare)
{
    // A phone's portrait segment (stored sideways), then two landscape ones.
    const QStringList segments = {
        video(QStringLiteral("a.mp4"), 96, 64, 90, 3),
        video(QStringLiteral("b.mp4"), 80, 64, 0, 5),
        video(QStringLiteral("c.mp4"), 64, 48, 0, 7),
    };
    double sum = 0;
    for (const QString &segment : segments)
        sum += VideoMerge::duration(segment);
    ASSERT_GT(sum, 0.4);

    const QString output = dir.filePath(QStringLiteral("merged.mp4"));
    double lastProgress = -1;
    bool backwards = false;
    const QString error = VideoMerge::merge(segments, output, [&](double done) {
        backwards = backwards || done < lastProgress;
        lastProgress = done;
    });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(backwards);
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);
    EXPECT_NEAR(VideoMerge::duration(output), sum, 0.02);

    // R = min(largest width 96, largest height 64).
    const QImage first = VideoFrameReader::frameAt(output, 0);
    ASSERT_EQ(first.size(), QSize(64, 64));
    // The sideways segment stands upright: its left half (red) on top.
    EXPECT_TRUE(reddish(first.pixel(32, 8)));
    EXPECT_TRUE(bluish(first.pixel(32, 56)));
    // The last one keeps red on the left, cropped about its centre.
    const QImage last = VideoFrameReader::frameAt(output, sum - 0.05);
    ASSERT_EQ(last.size(), QSize(64, 64));
    EXPECT_TRUE(reddish(last.pixel(8, 32)));
    EXPECT_TRUE(bluish(last.pixel(56, 32)));

    // The index is in front (faststart): "moov" before "mdat".
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.indexOf("mdat"), 0);
    EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
}

TEST_F(VideoMergeTest, ABrokenSegmentFailsOnceWithItsError)
{
    QFile broken(dir.filePath(QStringLiteral("broken.mov")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(2048, 'x'));
    broken.close();
    const QStringList segments = {video(QStringLiteral("a.mp4"), 64, 48, 0, 3), broken.fileName()};
    const QString output = dir.filePath(QStringLiteral("merged.mp4"));

    QObject context;
    QStringList answers;
    VideoMerge::mergeAsync(segments, output, &context, {}, [&](const QString &error) { answers << error; });
    WAIT_FOR(!answers.isEmpty());
    drainEvents();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0].contains(QStringLiteral("broken.mov"))) << answers[0].toStdString();
    EXPECT_FALSE(QFile::exists(output));

    // Nothing at all, or a missing file, fails the same way.
    EXPECT_FALSE(VideoMerge::merge({}, output).isEmpty());
    EXPECT_FALSE(VideoMerge::merge({dir.filePath(QStringLiteral("missing.mov"))}, output).isEmpty());
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(VideoMerge::duration(broken.fileName()), -1);
}

TEST_F(VideoMergeTest, OneAddressAskedTwiceIsReadOnce)
{
    const QString url = QUrl::fromLocalFile(video(QStringLiteral("v.mp4"), 640, 480, 90, 3)).toString();
    QList<QImage> answers;
    for (int i = 0; i < 3; ++i)
        BufferVideoFirstImage::getFirstFrameImageFromURL(url, [&](const QImage &image) { answers << image; });
    WAIT_FOR(answers.size() == 3);
    // Upright, capped at 400 x 400, one picture shared by all three.
    EXPECT_EQ(answers[0].size(), QSize(300, 400));
    EXPECT_EQ(answers[1].cacheKey(), answers[0].cacheKey());
    EXPECT_EQ(answers[2].cacheKey(), answers[0].cacheKey());
    EXPECT_TRUE(QFile::exists(BufferVideoFirstImage::cacheFolder() + QLatin1Char('/') +
                              BufferVideoFirstImage::fileNameForURL(url)));
}
