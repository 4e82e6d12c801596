/*
 * Dirties the session, the global values and the database instance, then expects one
 * ResetRegistry::resetAll() to bring them all back to their starting state. The data root is moved
 * before the reset, so a database instance that survived would show itself by its old path.
 */
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/model/UserVo.h"
#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QSizeF>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

// The test kit resets only through the registry: a core service that stops
// registering would leak its state from one test into the next.
TEST(CoreResets, SessionGlobalsAndDatabaseAreRegistered)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = QStringLiteral("1234");
    Common::setCurrentUserVo(user);
    Common::setUserPwd(QStringLiteral("secret"));
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    g_fFontScale = 1.5;
    const QString firstRoot = AppFolders::root();
    // This also creates the instance under the first root. Without it the later path check would
    // pass even if the database never registered.
    ASSERT_TRUE(SQLiteDBOperator::getDBInstance()->filePath().startsWith(firstRoot));

    const QString otherRoot = QDir(firstRoot).filePath(QStringLiteral("other"));
    AppFolders::setRoot(otherRoot);
    AppFolders::ensure();
    ResetRegistry::resetAll();

    EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
    EXPECT_TRUE(Common::getUserPwd().isEmpty());
    EXPECT_EQ(iOSPlatform, 6);
    EXPECT_EQ(g_fFontScale, 1.0);
    EXPECT_TRUE(SQLiteDBOperator::getDBInstance()->filePath().startsWith(otherRoot));

    // The root goes back first, then the instance is dropped, so that the next use opens under the
    // first root again.
    AppFolders::setRoot(firstRoot);
    SQLiteDBOperator::resetDBInstance();
}
