/*
 * Checks the registry that turns picture names into pixmaps, partly against the JSON table it is
 * built from and partly by sampling drawn pixels. A request carries a name, a night flag and
 * optionally a function that resolves skin colour keys. The registry is used through static calls,
 * so its cache and its list of missing names carry over from one test to the next. The skin colour
 * test therefore clears the cache around its work.
 */
#include "platform/ui/ImageRegistry.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

TEST(ImageRegistryTest, EveryTableEntryHasADrawing)
{
    // Checked first and fatally, so a missing font gives one clear message and not a failure for
    // each picture drawn from it.
    ASSERT_FALSE(ImageRegistry::iconFontFamily().isEmpty())
        << "the Material Design icon font is not installed";
    const QStringList names = ImageRegistry::names();
    // Guards the loop below, which would pass without checking anything if the table came back
    // empty.
    ASSERT_GT(names.size(), 50);
    for (const QString &name : names) {
        EXPECT_TRUE(ImageRegistry::hasDrawing(name)) << name.toStdString();
        const QPixmap pm = ImageRegistry::image(name, false);
        EXPECT_FALSE(pm.isNull()) << name.toStdString();
    }
    EXPECT_FALSE(ImageRegistry::missingNames().contains(names.value(0)));
}

// The table is read an entry at a time: every name and size is the file's.
TEST(ImageRegistryTest, EntriesAreTheTableFilesEntries)
{
    QFile file(QStringLiteral(":/images/images.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Broken JSON yields an empty object, which the size check on the next line catches.
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_GT(table.size(), 50);
    // QJsonObject gives its keys sorted, so this compares the order of names() as well as its
    // content.
    EXPECT_EQ(ImageRegistry::names(), table.keys());
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QJsonArray size = it.value().toObject().value(QStringLiteral("size")).toArray();
        ASSERT_EQ(size.size(), 2) << it.key().toStdString();
        EXPECT_EQ(ImageRegistry::pointSize(it.key()), QSizeF(size.at(0).toDouble(), size.at(1).toDouble()))
            << it.key().toStdString();
    }
}

TEST(ImageRegistryTest, IconGlyphsAreDrawnCentredInTheirColour)
{
    // A round glyph: its ink sits in the middle of the picture.
    const QImage img = ImageRegistry::image("textfield_clear", false).toImage();
    ASSERT_EQ(img.size(), QSize(30, 30));
    QRect ink;
    QColor solid;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            // Grows the rectangle by one pixel at a time, from an empty one, until it bounds
            // everything drawn.
            ink |= QRect(x, y, 1, 1);
            // Half-transparent pixels on smoothed edges may carry a rounded colour, so only fully
            // opaque ones are used to judge it. With none at all, solid stays invalid and the last
            // check fails.
            if (c.alpha() == 255)
                solid = c;
        }
    }
    ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
    EXPECT_GT(ink.width(), 15);
    // The picture is 30 pixels wide, so its middle is 15; the ink may sit anywhere from 13 to 17.
    EXPECT_NEAR(ink.center().x(), 15, 2);
    EXPECT_NEAR(ink.center().y(), 15, 2);
    EXPECT_EQ(solid, QColor(0xb3, 0xb3, 0xb3));
}

TEST(ImageRegistryTest, PicturesAreTwiceTheirPointSize)
{
    const QPixmap pm = ImageRegistry::image("nav_back_white", false);
    // QPixmap::size() counts device pixels: 14 x 22 points at ratio 2 make 28 x 44.
    EXPECT_EQ(pm.size(), QSize(28, 44));
    EXPECT_EQ(pm.devicePixelRatio(), 2.0);
    EXPECT_EQ(ImageRegistry::pointSize("nav_back_white"), QSizeF(14, 22));
}

TEST(ImageRegistryTest, FileSuffixesNameTheSamePicture)
{
    EXPECT_TRUE(ImageRegistry::contains("waiting_bk.png"));
    EXPECT_TRUE(ImageRegistry::contains("photoDefault.png"));
    EXPECT_TRUE(ImageRegistry::contains("like-20@2x.png"));
    EXPECT_EQ(ImageRegistry::normalizedName("waiting_bk.png"), "waiting_bk");
    // The suffixed name must work for drawing too, not just for lookup: 154 pixels are 77 points
    // at ratio 2.
    EXPECT_EQ(ImageRegistry::image("waiting_bk.png", false).size(), QSize(154, 154));
}

