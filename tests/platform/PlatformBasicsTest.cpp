/*
 * Exercises the static services that the rest of the app stands on: folders, stored defaults,
 * notifications, dispatch and configuration. The defaults file and config.ini are both found
 * through the current app root, so moving the root switches the stored values, and a test that
 * moves it has to put it back. Notifications go through one shared center, where an observer lives
 * as long as its context object. Dispatched callbacks need a running event loop, so those tests
 * wait or drain events before they judge the result.
 */
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace kerav;

TEST(AppFoldersTest, FoldersLieUnderTheRoot)
{
    const QString root = test::TestRootListener::currentRoot();
    EXPECT_EQ(AppFolders::root(), QDir(root).absolutePath());
    for (const QString &dir : {AppFolders::documents(), AppFolders::caches(), AppFolders::tmp()}) {
        EXPECT_TRUE(dir.startsWith(AppFolders::root())) << dir.toStdString();
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    }
    EXPECT_EQ(AppFolders::inDocuments("a/b.txt"), AppFolders::documents() + "/a/b.txt");
}

// Only what lies inside the root is the app's: not the root's sibling whose
// name begins with the root's, nor a path that only reads as if inside.
TEST(AppFoldersTest, HoldsOnlyWhatLiesInsideTheRoot)
{
    const QString root = AppFolders::root();
    // The sibling's path begins with the root's whole path, so a check by bare string prefix would
    // wrongly accept it.
    const QString sibling = root + QStringLiteral("-x");
    ASSERT_TRUE(QDir().mkpath(sibling));
    // The sibling lies beside the root, so cleaning the root would not remove it. The guard also
    // runs when an ASSERT leaves the test early.
    const auto removeSibling = qScopeGuard([&] { QDir(sibling).removeRecursively(); });
    const QString inside = AppFolders::tmp() + QStringLiteral("/a.png");
    for (const QString &path : {inside, sibling + QStringLiteral("/a.png")}) {
        // Opening for writing creates the file, so a refusal of the sibling's file comes from
        // where it lies and not from its absence.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // The root itself is not held, though its tmp folder is. With tmp directly under the root, the
    // path with two steps up reaches the root's parent and then the sibling's real a.png, so it
    // must be resolved before it is compared. A missing file inside and an empty path are refused
    // too.
    const struct
    {
        QString path;
        bool held;
    } cases[] = {
        {inside, true},
        {AppFolders::tmp(), true},
        {root, false},
        {sibling, false},
        {sibling + QStringLiteral("/a.png"), false},
        {AppFolders::tmp() + QStringLiteral("/../../") + QDir(root).dirName() + QStringLiteral("-x/a.png"),
         false},
        {inside + QStringLiteral(".missing"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppFolders::holds(c.path), c.held) << c.path.toStdString();
}

TEST(UserDefaultsTest, TypedReadsOfMissingKeysAreEmpty)
{
    // Null rather than merely empty, which lets a caller tell a missing text from a stored empty
    // one.
    EXPECT_TRUE(UserDefaults::stringForKey("nothing").isNull());
    EXPECT_EQ(UserDefaults::integerForKey("nothing"), 0);
    EXPECT_FALSE(UserDefaults::boolForKey("nothing"));
    EXPECT_EQ(UserDefaults::doubleForKey("nothing"), 0.0);
    EXPECT_TRUE(UserDefaults::dictionaryForKey("nothing").isEmpty());
    EXPECT_FALSE(UserDefaults::hasKey("nothing"));
}

TEST(UserDefaultsTest, ValuesAreWrittenThroughAtOnce)
{
    UserDefaults::setObject(QStringLiteral("王五"), "FIRST_LAUNCH_APP_FLAG");
    UserDefaults::setInteger(1, "CurrentDayNightSkin");
    UserDefaults::setDouble(1.2, "FontSize");
    // A whole map is stored under one key, and its inner number must come back through the
    // dictionary read.
    UserDefaults::setObject(QVariantMap{{"vest_7", 3}}, "CHAT_COUNT_OBJ_KEY");

    // Another reader of the same file sees the values without any sync call.
    QSettings other(UserDefaults::filePath(), QSettings::IniFormat);
    EXPECT_EQ(other.value("FIRST_LAUNCH_APP_FLAG").toString(), QStringLiteral("王五"));
    EXPECT_EQ(other.value("CurrentDayNightSkin").toInt(), 1);
    EXPECT_EQ(UserDefaults::doubleForKey("FontSize"), 1.2);
    EXPECT_EQ(UserDefaults::dictionaryForKey("CHAT_COUNT_OBJ_KEY").value("vest_7").toInt(), 3);

    UserDefaults::removeObjectForKey("CurrentDayNightSkin");
    QSettings again(UserDefaults::filePath(), QSettings::IniFormat);
    EXPECT_FALSE(again.contains("CurrentDayNightSkin"));
}

// Reading a fresh root's defaults makes nothing; the first write makes the
// folder, closed to others.
TEST(UserDefaultsTest, TheFolderComesWithTheFirstWrite)
{
    QTemporaryDir other;
    const QString before = AppFolders::root();
    // QTemporaryDir creates its own folder but not the one named fresh below it, so the root
    // starts out missing on disk.
    AppFolders::setRoot(other.path() + "/fresh");
    // Asking for the path must not create the folder either, as the existence check after the read
    // would catch it.
    const QString folder = QFileInfo(UserDefaults::filePath()).absolutePath();
    EXPECT_EQ(UserDefaults::integerForKey("CurrentDayNightSkin"), 0);
    EXPECT_FALSE(QFileInfo::exists(other.path() + "/fresh"));
    UserDefaults::setInteger(1, "CurrentDayNightSkin");
    const QFileDevice::Permissions permissions = QFileInfo(folder).permissions();
    // testFlags passes only if all the bits of the private mode are set; the next check makes sure
    // no bit for group or others came with them.
    EXPECT_TRUE(permissions.testFlags(AppFolders::kPrivateFolder));
    constexpr QFileDevice::Permissions kOthers(0x0077); // group and others
    EXPECT_FALSE(permissions & kOthers);
    EXPECT_EQ(UserDefaults::integerForKey("CurrentDayNightSkin"), 1);
    // Put back before the temporary folder is deleted at the end of the test, so the root never
    // points at a removed place.
    AppFolders::setRoot(before);
}

TEST(UserDefaultsTest, FollowTheAppRoot)
{
    UserDefaults::setObject("one", "k");
    QTemporaryDir other;
    const QString before = AppFolders::root();
    AppFolders::setRoot(other.path());
    // A store still open on the first root would answer "one" here. The last check shows that the
    // value was kept there while the root was elsewhere.
    EXPECT_TRUE(UserDefaults::stringForKey("k").isNull());
    AppFolders::setRoot(before);
    EXPECT_EQ(UserDefaults::stringForKey("k"), "one");
}

TEST(NotificationCenterTest, DeliversToObserversOfTheName)
{
    auto &center = NotificationCenter::defaultCenter();
    QObject context;
    QStringList seen;
    center.addObserver("Changed", &context, [&](const Notification &n) {
        seen << n.name + ":" + n.object.toString() + ":" + n.userInfo.value("k").toString();
    });
    center.addObserver("Other", &context, [&](const Notification &) { seen << "other"; });
    center.postNotification("Changed", "obj", {{"k", "v"}});
    // A single entry proves two things: name, object and user info all arrived, and the observer
    // of the other name was not called.
    EXPECT_EQ(seen, QStringList{"Changed:obj:v"});
}

TEST(NotificationCenterTest, ObserverGoesWithItsContext)
{
    auto &center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        // The inner block ends the context's life while the center lives on. The count goes from 1
        // to 0 without a removeObserver call, and the second post leaves calls at 1.
        QObject context;
        center.addObserver("Refresh", &context, [&](const Notification &) { ++calls; });
        center.postNotification("Refresh");
        EXPECT_EQ(center.observerCount("Refresh"), 1);
    }
    center.postNotification("Refresh");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount("Refresh"), 0);
}

// The first observer destroys the second one's context in the middle of the post. It relies on
// observers being called in the order they were added: were b's called first, bCalls would be 1.
// The post therefore has to check each observer again just before calling it.
TEST(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalled)
{
    auto &center = NotificationCenter::defaultCenter();
    QObject a;
    auto b = std::make_unique<QObject>();
    int bCalls = 0;
    center.addObserver("X", &a, [&](const Notification &) { b.reset(); });
    center.addObserver("X", b.get(), [&](const Notification &) { ++bCalls; });
    center.postNotification("X");
    EXPECT_EQ(bCalls, 0);
    // Removing by context drops the first observer; the second went with its context, so the count
    // is 0.
    center.removeObserver(&a);
    EXPECT_EQ(center.observerCount("X"), 0);
}

// QObject::receivers is protected, so a subclass is needed to count the connections to the
// destroyed signal.
class ContextProbe : public QObject
{
public:
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject *))); }
};

