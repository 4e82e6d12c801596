/*
 * Compares what DeviceInfo reports with uname and Qt's primary screen, and reads the screen values
 * from a second thread as well.
 */
#include "platform/DeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/utsname.h>

using namespace kerav;

TEST(DeviceInfoTest, FactsLinuxHasNotAreEmpty)
{
    EXPECT_TRUE(DeviceInfo::carrierCountryCode().isEmpty());
    EXPECT_TRUE(DeviceInfo::carrierNetworkCode().isEmpty());
}

TEST(DeviceInfoTest, MachineIsTheUnameMachine)
{
    struct utsname info;
    ASSERT_EQ(uname(&info), 0);
    EXPECT_EQ(DeviceInfo::machine(), QString::fromUtf8(info.machine));
    EXPECT_FALSE(DeviceInfo::systemName().isEmpty());
}

TEST(DeviceInfoTest, ScreenIsReadOnTheMainThreadAndSeenFromOthers)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DeviceInfo::screenSize(), screen->size());
    EXPECT_EQ(DeviceInfo::screenScale(), screen->devicePixelRatio());

    QSize seen;
    // Neither start value can match a real screen, so a thread that stored nothing would fail the
    // checks below.
    qreal scale = 0;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        seen = DeviceInfo::screenSize();
        scale = DeviceInfo::screenScale();
    }));
    thread->start();
    // The thread writes to these locals by reference, so it must finish before they are read and
    // before its QThread is destroyed.
    thread->wait();
    EXPECT_EQ(seen, screen->size());
    EXPECT_EQ(scale, screen->devicePixelRatio());
}
