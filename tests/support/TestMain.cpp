// GoogleTest main for every test program: an offscreen QApplication, pinned
// time zone and locale, and a fresh app root for each test.
#include "support/TestRoot.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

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
    return RUN_ALL_TESTS();
}
