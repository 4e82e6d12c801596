/*
 * Checks the separate pieces behind a profile page: the scroll rules of its header, the
 * preparation of picked pictures, the set of blurred covers and the texts of the detail rows. They
 * are called directly, without a page or a server. Pictures are painted so that a few sampled
 * pixels tell how they were cropped, and smoothness is reduced to one number that can be compared.
 * Order matters in two tests: the header remembers whether its bar is collapsed, and the temp
 * folder keeps what an earlier write left in it.
 */
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "users/profile/ProfileBlurLevels.h"
#include "users/profile/ProfileHeaderScroll.h"
#include "users/profile/ProfileImagePrep.h"
#include "users/profile/UserDetailView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

using Switch = ProfileHeaderScroll::Switch;

// A picture whose left half is red and right half blue, with a green band
// along its top, so a crop shows where it came from.
QImage marked(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::red);
    // The width is w - w / 2 rather than w / 2 so that an odd picture has no unpainted column: at
    // w = 5 red covers 2 columns and blue the other 3.
    painter.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    // Painted last so that it lies over both halves. The height is cut to whole pixels: 50 rows
    // for a height of 1000, none for a height below 20.
    painter.fillRect(0, 0, w, h / 20, Qt::green);
    return image;
}

// Reads the red channel only, so the pictures compared must differ in red. A picture less than two
// pixels wide gives 0.
int steepestStep(const QImage &image)
{
    // The largest jump between horizontal neighbours: it falls as the
    // picture gets smoother.
    int steepest = 0;
    // Sampling every fourth row is enough for an upright edge, which looks the same in each row.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 1; x < image.width(); ++x)
            steepest = std::max(steepest, std::abs(qRed(image.pixel(x, y)) - qRed(image.pixel(x - 1, y))));
    return steepest;
}

} // namespace

TEST(ProfileHeaderScrollTest, ScrollingUpCollapsesAtTheSwitchOffsetAndRaisesTheBlur)
{
    struct Stop
    {
        double y;
        Switch change;
        std::optional<double> titleOffset;
        std::optional<int> blur;
        bool collapsed;
    };
    // One header takes these stops in turn, so a row's result depends on the rows before it: 52
    // reports no change because 33 already collapsed the bar, and 31 reports ToExpanded for the
    // same reason. Where a title offset is expected it fits 92 - y held at 0: 53 gives 39, 62
    // gives 30 and 93 gives 0.
    const QList<Stop> stops = {
        {-64, Switch::None, {}, {}, false}, {0, Switch::None, {}, {}, false},
        {32, Switch::None, {}, {}, false},  {33, Switch::ToMinified, {}, {}, true},
        {52, Switch::None, {}, {}, true},   {53, Switch::None, 39, 4, true},
        {62, Switch::None, 30, 5, true},    {92, Switch::None, 0, 10, true},
        {93, Switch::None, 0, 10, true},    {100, Switch::None, {}, {}, true},
        {60, Switch::None, 32, 5, true},    {31, Switch::ToExpanded, {}, {}, false},
        {-64, Switch::None, {}, {}, false},
    };
    ProfileHeaderScroll header;
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.y);
        const auto step = header.scrolled(stop.y);
        EXPECT_EQ(step.change, stop.change);
        EXPECT_EQ(step.titleOffset, stop.titleOffset);
        EXPECT_EQ(step.blurLevel, stop.blur);
        EXPECT_EQ(header.barIsCollapsed(), stop.collapsed);
    }
}

TEST(ProfileHeaderScrollTest, BlurLevelsByTenths)
{
    // The fraction is rounded up to the next tenth, so 0.7 stays at 7 while 0.71 gives 8. Zero and
    // below are raised to level 1, and a fraction above 1 gives 0.
    const QList<std::pair<double, int>> cases = {{-1, 1},  {0, 1},    {0.1, 1},  {0.11, 2}, {0.3, 3},
                                                 {0.7, 7}, {0.71, 8}, {1.0, 10}, {1.01, 0}};
    for (const auto &[fraction, level] : cases)
        EXPECT_EQ(ProfileHeaderScroll::blurLevelFor(fraction), level) << fraction;
}

