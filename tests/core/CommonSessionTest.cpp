/*
 * Checks the state that lives as long as the process: the session values kept by Common, the
 * strings it stores in UserDefaults, and the layout globals. A system version gives a platform
 * class, and class and window size together give the bar heights, the screen height and the bar's
 * image. A login fills the session slots and a logout clears part of them. As such state outlives
 * a single test, the fixture resets both the session and the globals around each one.
 */
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/UserVo.h"
#include "platform/AppConfig.h"
#include "platform/DeviceInfo.h"
#include "platform/UserDefaults.h"

#include <QVersionNumber>

#include <gtest/gtest.h>

namespace kerav {
namespace {

class CommonSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting first guards against what earlier tests in the process left behind; TearDown
        // does the same for those that come later.
        Common::resetSession();
        resetGlobalValue();
    }
    void TearDown() override
    {
        Common::resetSession();
        resetGlobalValue();
    }

    static std::shared_ptr<UserVo> user(const QString &id)
    {
        auto vo = std::make_shared<UserVo>();
        vo->strUserID = id;
        return vo;
    }
};

TEST_F(CommonSessionTest, FreshRunHasEmptySlotsAndInfoComplete)
{
    EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
    // Unset strings are null here, which differs from the empty password a logout leaves.
    EXPECT_TRUE(Common::getUserPwd().isNull());
    EXPECT_TRUE(Common::getServerAppVersion().isNull());
    EXPECT_TRUE(Common::getSessionID().isNull());
    EXPECT_TRUE(Common::getChatSessionID().isNull());
    EXPECT_TRUE(Common::getInfoCompleteState());
    EXPECT_FALSE(Common::getFirstEnterAppState());
    EXPECT_EQ(Common::getSuggestionBaseVo(), nullptr);
}

TEST_F(CommonSessionTest, CurrentUserIsSharedNotCopied)
{
    auto vo = user("42");
    // The slot shares the object with the caller: a name set afterwards shows through the getter,
    // so nobody should treat the stored user as a snapshot.
    Common::setCurrentUserVo(vo);
    vo->strUserName = QStringLiteral("张三");
    ASSERT_EQ(Common::getCurrentUserVo(), vo);
    EXPECT_EQ(Common::getCurrentUserVo()->strUserName, QStringLiteral("张三"));

    auto base = std::make_shared<SuggestionBaseVo>();
    Common::setSuggestionBaseVo(base);
    base->strDepartmentID = QStringLiteral("7");
    EXPECT_EQ(Common::getSuggestionBaseVo()->strDepartmentID, QStringLiteral("7"));
}

TEST_F(CommonSessionTest, PasswordIsCopiedOnSet)
{
    QString typed = QStringLiteral("secret");
    Common::setUserPwd(typed);
    // Appending changes the caller's string alone; the stored password keeps its value from the
    // moment it was set.
    typed.append(QStringLiteral("-changed"));
    EXPECT_EQ(Common::getUserPwd(), QStringLiteral("secret"));
}

TEST_F(CommonSessionTest, CheckIsSelf)
{
    // With nobody logged in no id is one's own, not even a null one. Later the whole id has to
    // match, so "420" is not "42".
    EXPECT_FALSE(Common::checkIsSelf(QStringLiteral("42")));
    EXPECT_FALSE(Common::checkIsSelf(QString()));
    Common::setCurrentUserVo(user("42"));
    EXPECT_TRUE(Common::checkIsSelf(QStringLiteral("42")));
    EXPECT_FALSE(Common::checkIsSelf(QStringLiteral("420")));
    EXPECT_FALSE(Common::checkIsSelf(QString()));
}

TEST_F(CommonSessionTest, LogoutClearsTheUsersValuesAndKeepsTheRest)
{
    auto base = std::make_shared<SuggestionBaseVo>();
    Common::setCurrentUserVo(user("42"));
    Common::setUserPwd(QStringLiteral("pw"));
    Common::setServerAppVersion(QStringLiteral("2.1"));
    Common::setChatSessionID(QStringLiteral("nsid-1"));
    Common::setSessionID(QStringLiteral("sid"));
    Common::setInfoCompleteState(false);
    Common::setFirstEnterAppState(true);
    Common::setSuggestionBaseVo(base);

    Common::resetSessionForLogout();

    EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
    EXPECT_FALSE(Common::checkIsSelf(QStringLiteral("42")));
    // QString compares null and empty as equal, so the comparison below could not tell a cleared
    // password from one never set.
    EXPECT_FALSE(Common::getUserPwd().isNull());
    EXPECT_EQ(Common::getUserPwd(), QStringLiteral(""));
    EXPECT_TRUE(Common::getChatSessionID().isEmpty());
    EXPECT_TRUE(Common::getServerAppVersion().isEmpty());
    EXPECT_FALSE(Common::getFirstEnterAppState());
    // These stay until the next login overwrites them.
    EXPECT_FALSE(Common::getInfoCompleteState());
    EXPECT_EQ(Common::getSuggestionBaseVo(), base);
    EXPECT_EQ(Common::getSessionID(), QStringLiteral("sid"));

    // The next login fills the slots again.
    Common::setCurrentUserVo(user("43"));
    Common::setUserPwd(QStringLiteral("pw2"));
    EXPECT_TRUE(Common::checkIsSelf(QStringLiteral("43")));
    EXPECT_EQ(Common::getUserPwd(), QStringLiteral("pw2"));
}

