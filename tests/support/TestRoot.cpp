#include "support/TestRoot.h"

#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"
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
    ResetRegistry::resetAll();
    // A request that no fake server answers is refused at once by this
    // machine instead of waiting on a name lookup, which under load can
    // outlive the test and its process.
    AppConfig::setOverride(QStringLiteral("net/host"), QStringLiteral("127.0.0.1"));
    // Only a test of stalls meets the stall clock (it sets its own): on a
    // loaded machine a download may wait longer than a minute for a byte.
    AppConfig::setOverride(QStringLiteral("net/download_stall_ms"), 10 * 60 * 1000);
    ServerURL::initServerURL();
}

void TestRootListener::OnTestEnd(const ::testing::TestInfo &)
{
    // What a test left to deleteLater (replies, closed screens) goes now,
    // while the folders and settings it may still touch exist.
    drainEvents();
    // Static services are process-wide: no test inherits another's settings,
    // login, measures or database connection.
    ResetRegistry::resetAll();
    m_dir.reset();
    g_current.clear();
}

QString TestRootListener::currentRoot()
{
    return g_current;
}

} // namespace kerav::test
