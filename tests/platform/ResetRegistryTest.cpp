/*
 * Checks that named resets run through resetAll() in the order their names were first added, and
 * that settings overrides, the shared keyboard and the shared image loader are back to a fresh
 * state after such a run. The first test registers plain functions that append to one shared list,
 * empties the list before each run and compares it afterwards. The other two register nothing:
 * they change the state and count on entries that already exist.
 */
#include "platform/ResetRegistry.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardService.h"

#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kerav;

namespace {
// Entries cannot be taken back and run after every later test, so they only
// write to storage that outlives the test.
QStringList g_ran;

void first()
{
    g_ran.append(QStringLiteral("first"));
}
void second()
{
    g_ran.append(QStringLiteral("second"));
}
void secondAgain()
{
    g_ran.append(QStringLiteral("second again"));
}
} // namespace

TEST(ResetRegistry, RunsEachResetOnceInTheOrderFirstAddedAndANameReplacesInPlace)
{
    ResetRegistry::add(QStringLiteral("test first"), first);
    ResetRegistry::add(QStringLiteral("test second"), second);
    // Added a second time with the name and function unchanged: the run below must still give one
    // "first", ahead of "second".
    ResetRegistry::add(QStringLiteral("test first"), first);
    g_ran.clear();
    ResetRegistry::resetAll();
    EXPECT_EQ(g_ran, (QStringList{"first", "second"}));

    ResetRegistry::add(QStringLiteral("test second"), secondAgain);
    g_ran.clear();
    ResetRegistry::resetAll();
    EXPECT_EQ(g_ran, (QStringList{"first", "second again"}));
    const QStringList names = ResetRegistry::names();
    EXPECT_EQ(names.count(QStringLiteral("test second")), 1);
    EXPECT_LT(names.indexOf(QStringLiteral("test first")), names.indexOf(QStringLiteral("test second")));
}

TEST(ResetRegistry, SettingsOverridesAreRegisteredBeforeMain)
{
    AppConfig::setOverride(QStringLiteral("rest_base"), QStringLiteral("http://reset.test/"));
    ResetRegistry::resetAll();
    // The configured value is not assumed here, only that the override no longer answers.
    EXPECT_NE(AppConfig::string(QStringLiteral("rest_base")), QStringLiteral("http://reset.test/"));
}

TEST(ResetRegistry, KeyboardAndSharedImageLoaderStartAfreshAfterAReset)
{
    KeyboardService::shared().setFollowsFocus(true);
    KeyboardService::shared().show();
    // Used up to the reset only. The checks after it go through shared() again, so they hold
    // whether the reset empties this object or replaces it.
    ImageLoader *before = &ImageLoader::shared();
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // A local picture of the app's own: the loader reads no other.
    ASSERT_TRUE(AppFolders::ensure());
    const QString file = QDir(AppFolders::tmp()).filePath(QStringLiteral("kerav-reset.png"));
    ASSERT_TRUE(red.save(file));
    const QUrl url = QUrl::fromLocalFile(file);
    bool loaded = false;
    before->load(nullptr, url, [&loaded](const QImage &image) { loaded = !image.isNull(); });
    WAIT_FOR(loaded);
    // Without a picture in the cache here, the last expectation would pass without proving
    // anything.
    ASSERT_FALSE(before->cachedImage(url).isNull());

    ResetRegistry::resetAll();
    QFile::remove(file);

    EXPECT_FALSE(KeyboardService::shared().isVisible());
    EXPECT_FALSE(KeyboardService::shared().followsFocus());
    EXPECT_TRUE(ImageLoader::shared().cachedImage(url).isNull());
}