TEST_F(CommonSessionTest, StoredStringsWriteThroughToUserDefaults)
{
    EXPECT_TRUE(Common::getStringByKey(QStringLiteral("k")).isNull());
    Common::saveString(QStringLiteral("值"), QStringLiteral("k"));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("k")), QStringLiteral("值"));
    EXPECT_EQ(Common::getStringByKey(QStringLiteral("k")), QStringLiteral("值"));
    Common::removeStringByKey(QStringLiteral("k"));
    EXPECT_TRUE(Common::getStringByKey(QStringLiteral("k")).isNull());
    // Removal deletes the key itself and does not store an empty string under it.
    EXPECT_FALSE(UserDefaults::hasKey(QStringLiteral("k")));
}

TEST_F(CommonSessionTest, GlobalsBeforeInit)
{
    // The starting values are those of class 6 with a screen of 0 by 0, so a layout based on the
    // screen size has to wait for initGlobalValue.
    EXPECT_EQ(iOSPlatform, 6);
    EXPECT_EQ(NAV_BAR_HEIGHT, 44);
    EXPECT_EQ(kScreenWidth, 0);
    EXPECT_EQ(kScreenHeight, 0);
    EXPECT_EQ(kStatusBarHeight, 0);
    EXPECT_EQ(NAV_BG_IMAGE, QStringLiteral("nav_ios6"));
}

TEST_F(CommonSessionTest, PlatformClassOfVersion)
{
    // The major number decides, capped at 9, and what is below 7 or empty counts as 6. It has to
    // be compared as a number: as text, "10.2" would sort before "7.0".
    const struct
    {
        const char *version;
        int platform;
    } cases[] = {
        {"10.2", 9}, {"9.0", 9}, {"9", 9},     {"8.4.1", 8}, {"8.0", 8}, {"7.1", 7},
        {"7.0", 7},  {"7", 7},   {"6.1.3", 6}, {"6.9", 6},   {"", 6},    {"12", 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platformClassForVersion(QString::fromLatin1(c.version)), c.platform) << c.version;
}

TEST_F(CommonSessionTest, InitGlobalValueByVersion)
{
    // From class 7 on the navigation bar includes the status bar, 44 + 20 = 64, and the screen
    // keeps its full 568. Class 6 has a bar of 44, a status bar of 0 and a height of 568 - 20 =
    // 548.
    const struct
    {
        const char *version;
        int platform;
        double statusBar;
        double navBar;
        double height;
        const char *navImage;
    } cases[] = {
        {"10.2", 9, 20, 64, 568, "nav"},
        {"7.1", 7, 20, 64, 568, "nav"},
        // The old systems leave the status bar out of the screen height.
        {"6.1.3", 6, 0, 44, 548, "nav_ios6"},
    };
    for (const auto &c : cases) {
        // Each call has to overwrite all the values of the one before; the last row would
        // otherwise keep the 64 and 568 of class 7.
        initGlobalValue(QString::fromLatin1(c.version), QSizeF(320, 568));
        EXPECT_EQ(iOSPlatform, c.platform) << c.version;
        EXPECT_EQ(kStatusBarHeight, c.statusBar) << c.version;
        EXPECT_EQ(NAV_BAR_HEIGHT, c.navBar) << c.version;
        EXPECT_EQ(kScreenWidth, 320) << c.version;
        EXPECT_EQ(kScreenHeight, c.height) << c.version;
        EXPECT_EQ(NAV_BG_IMAGE, QString::fromLatin1(c.navImage)) << c.version;
    }
}

TEST_F(CommonSessionTest, InitGlobalValueOnThisSystem)
{
    // The class is read from the operating system's own version.
    const QString version = DeviceInfo::systemVersion();
    // A version that does not parse is replaced by "9.0", which keeps the class at 9.
    if (!QVersionNumber::fromString(version).isNull())
        EXPECT_EQ(currentSystemVersion(), version);
    else
        EXPECT_EQ(currentSystemVersion(), QStringLiteral("9.0"));
    initGlobalValue();
    // Holds where the system's major version is 9 or more, or where the fallback applies.
    EXPECT_EQ(iOSPlatform, 9);
    EXPECT_EQ(kScreenWidth, 320);
    EXPECT_EQ(kScreenHeight, 568);
    EXPECT_EQ(kStatusBarHeight, 20);
    EXPECT_EQ(NAV_BAR_HEIGHT, 64);
    EXPECT_EQ(NAV_BG_IMAGE, QStringLiteral("nav"));
}

TEST_F(CommonSessionTest, PhoneSizeSetting)
{
    EXPECT_EQ(phoneWindowSize(), QSizeF(320, 568));
    AppConfig::setOverride(QStringLiteral("ui/phone_size"), QStringLiteral("375x667"));
    EXPECT_EQ(phoneWindowSize(), QSizeF(375, 667));
    initGlobalValue();
    EXPECT_EQ(kScreenWidth, 375);
    EXPECT_EQ(kScreenHeight, 667);
    // 1 by 1 is refused as a window size, and the default of 320 by 568 takes its place.
    AppConfig::setOverride(QStringLiteral("ui/phone_size"), QStringLiteral("1x1"));
    EXPECT_EQ(phoneWindowSize(), QSizeF(320, 568));
}

TEST_F(CommonSessionTest, TextHScalesByFontScale)
{
    EXPECT_DOUBLE_EQ(TextH(15), 15);
    g_fFontScale = 1.2;
    // 15 * 1.2 is 18, compared with a tolerance because 1.2 has no exact binary form.
    EXPECT_DOUBLE_EQ(TextH(15), 18);
}

} // namespace
} // namespace kerav
