// QR codes written and read back, and the still frame source.
#include "platform/scan/QrCodeReader.h"
#include "platform/scan/StillFrameSource.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;

TEST(QrCodeReaderTest, CodesReadBackTheirText)
{
    // The texts cover a plain path, characters outside Latin-1 and a single letter, so both the
    // encoding of the text and the shortest content are tried.
    for (const QString &text :
         {QStringLiteral("mobile/meeting/sign/42"), QStringLiteral("签到 ÄÖ ✓"), QStringLiteral("x")}) {
        SCOPED_TRACE(text.toStdString());
        const QImage code = QrCodeReader::encode(text, 240);
        ASSERT_FALSE(code.isNull());
        EXPECT_EQ(QrCodeReader::decode(code), QStringList{text});
    }
    // A picture without a code and a null picture both give an empty list.
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(QrCodeReader::decode(blank).isEmpty());
    EXPECT_TRUE(QrCodeReader::decode(QImage()).isEmpty());
}

TEST(QrCodeReaderTest, TwoCodesInOnePictureAreBothFound)
{
    // Two codes of 300 pixels with a white gap of 20 between them make the width of 620.
    QImage frame(620, 300, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.drawImage(0, 0, QrCodeReader::encode(QStringLiteral("left"), 300));
    painter.drawImage(320, 0, QrCodeReader::encode(QStringLiteral("right"), 300));
    painter.end();
    QStringList found = QrCodeReader::decode(frame);
    // Sorted because the order in which codes are found does not matter here.
    found.sort();
    EXPECT_EQ(found, (QStringList{"left", "right"}));
}

TEST(QrCodeReaderTest, AStillSourceHandsOnFramesOnlyWhileRunning)
{
    StillFrameSource source;
    QSignalSpy frames(&source, &FrameSource::frameArrived);
    QImage frame(10, 10, QImage::Format_RGB32);
    // The same frame is fed before the start, while running and after the stop; only the middle
    // one may arrive, and the others are dropped, not kept for later.
    source.feed(frame);
    source.start();
    source.feed(frame);
    source.stop();
    source.feed(frame);
    EXPECT_EQ(frames.count(), 1);
}
