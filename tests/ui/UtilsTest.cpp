/*
 * Checks the static helpers that screens share: bar button frames, app folders, file copies, clock
 * texts, button makers, focus lookup, the place search address and the back control. Most tests
 * stand alone, calling a helper and comparing its result with a value worked out by hand or read
 * from Qt. The frame helpers depend on process-wide values set by initGlobalValue, so the fixture
 * resets those after each test. The folder and file tests work on the real file system under the
 * app's folders, and the focus and drawing tests need real widgets.
 */
#include "ui/Utils.h"
#include "core/Globals.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "support/Wait.h"
#include "ui/screens/SNUIBarButtonItem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

// The ASSERT leaves only this helper when the file can't be opened; the calling test records the
// failure but runs on. The data is flushed when the QFile closes at the end of the scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class UtilsTest : public ::testing::Test
{
protected:
    // initGlobalValue changes state shared by the whole process, so without this the screen size
    // and system version of one test would leak into the next.
    void TearDown() override { resetGlobalValue(); }
};

TEST_F(UtilsTest, BarButtonFramesOnAPhoneScreen)
{
    struct Case
    {
        QString version;
        QRectF right;
        QRectF left;
    };
    // The helpers halve the size they are given, so 106 by 76 becomes 53 by 38. The right frame
    // ends 5 short of the screen edge, 320 - 5 - 53 = 262, and the left one starts at 5. Version
    // 9.4 puts both 20 lower than 6.1.3, at 23 instead of 3.
    for (const Case &c :
         {Case{"9.4", {262, 23, 53, 38}, {5, 23, 53, 38}}, Case{"6.1.3", {262, 3, 53, 38}, {5, 3, 53, 38}}}) {
        initGlobalValue(c.version, QSizeF(320, 568));
        EXPECT_EQ(Utils::getNavRightBtnFrame(QSizeF(106, 76)), c.right) << c.version.toStdString();
        EXPECT_EQ(Utils::getNavLeftBtnFrame(QSizeF(106, 76)), c.left) << c.version.toStdString();
    }
    initGlobalValue("9.4", QSizeF(375, 667));
    // On a wider screen the right frame follows the edge: 375 - 5 - 53 = 317.
    EXPECT_EQ(Utils::getNavRightBtnFrame(QSizeF(106, 76)).x(), 375 - 5 - 53);
}

TEST_F(UtilsTest, FoldersLieUnderTheAppFoldersAndAreCreatedWhenAsked)
{
    EXPECT_EQ(Utils::documentsDirectory(), AppFolders::documents());
    EXPECT_EQ(Utils::cacheDirectory(), AppFolders::caches());
    EXPECT_EQ(Utils::tmpDirectory(), AppFolders::tmp());
    struct Case
    {
        QString (*op)();
        QString expected;
    };
    for (const Case &c :
         {Case{&Utils::getKerav2DocumentPath, AppFolders::documents() + "/Kerav2Document/FileDirectory"},
          Case{&Utils::getKerav2AudioPath, AppFolders::documents() + "/Kerav2Document/Audio"},
          Case{&Utils::getAppSmallVideoPath, AppFolders::documents() + "/Kerav2Document/SmallVideo"},
          Case{&Utils::getTempPath, AppFolders::tmp() + "/TempFile"}}) {
        // The folder has to be absent at first, or the check after the call would not prove that
        // the call created it.
        EXPECT_FALSE(QDir(c.expected).exists());
        EXPECT_EQ(c.op(), c.expected);
        EXPECT_TRUE(QDir(c.expected).exists()) << c.expected.toStdString();
        // A second call finds the folder in place and must still answer the same path.
        EXPECT_EQ(c.op(), c.expected) << "asked again";
    }
}

TEST_F(UtilsTest, ClearTempPathEmptiesTempFileAndGetTempPathMakesItAgain)
{
    const QString temp = Utils::getTempPath();
    writeFile(temp + "/a.jpg", "x");
    // A subfolder with a file in it shows that clearing works recursively; a plain rmdir would
    // fail on it.
    QDir().mkpath(temp + "/sub");
    writeFile(temp + "/sub/b.amr", "y");
    Utils::clearTempPath();
    // The folder itself goes, not only its contents, so code that cleared it must ask getTempPath
    // again before writing there.
    EXPECT_FALSE(QDir(temp).exists());
    Utils::clearTempPath(); // nothing there: no harm
    EXPECT_EQ(Utils::getTempPath(), temp);
    EXPECT_TRUE(QDir(temp).isEmpty());
}