TEST(NotificationCenterTest, RemovedObserversLeaveNothingOnTheirContext)
{
    auto &center = NotificationCenter::defaultCenter();
    ContextProbe context;
    const int before = context.destroyedReceivers();
    // Three observers are removed by the handle addObserver returned, and a fourth by its context.
    // A connection to destroyed left behind by any of them would raise the count above its
    // starting value, and a long-lived context would gather more with every registration.
    for (int i = 0; i < 3; ++i)
        center.removeObserver(center.addObserver("Y", &context, [](const Notification &) {}));
    center.addObserver("Y", &context, [](const Notification &) {});
    center.removeObserver(&context);
    EXPECT_EQ(context.destroyedReceivers(), before);
    EXPECT_EQ(center.observerCount("Y"), 0);
}

TEST(DispatchTest, MainRunsLaterOnTheMainThread)
{
    bool ran = false;
    // Even when called from the main thread the work is queued, so the flag is still false right
    // after the call.
    Dispatch::main([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(test::waitUntil([&] { return ran; }));
}

TEST(DispatchTest, GlobalWorksOffTheMainThreadAndDeliversOnIt)
{
    // Starts as true so that only work that really ran elsewhere can turn it false. It is atomic
    // because a worker thread writes it; the other two are written on the main thread and can be
    // plain.
    std::atomic<bool> workOnMain{true};
    bool doneOnMain = false;
    bool done = false;
    Dispatch::global([&] { workOnMain = Dispatch::isMainThread(); },
                     [&] {
                         doneOnMain = Dispatch::isMainThread();
                         done = true;
                     });
    WAIT_FOR(done);
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(doneOnMain);

    int result = 0;
    // The typed form hands the value returned by the work to the callback.
    Dispatch::global<int>([] { return 42; }, [&](int v) { result = v; });
    WAIT_FOR(result == 42);
}

TEST(DispatchTest, GoneContextCancelsTheCallback)
{
    bool ran = false;
    auto context = std::make_unique<QObject>();
    // The context dies before the queued call gets its turn. Draining the events afterwards gives
    // the callback its chance to run, so the false flag means it was cancelled and not merely
    // late.
    Dispatch::main([&] { ran = true; }, context.get());
    context.reset();
    test::drainEvents();
    EXPECT_FALSE(ran);
}

// Each step adds a stronger source while the weaker ones stay in place: default, then file, then
// environment, then argument. So every new answer shows one source winning over those before it.
TEST(AppConfigTest, PrecedenceOfOverrideEnvironmentFileAndDefault)
{
    EXPECT_EQ(AppConfig::string("app/name"), "Kerav");
    EXPECT_EQ(AppConfig::string("no/such", "fb"), "fb");

    {
        // The block destroys the QSettings object, which writes its pending values to disk before
        // the next read.
        QSettings file(AppFolders::root() + "/config.ini", QSettings::IniFormat);
        file.setValue("app/name", "FromFile");
    }
    EXPECT_EQ(AppConfig::string("app/name"), "FromFile");

    qputenv("KERAV_APP_NAME", "FromEnv");
    // The slash becomes an underscore, the letters go to upper case and a prefix is put in front.
    EXPECT_EQ(AppConfig::environmentName("app/name"), "KERAV_APP_NAME");
    EXPECT_EQ(AppConfig::string("app/name"), "FromEnv");

    AppConfig::applyArguments({"kerav", "--config", "app/name=FromArgs"});
    EXPECT_EQ(AppConfig::string("app/name"), "FromArgs");
    // An environment variable belongs to the process and would outlast this test.
    qunsetenv("KERAV_APP_NAME");
}

// The app module takes the defaults the executable has read: it answers from
// them and reads none of its own; what is set over a default still wins.
TEST(AppConfigTest, AdoptedDefaultsStandForTheResources)
{
    AppConfig::adoptDefaults({{"app/name", "Adopted"}});
    EXPECT_EQ(AppConfig::string("app/name"), "Adopted");
    // The adopted set replaces the defaults as a whole: a key it lacks gives the caller's
    // fallback.
    EXPECT_EQ(AppConfig::string("ui/phone_size", "none"), "none");
    AppConfig::setOverride("app/name", "FromArgs");
    EXPECT_EQ(AppConfig::string("app/name"), "FromArgs");
}

TEST(AppConfigTest, AnEmptySetOfDefaultsIsNotTaken)
{
    AppConfig::adoptDefaults({});
    EXPECT_EQ(AppConfig::string("app/name"), "Kerav");
    EXPECT_EQ(AppConfig::defaults().value("app/name").toString(), "Kerav");
}

TEST(AppConfigTest, AFileValueWithCommasIsOneText)
{
    QFile file(AppFolders::root() + "/config.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw bytes because QSettings would quote a text with commas. Unquoted, it reads
    // the value as a list of three, which has to be joined again into one text.
    file.write("[x]\nlist=weibo,wechat,sms\n");
    file.close();
    EXPECT_EQ(AppConfig::string("x/list"), "weibo,wechat,sms");
}

TEST(AppConfigTest, TypedReads)
{
    AppConfig::setOverride("x/n", "12");
    AppConfig::setOverride("x/b", "true");
    AppConfig::setOverride("x/bad", "abc");
    EXPECT_EQ(AppConfig::integer("x/n"), 12);
    EXPECT_TRUE(AppConfig::flag("x/b"));
    // A value that cannot be parsed counts as missing: "abc" gives the fallback 7 as a number and
    // true as a flag.
    EXPECT_EQ(AppConfig::integer("x/bad", 7), 7);
    EXPECT_TRUE(AppConfig::flag("x/bad", true));
}
