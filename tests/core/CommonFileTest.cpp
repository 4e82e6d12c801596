/*
 * Checks the file helpers of Common at their edges: how a byte count is worded, how a name maps to
 * an icon, an image flag and a web view flag, and how a bare name turns into a path. The first
 * tests run literal cases through these calls. The last one saves a real picture under the
 * documents folder, reads it back from the same path and compares the description built from it,
 * so it needs that folder to be writable.
 */
#include "core/CommonFile.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace kerav {
namespace {

// A unit starts one byte above its power of 1024, so 1024 is still printed in bytes and 1048576
// still in KB. 5 * 1048576 + 524288 bytes are 5.5 times 1048576, hence "5.50 MB". The largest
// quint64 stays in MB too: 2^64 / 2^20 is 2^44, or 17592186044416.
TEST(CommonFileTest, SizeFormatBoundaries)
{
    const struct
    {
        quint64 size;
        const char *text;
    } cases[] = {
        {0, "0 B"},
        {1024, "1024 B"},
        {1025, "1.00 KB"},
        {1048576, "1024.00 KB"},
        {1048577, "1.00 MB"},
        {5 * 1048576ull + 524288, "5.50 MB"},
        {18446744073709551615ull, "17592186044416.00 MB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Common::getFileSizeFormatString(c.size), QString::fromLatin1(c.text)) << c.size;
}

// What counts is the text after the last dot, so "a.tar.zip" is a zip, while "pdf" without a dot
// and "trailing." have no type. The three answers are independent: "icon.ico" is an image and
// still gets the general file icon.
TEST(CommonFileTest, TypeListsGoByTheLastExtensionInAnyCase)
{
    const struct
    {
        const char *name;
        const char *icon;
        bool image;
        bool webView;
    } cases[] = {
        {"report.PDF", "pdf_preview", false, true}, {"a.tar.zip", "zip_preview", false, false},
        {"notes.txt", "txt_preview", false, true},  {"photo.JPeG", "file_preview", true, false},
        {"clip.mov", "mov_preview", false, true},   {"archive.xyz", "file_preview", false, false},
        {"README", "file_preview", false, false},   {"trailing.", "file_preview", false, false},
        {"pdf", "file_preview", false, false},      {"icon.ico", "file_preview", true, false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(Common::getFileIconImageByName(name), QString::fromLatin1(c.icon)) << c.name;
        EXPECT_EQ(Common::checkIsImageOrNot(name), c.image) << c.name;
        EXPECT_EQ(Common::checkDoSupportByWebView(name), c.webView) << c.name;
    }
}

TEST(CommonFileTest, NamesAndPaths)
{
    EXPECT_EQ(Common::getFileNameFromPath(QStringLiteral("/a/b/c.jpg")), QStringLiteral("c.jpg"));
    EXPECT_EQ(Common::getFileNameFromPath(QStringLiteral("c.jpg")), QStringLiteral("c.jpg"));
    EXPECT_EQ(Common::getFileNameFromPath(QStringLiteral("/a/")), QStringLiteral(""));
    EXPECT_EQ(Common::getFilePathFromName(QStringLiteral("x.jpg")),
              QDir(AppFolders::documents()).filePath("x.jpg"));
}

TEST(CommonFileTest, SaveImageReplacesAndDescribesTheFile)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(Common::saveImage(red, QStringLiteral("pic.jpg")));
    // Differs from the first picture in size and colour, so that the read below can tell a
    // replaced file from one left in place.
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(Common::saveImage(blue, QStringLiteral("pic.jpg")));

    const QString path = Common::getFilePathFromName(QStringLiteral("pic.jpg"));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    EXPECT_EQ(back.size(), QSize(20, 10));
    // JPEG is lossy, so the blue part is held to a threshold and not to 255.
    EXPECT_GT(qBlue(back.pixel(10, 5)), 200);

    const QVariantMap info = Common::getFileInfo(QStringLiteral("pic.jpg"));
    EXPECT_EQ(info.value(QStringLiteral("fileSize")).toLongLong(), QFileInfo(path).size());
    // Two decimals of a megabyte round so small a file down to zero; the exact count is in
    // fileSize.
    EXPECT_EQ(info.value(QStringLiteral("fileSizeMB")).toString(), QStringLiteral("0.00 MB"));
    EXPECT_TRUE(info.value(QStringLiteral("modifyDate"))
                    .toString()
                    .contains(QRegularExpression(
                        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:(AM|PM)$"))));
    EXPECT_TRUE(info.value(QStringLiteral("fileName")).toString().endsWith(QStringLiteral(".Regular")));

    EXPECT_TRUE(Common::getFileInfo(QStringLiteral("missing.jpg")).isEmpty());
    // A null image has to fail without leaving an empty file behind.
    EXPECT_FALSE(Common::saveImage(QImage(), QStringLiteral("none.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Common::getFilePathFromName(QStringLiteral("none.jpg"))));
}

} // namespace
} // namespace kerav
