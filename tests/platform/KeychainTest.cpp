/*
 * Checks the keychain through its static calls and through the file behind them. Items are told
 * apart by service and account together, the file and its folder are open to their owner alone,
 * and a file that cannot be parsed makes both reading and writing fail. The calls share one file,
 * so the first test counts on starting without it.
 */
#include "platform/Keychain.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kerav;

TEST(KeychainTest, ItemsAreKeptByServiceAndAccount)
{
    // Starts false so that only the call can make it true. A null answer tells that the item is
    // missing, ok whether the keychain could be read.
    bool ok = false;
    EXPECT_TRUE(Keychain::passwordForService("svc", "acc", &ok).isNull());
    EXPECT_TRUE(ok) << "a keychain without a file is empty, not broken";

    ASSERT_TRUE(Keychain::setPassword("one", "svc", "acc"));
    ASSERT_TRUE(Keychain::setPassword("two", "svc", "other"));
    ASSERT_TRUE(Keychain::setPassword("three", "svc2", "acc"));
    // The same service and account as the first item, so this replaces "one" and leaves the other
    // two alone.
    ASSERT_TRUE(Keychain::setPassword("一号", "svc", "acc"));

    EXPECT_EQ(Keychain::passwordForService("svc", "acc"), QStringLiteral("一号"));
    EXPECT_EQ(Keychain::passwordForService("svc", "other"), "two");
    EXPECT_EQ(Keychain::passwordForService("svc2", "acc"), "three");

    EXPECT_TRUE(Keychain::deletePasswordForService("svc", "acc"));
    EXPECT_TRUE(Keychain::passwordForService("svc", "acc").isNull());
    EXPECT_EQ(Keychain::passwordForService("svc", "other"), "two");
    EXPECT_TRUE(Keychain::deletePasswordForService("svc", "never"));
}

namespace {
// The owner, group and other bits (the "user" bits only repeat the owner's).
QFileDevice::Permissions modeOf(const QString &path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}
} // namespace

TEST(KeychainTest, FileIsReadableOnlyByItsOwner)
{
    ASSERT_TRUE(Keychain::setPassword("secret", "svc", "acc"));
    const QString path = Keychain::filePath();
    EXPECT_TRUE(path.startsWith(AppFolders::root()));
    EXPECT_EQ(modeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The folder needs the owner's execute bit as well; without it the file inside could not be
    // opened.
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Rewriting keeps the permissions.
    ASSERT_TRUE(Keychain::setPassword("again", "svc", "acc"));
    EXPECT_EQ(modeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(KeychainTest, DamagedFileIsAFailureAndIsNotOverwritten)
{
    // No password has been set in this test, so the folder may not exist yet, and opening the file
    // for writing does not create it.
    QDir().mkpath(QFileInfo(Keychain::filePath()).absolutePath());
    QFile file(Keychain::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();

    bool ok = true;
    EXPECT_TRUE(Keychain::passwordForService("svc", "acc", &ok).isNull());
    EXPECT_FALSE(ok);
    // Taking the unreadable file for an empty keychain would write a fresh one over it and lose
    // what it still holds.
    EXPECT_FALSE(Keychain::setPassword("x", "svc", "acc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "{not json");
}