TEST(ImageRegistryTest, UnknownNamesDrawAPlaceholderAndAreLoggedOnce)
{
    const QString name = QStringLiteral("no_such_picture_here");
    EXPECT_FALSE(ImageRegistry::contains(name));
    const QPixmap first = ImageRegistry::image(name, false);
    const QPixmap second = ImageRegistry::image(name, true);
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
    // Asked for twice, by day and by night, the name is still listed once.
    EXPECT_EQ(ImageRegistry::missingNames().count(name), 1);

    // Visible: the border is drawn in a loud colour.
    const QImage img = first.toImage();
    // One pixel in from the corner, to land on the border and not on its outermost edge.
    const QColor corner = img.pixelColor(1, 1);
    EXPECT_GT(corner.red(), 200);
    EXPECT_GT(corner.alpha(), 100);

    EXPECT_TRUE(ImageRegistry::image("", false).isNull()) << "an empty name is no picture";
}

TEST(ImageRegistryTest, SkinKeysResolveThroughTheCallersColours)
{
    // Drops any "nav" picture left by an earlier test, so the colours below come from these two
    // functions.
    ImageRegistry::clearCache();
    // Any other key gets an invalid colour, which tells the registry that the caller does not know
    // it.
    const auto red = [](const QString &key) { return key == "Theme_Color" ? QColor(255, 0, 0) : QColor(); };
    const auto blue = [](const QString &key) { return key == "Theme_Color" ? QColor(0, 0, 255) : QColor(); };
    const QImage day = ImageRegistry::image("nav", false, red).toImage();
    const QImage night = ImageRegistry::image("nav", true, blue).toImage();
    EXPECT_EQ(day.size(), QSize(640, 128));
    EXPECT_EQ(day.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(night.pixelColor(5, 5), QColor(0, 0, 255));

    // A picture first asked for without the skin's colours draws grey and
    // must not be handed out later as the skinned one.
    ImageRegistry::clearCache();
    EXPECT_EQ(ImageRegistry::image("nav", false).toImage().pixelColor(5, 5), QColor(128, 128, 128));
    // The cache is deliberately not cleared since the grey picture was drawn, so a cache that
    // ignored the colour function would hand back grey here.
    EXPECT_EQ(ImageRegistry::image("nav", false, red).toImage().pixelColor(5, 5), QColor(255, 0, 0));
    // Leaves no red picture behind for later tests.
    ImageRegistry::clearCache();
}

} // namespace

// A picture's placeholder stays a dark tile at night, light grey by day; the
// waiting box hides what lies under it.
TEST(ImageRegistryTest, PlaceholdersAreDarkAtNightTheWaitingBoxIsOpaqueAndTabsSitOnTheirEdge)
{
    for (const char *name :
         {"default_m", "default_image", "user_placeholder", "vote_default", "default_album_bk"}) {
        SCOPED_TRACE(name);
        const QImage day = ImageRegistry::image(name, false).toImage();
        const QImage night = ImageRegistry::image(name, true).toImage();
        // Above the glyph, inside any rounding.
        const QPoint tile(day.width() / 2, day.height() / 8);
        // Bounds on the grey level, not exact colours, let the shades be tuned as long as day
        // stays light and night dark.
        EXPECT_GT(qGray(day.pixel(tile)), 180);
        EXPECT_LT(qGray(night.pixel(tile)), 60);
    }
    const QImage waiting = ImageRegistry::image("waiting_bk", false).toImage();
    EXPECT_EQ(qAlpha(waiting.pixel(waiting.width() / 2, waiting.height() / 2)), 255);
    // The collection tab comes out of the right edge: round on its left only.
    const QImage tab = ImageRegistry::image("collection_icon_bk", false).toImage();
    // A transparent top left corner shows the rounding, and an opaque top right one shows that the
    // tab meets the edge without a gap.
    EXPECT_EQ(qAlpha(tab.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(tab.pixel(tab.width() - 1, 0)), 255);
}
