#pragma once

#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace kerav::test {

// True inside the child that runWithoutSecretService starts.
inline bool withoutSecretService()
{
    return qEnvironmentVariableIsSet("KERAV_TEST_NO_SECRET_SERVICE");
}

// Runs the one test named by filter again in a child process whose session
// bus address leads nowhere, so no secret service can be reached, and expects
// it to pass there.
inline void runWithoutSecretService(const QString &filter)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KERAV_TEST_NO_SECRET_SERVICE", "1");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + AppFolders::root() + "/no-bus");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace kerav::test
