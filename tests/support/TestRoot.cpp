#include "support/TestRoot.h"

#include "core/Common.h"
#include "core/Globals.h"
#include "core/db/SQLiteDBOperator.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "support/Wait.h"

namespace kerav::test {

namespace {
QString g_current;
}

void TestRootListener::OnTestStart(const ::testing::TestInfo &)
{
    m_dir = std::make_unique<QTemporaryDir>();
    g_current = m_dir->path();
    AppFolders::setRoot(g_current);
    AppFolders::ensure();
    AppConfig::clearOverrides();
}

void TestRootListener::OnTestEnd(const ::testing::TestInfo &)
{
    // What a test left to deleteLater (replies, closed screens) goes now,
    // while the folders and settings it may still touch exist.
    drainEvents();
    AppConfig::clearOverrides();
    // The session and the screen globals are process-wide: no test inherits
    // another's login or measures.
    Common::resetSession();
    resetGlobalValue();
    SQLiteDBOperator::resetDBInstance();
    m_dir.reset();
    g_current.clear();
}

QString TestRootListener::currentRoot()
{
    return g_current;
}

} // namespace kerav::test
