// The start window stands in for the first-start screen until the app module
// is loaded, and the app's window then takes its place: both must draw the
// same first frame, pixel for pixel, in each skin and window size.
#include "app/StartWindow.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "login/LoginModule.h"
#include "login/signin/FirstStartViewController.h"
#include "platform/AppConfig.h"
#include "platform/ui/PhoneWindow.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/ScreenRegistry.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace kerav {
namespace {

struct StartCase
{
    const char *name;
    int skin;
    const char *phoneSize;
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartWindowFrame : public ::testing::TestWithParam<StartCase>
{};

// Where two frames differ, empty when they are the same.
QRect differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect differ;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differ |= QRect(x, y, 1, 1);
    return differ;
}

TEST_P(StartWindowFrame, IsTheFirstStartScreensFirstFrame)
{
    const StartCase &c = GetParam();
    AppConfig::setOverride(QStringLiteral("ui/phone_size"), QString::fromLatin1(c.phoneSize));
    // As the launch does: the stored skin, then the screen's measures.
    SkinManage::setCurrentSkin(c.skin);
    initGlobalValue();
    LoginModule::registerScreens();

    StartWindow start;
    start.show();
    const QImage startFrame = start.grab().toImage().convertToFormat(QImage::Format_ARGB32);

    PhoneWindow window;
    window.setRootViewController(new CommonNavigationController(ScreenRegistry::instantiate(
        QStringLiteral("LoginModule"), QStringLiteral("FirstStartViewController"))));
    window.show();
    const QImage appFrame = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);

    EXPECT_EQ(start.size(), window.size());
    const QRect differ = differing(startFrame, appFrame);
    EXPECT_TRUE(differ.isEmpty()) << "the frames differ in " << differ.x() << "," << differ.y() << " "
                                  << differ.width() << "x" << differ.height();
    resetGlobalValue();
}

INSTANTIATE_TEST_SUITE_P(SkinsAndSizes, StartWindowFrame,
                         ::testing::Values(StartCase{"Day", SkinManage::kDaySkin, "320x568"},
                                           StartCase{"Night", SkinManage::kNightSkin, "320x568"},
                                           StartCase{"DayLarge", SkinManage::kDaySkin, "375x667"},
                                           StartCase{"NightLarge", SkinManage::kNightSkin, "375x667"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kerav
