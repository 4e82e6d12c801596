// GoogleTest main for every test program: an offscreen QApplication, pinned
// time zone and locale, and a fresh app root for each test.
#include "net/NetworkAccess.h"
#include "support/EndpointKinds.h"
#include "support/TestRoot.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Qt names the thread of each HTTP client "QNetworkAccessManager thread"; the
// system keeps the first 15 characters.
bool httpThreadsRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccessM"))
            return true;
    }
    return false;
}

// When an HTTP client goes, Qt gives its thread five seconds to stop and
// otherwise leaves the thread to delete itself later through the event loop.
// At exit there is no event loop any more, so a thread that missed those
// seconds on a loaded machine was left with the replies it held, and LSan
// reported them. The shared client therefore goes while the loop still runs,
// and its thread is waited for in full.
void releaseNetwork()
{
    kerav::NetworkAccess::release();
    if (!kerav::test::waitUntil([] { return !httpThreadsRunning(); }))
        std::fprintf(stderr, "the HTTP client's thread did not stop\n");
    kerav::test::drainEvents();
}

} // namespace

int main(int argc, char **argv)
{
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Config must never come from the developer's own environment.
    unsetenv("KERAV_HOME");

    // The web view module may load the web engine after the app starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav-tests"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kerav::test::TestRootListener);
    kerav::test::watchSentKinds();
    const int result = RUN_ALL_TESTS();
    releaseNetwork();
    return result;
}
