#include "support/TestRoot.h"

#include "core/db/SQLiteDBOperator.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"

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
    AppConfig::clearOverrides();
    SQLiteDBOperator::resetDBInstance();
    m_dir.reset();
    g_current.clear();
}

QString TestRootListener::currentRoot()
{
    return g_current;
}

} // namespace kerav::test