TEST_F(UtilsTest, FileSizeAndCopy)
{
    const QString src = AppFolders::tmp() + "/voice.amr";
    // Asking for the audio path also creates that folder, without which the copy would have
    // nowhere to go.
    const QString dst = Utils::getKerav2AudioPath() + "/voice.amr";
    writeFile(src, QByteArray(1234, 'a'));
    EXPECT_EQ(Utils::getFileSize(src), 1234);
    // A missing file and an empty path answer no value rather than 0, so callers can tell them
    // from a file of zero bytes.
    EXPECT_FALSE(Utils::getFileSize(src + ".missing").has_value());
    EXPECT_FALSE(Utils::getFileSize("").has_value());

    EXPECT_TRUE(Utils::copyFile(src, dst));
    EXPECT_EQ(Utils::getFileSize(dst), 1234);
    // A copy never overwrites: to replace a file, the caller has to remove the target first.
    EXPECT_FALSE(Utils::copyFile(src, dst)) << "the target exists";
    EXPECT_FALSE(Utils::copyFile(src + ".missing", dst + "2"));
}

TEST_F(UtilsTest, ClockTexts)
{
    // Read between two looks at the clock, in whole seconds, however long
    // a loaded machine takes.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QString date = Utils::getCurrentDateString();
    bool ok = false;
    const qint64 secs = Utils::getRandom().toLongLong(&ok);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // The text carries no zone, so it is parsed as local time, and converting it to epoch seconds
    // makes it comparable with the two clock readings.
    const QDateTime parsed = QDateTime::fromString(date, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(parsed.isValid());
    EXPECT_GE(parsed.toSecsSinceEpoch(), before);
    EXPECT_LE(parsed.toSecsSinceEpoch(), after);
    EXPECT_TRUE(ok);
    // Despite its name, getRandom gives the current epoch seconds as text, so two calls within one
    // second can answer the same value.
    EXPECT_GE(secs, before);
    EXPECT_LE(secs, after);
}

TEST_F(UtilsTest, ButtonMakersCallTheActionWhileTheTargetLives)
{
    int taps = 0;
    // The target serves as the lifetime guard of the action: once it is destroyed, a click no
    // longer runs the lambda. The buttons have no parent, so the unique_ptrs own them.
    auto target = std::make_unique<QObject>();
    std::unique_ptr<Button> button(
        Utils::buttonWithTitle("编辑", QRectF(10, 20, 60, 30), target.get(), [&taps] { ++taps; }));
    EXPECT_EQ(button->geometry(), QRect(10, 20, 60, 30));
    EXPECT_EQ(button->title(), "编辑");
    EXPECT_EQ(button->font().pixelSize(), 16);
    button->click();
    EXPECT_EQ(taps, 1);
    target.reset();
    button->click();
    EXPECT_EQ(taps, 1) << "the target is gone";

    // A null target means no guard, not no action: the click below still counts, taking taps from
    // 1 to 2.
    std::unique_ptr<Button> red(Utils::getButton("确定", QRectF(0, 0, 50, 20), nullptr, [&taps] { ++taps; }));
    EXPECT_EQ(red->backgroundColor(), QColor(174, 27, 29));
    EXPECT_EQ(red->titleColor(), QColor(Qt::white));
    red->click();
    EXPECT_EQ(taps, 2);

    std::unique_ptr<Button> clear(Utils::getTransparentButton(QRectF(0, 0, 50, 20), nullptr, {}));
    // Either an invalid colour or one with zero alpha passes as transparent.
    EXPECT_FALSE(clear->backgroundColor().isValid() && clear->backgroundColor().alpha() > 0);
    // An alpha of 102 out of 255 is 40 percent, so the button shows only while it is pressed.
    EXPECT_EQ(clear->backgroundColor(Button::Highlighted), QColor(150, 150, 150, 102));
    clear->click(); // no action: nothing happens

    std::unique_ptr<Button> left(Utils::leftButtonWithTitle("返回", QRectF(0, 0, 60, 30), nullptr, {}));
    EXPECT_FALSE(left->backgroundImage().isNull());
    std::unique_ptr<Button> img(Utils::buttonWithImage(QPixmap(8, 8), QRectF(0, 0, 4, 4), nullptr, {}));
    EXPECT_FALSE(img->image().isNull());
}

TEST_F(UtilsTest, FindsTheFocusedViewAtAnyDepth)
{
    QWidget window;
    auto *level1 = new QWidget(&window);
    auto *level2 = new QWidget(level1);
    auto *field = new QLineEdit(level2);
    auto *other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget reports hasFocus only while its window is active, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The window itself holds the focus: nothing beneath it does.
    window.setFocusPolicy(Qt::StrongFocus);
    window.setFocus();
    WAIT_FOR(window.hasFocus());
    EXPECT_EQ(Utils::findFirstResponderBeneathView(&window), nullptr);
    field->setFocus();
    WAIT_FOR(field->hasFocus());
    EXPECT_EQ(Utils::findFirstResponderBeneathView(&window), field);
    // The search works from any starting view above the field, not just from the window.
    EXPECT_EQ(Utils::findFirstResponderBeneathView(level2), field);
    EXPECT_EQ(Utils::findFirstResponderBeneathView(field), nullptr) << "the view itself is not tested";
    other->setFocus();
    WAIT_FOR(other->hasFocus());
    // The focused field is a child of the window but not of level1, so a search from level1 must
    // not find it.
    EXPECT_EQ(Utils::findFirstResponderBeneathView(level1), nullptr);
    EXPECT_EQ(Utils::findFirstResponderBeneathView(nullptr), nullptr);
}

TEST_F(UtilsTest, PlaceSearchAddressTakesItsKeyFromTheSettings)
{
    const QString url = Utils::googleMapsURLWithLocation("31.230416,121.473701");
    EXPECT_EQ(url, "https://maps.googleapis.com/maps/api/place/search/json?language=zh-cn"
                   "&location=31.230416,121.473701&radius=150&sensor=false"
                   "&key=Rk7Qm2Vx9Lp4Tz8Wn3Hb6Jd1Fc5Gs0Ye7Ua2Xo-");

    // The override is read at the next call, so no restart or reload is needed; it also stays in
    // force for the checks below.
    AppConfig::setOverride("ui/placesKey", "other-key");
    EXPECT_TRUE(Utils::googleMapsURLWithLocation("1,2").endsWith("&key=other-key"));

    // A location cannot add or replace query items.
    const QUrlQuery q(QUrl(Utils::googleMapsURLWithLocation("1,2&key=evil&radius=9")));
    // The location's ampersands and equals signs must be escaped to stay inside its own value.
    // Asking for the values of a name as a list would reveal a duplicate as a second entry.
    EXPECT_EQ(q.allQueryItemValues("key"), QStringList{"other-key"});
    EXPECT_EQ(q.allQueryItemValues("radius"), QStringList{"150"});
}

} // namespace