TEST(ProfileHeaderScrollTest, CoverAndAvatarFollowTheHeader)
{
    // The expected heights fit 96 - y with a floor of 64: -64 gives 160, 32 gives exactly 64, and
    // 200 stays there.
    EXPECT_EQ(ProfileHeaderScroll::coverHeight(-64), 160);
    EXPECT_EQ(ProfileHeaderScroll::coverHeight(32), 64);
    EXPECT_EQ(ProfileHeaderScroll::coverHeight(200), 64);
    // The avatar keeps 60 until its top would pass 131.5, then shrinks to 45.
    EXPECT_EQ(ProfileHeaderScroll::avatarSide(197), 60);
    // 181.5 - 131.5 leaves 50, which is within the limits. The neighbours hit them: 197 would
    // leave 65.5 and is held at 60, 150 would leave 18.5 and is raised to 45.
    EXPECT_EQ(ProfileHeaderScroll::avatarSide(181.5), 50);
    EXPECT_EQ(ProfileHeaderScroll::avatarSide(150), 45);
}

TEST(ProfileImagePrepTest, PicturesBecomeTheCentredSquareOfTheirShorterSide)
{
    struct Case
    {
        const char *name;
        QSize size;
        int side;
        // Colours expected at the square's left and right edge and at its top.
        QColor left, right;
        // For 400 x 1000 the cut starts 300 rows down, while the band is only 50 rows high, so no
        // green can remain. The other two shapes keep their full height and with it the band.
        bool bandAtTop;
    };
    const QList<Case> cases = {
        // 3000 x 2000 is first reduced to 1024 x 683, then cut at x = 170.5.
        {"landscape", {3000, 2000}, ProfileImagePrep::kCoverSide, Qt::red, Qt::blue, true},
        // Portrait: the square starts half the difference down, below the band.
        {"portrait", {400, 1000}, ProfileImagePrep::kAvatarSide, Qt::red, Qt::blue, false},
        {"square", {500, 500}, ProfileImagePrep::kAvatarSide, Qt::red, Qt::blue, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage square = ProfileImagePrep::squareImage(marked(c.size.width(), c.size.height()), c.side);
        ASSERT_EQ(square.size(), QSize(c.side, c.side));
        // The samples lie two pixels in from the edges, away from pixels that scaling may blend,
        // and at half height, well below the band.
        EXPECT_EQ(QColor(square.pixel(2, c.side / 2)), c.left);
        EXPECT_EQ(QColor(square.pixel(c.side - 3, c.side / 2)), c.right);
        EXPECT_EQ(QColor(square.pixel(c.side / 4, 1)) == QColor(Qt::green), c.bandAtTop);
    }
}

TEST(ProfileImagePrepTest, TheTempFolderIsReplacedByEachPick)
{
    const QString first = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(marked(64, 32)));
    ASSERT_FALSE(first.isEmpty());
    // A file the code did not write itself shows that the whole folder is emptied, not just the
    // previous picture.
    QFile stray(QDir(ProfileImagePrep::tempFolder()).filePath("stray.txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    const QString second = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(marked(64, 32)));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(QFileInfo(second).fileName().endsWith(".jpg"));
    // Fourteen digits and four characters of extension. The name is only as fine as a second, so
    // two quick picks may share one; that is why the two names are not compared.
    EXPECT_EQ(QFileInfo(second).fileName().size(), 18); // yyyyMMddHHmmss.jpg
    EXPECT_EQ(QDir(ProfileImagePrep::tempFolder()).entryList(QDir::Files),
              QStringList{QFileInfo(second).fileName()});
    // The size comes back as 64 x 32 because encoding does not crop; the square cut is a separate
    // step.
    QImage read(second);
    EXPECT_EQ(read.size(), QSize(64, 32));
    EXPECT_TRUE(ProfileImagePrep::writeToTempFile({}).isEmpty()) << "nothing to write is no file";
}

TEST(ProfileBlurLevelsTest, ElevenLevelsGetSmootherWithTheLevel)
{
    QImage edge(200, 100, QImage::Format_RGB32);
    edge.fill(Qt::black);
    // The painter is a temporary, so it has finished with the picture before the levels are made
    // from it.
    QPainter(&edge).fillRect(100, 0, 100, 100, Qt::red);
    const QHash<int, QImage> levels = ProfileBlurLevels::make(edge);
    ASSERT_EQ(levels.size(), ProfileBlurLevels::kLevelCount);
    // Level 0 is sharp, only tinted white at 0.2: the edge keeps 80 % of its
    // height.
    EXPECT_NEAR(steepestStep(levels[0]), 204, 1);
    // White at 0.2 adds 51 to 80 % of each channel: black becomes 51, and full red stays 255,
    // which leaves the step of 204 checked above.
    EXPECT_EQ(QColor(levels[0].pixel(10, 50)), QColor(51, 51, 51));
    int previous = steepestStep(levels[0]);
    for (int level = 1; level < ProfileBlurLevels::kLevelCount; ++level) {
        // Each level must be strictly smoother than the one before; two equal levels would fail.
        EXPECT_LT(steepestStep(levels[level]), previous) << level;
        previous = steepestStep(levels[level]);
    }
    EXPECT_TRUE(ProfileBlurLevels::make(QImage()).isEmpty());
}

TEST(UserDetailViewTest, RowsShowTheRecordAsPeopleReadIt)
{
    struct Case
    {
        const char *name;
        std::function<void(UserVo &)> fill;
        QString phone, gender, points;
    };
    // A fresh record has gender 0, which reads as 女, and a phone that is not shown, so the cases
    // set only what differs from that.
    const QList<Case> cases = {
        {"a hidden phone", [](UserVo &u) { u.strPhoneNumber = "13800138000"; }, "未公开", "女", "0"},
        {"a shown phone",
         [](UserVo &u) {
             u.strPhoneNumber = "13800138000";
             u.bViewPhone = true;
             u.gender = 1;
         },
         "13800138000", "男", "0"},
        {"gender not given", [](UserVo &u) { u.gender = 2; }, "未公开", "", "0"},
        {"whole points", [](UserVo &u) { u.fIntegrationCount = 1500; }, "未公开", "女", "1500"},
        {"a half point", [](UserVo &u) { u.fIntegrationCount = 12.5; }, "未公开", "女", "12.5"},
        {"millions print plainly", [](UserVo &u) { u.fIntegrationCount = 1234567; }, "未公开", "女",
         "1234567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserVo user;
        c.fill(user);
        const auto sections = UserDetailView::sectionsFor(&user);
        ASSERT_EQ(sections.size(), 3);
        QStringList titles;
        for (const auto &section : sections)
            for (const auto &row : section)
                titles << row->strTitle;
        // The titles are joined across the sections in display order, which also fixes what the
        // indexes below refer to: 2 is the phone, 3 the gender and 4 the points.
        EXPECT_EQ(titles,
                  (QStringList{"姓名", "生日", "手机", "性别", "积分", "公司", "职务", "QQ", "邮箱"}));
        EXPECT_EQ(sections[0][2]->strValue, c.phone);
        EXPECT_EQ(sections[0][3]->strValue, c.gender);
        EXPECT_EQ(sections[0][4]->strValue, c.points);
    }
    // Without a record there is no gender to show.
    const auto none = UserDetailView::sectionsFor(nullptr);
    EXPECT_EQ(none[0][2]->strValue, "未公开");
    // A missing record is not treated as a default one, whose gender 0 would show 女 here.
    EXPECT_EQ(none[0][3]->strValue, "");
    EXPECT_EQ(none[0][4]->strValue, "0");
    EXPECT_EQ(none[1][0]->strValue, "");
}

TEST(UserDetailViewTest, RowPiecesByPlaceInTheirSection)
{
    // The arguments are the row's index and the number of rows; 0 stands for the first row, 1 for
    // one in between and 2 for the last. A lone row is both first and last, and counts as first.
    EXPECT_EQ(UserDetailView::locationOf(0, 5), 0);
    EXPECT_EQ(UserDetailView::locationOf(2, 5), 1);
    EXPECT_EQ(UserDetailView::locationOf(4, 5), 2);
    EXPECT_EQ(UserDetailView::locationOf(1, 2), 2);
    EXPECT_EQ(UserDetailView::locationOf(0, 1), 0);
}