// Every back control is the bars' one: the bare chevron, its stroke at the
// same place on its bar whoever makes it and wherever it stands (the bar's
// own, a screen's bar item, a screen's own bar at either frame).
TEST_F(UtilsTest, EveryBackControlIsTheOneChevronInOnePlace)
{
    QWidget bar;
    bar.resize(320, 64);
    Button *own = NavigationBar::makeBackButton(Qt::white, &bar);
    own->move(8, 20);
    Button *item = SNUIBarButtonItem::backArrowButton(nullptr, {});
    item->setParent(&bar);
    item->move(8, 20);
    // The two frames differ in width, 100 / 2 = 50 against 60 / 2 = 30, and both start at x 5,
    // while the controls above stand at 8. The chevron's inset must make up for this.
    Button *wide = Utils::backButton(Utils::getNavLeftBtnFrame(QSizeF(100, 76)), nullptr, {});
    wide->setParent(&bar);
    Button *narrow = Utils::backButton(Utils::getNavLeftBtnFrame(QSizeF(60, 60)), nullptr, {});
    narrow->setParent(&bar);
    const struct
    {
        const char *name;
        Button *button;
    } cases[] = {
        {"the bar's own", own}, {"a bar item", item}, {"a screen's bar", wide}, {"a narrow frame", narrow}};
    double first = -1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.button->title().isEmpty());
        const QImage drawn = c.button->grab().toImage();
        int stroke = -1;
        // Scans column by column from the left and stops at the first pixel that differs from the
        // top left one, which is taken as background. That column is the chevron's left edge.
        for (int x = 0; x < drawn.width() && stroke < 0; ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixelColor(x, y) != drawn.pixelColor(0, 0)) {
                    stroke = x;
                    break;
                }
        ASSERT_GE(stroke, 0) << "a chevron is drawn";
        // The grabbed image is in device pixels, so the column is scaled back to points before the
        // button's place is added. At a ratio of 2, column 4 on a button at x 8 gives 8 + 2 = 10.
        const double x = c.button->x() + stroke / drawn.devicePixelRatio();
        EXPECT_NEAR(x, 10, 1);
        if (first < 0)
            first = x;
        EXPECT_EQ(x, first) << "where the bar's own stands";
    }
}
