// The remembered login against a real secret service (scripts/secret-session
// starts one for the tests).
#include "login/LoginUserDao.h"
#include "NoSecretService.h"

#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/SecretStore.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

LoginUserVo login(const QString &id, const QString &account, const QString &password)
{
    LoginUserVo vo;
    vo.strUserID = id;
    vo.strUserAccount = account;
    vo.strPwd = password;
    vo.strEmail = account + "@example.com";
    vo.strLastLoginTime = "2024-05-06 07:08:09";
    vo.nIsRemember = 1;
    return vo;
}

// The password the store holds for the user; nullopt when none.
std::optional<QString> storedPassword(const QString &userID)
{
    // The wait ends on this flag and not on the secret, since nullopt is an answer as well: an
    // empty optional alone could mean "none stored" or "not answered yet".
    bool answered = false;
    std::optional<QString> secret;
    SecretStore::readSecret(LoginUserDao::passwordKey(userID), [&](const std::optional<QString> &s) {
        answered = true;
        secret = s;
    });
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value and does not compile
    // in a function that returns one.
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return secret;
}

// Whether the secret store took the password of a save.
struct Saved
{
    // A count and not a flag, so that a callback called twice is told apart from one called once.
    int answers = 0;
    bool remembered = false;
    // The callback holds a pointer to this object, which therefore has to outlive the save;
    // callers keep it on the stack and call wait() before they leave.
    LoginUserDao::PasswordSaved block()
    {
        return [this](bool ok) {
            ++answers;
            remembered = ok;
        };
    }
    bool wait()
    {
        // Stops at the first answer, then drains the events so that a second one would still be
        // counted. One answer gives true; none or two give false, whatever the store decided about
        // the password.
        const bool ok = waitUntil([this] { return answers > 0; });
        drainEvents();
        return ok && answers == 1;
    }
};

// Gives the password that loadPassword puts into the user. The result is empty for a null user as
// well as for a missing password, so a test that expects "" checks the row first.
QString loadedPassword(std::shared_ptr<LoginUserVo> user)
{
    bool answered = false;
    QString password;
    LoginUserDao::loadPassword(std::move(user), nullptr, [&](std::shared_ptr<LoginUserVo> u) {
        answered = true;
        password = u ? u->strPwd : QString();
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return password;
}

} // namespace

class LoginUserDaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once and gtest then skips the test body, so without the
        // secret service no test of this fixture gets as far as the store.
        if (!qEnvironmentVariableIsSet("KERAV_TEST_SECRET_SESSION"))
            GTEST_SKIP() << "needs the secret service of scripts/secret-session";
        // Test programs run side by side on one keyring: each test has its own
        // service name.
        AppConfig::setOverride("secrets/service", "kerav-test-" + QUuid::createUuid().toString(QUuid::Id128));
    }

    // Inserts or updates as the login routine does, waiting for the password.
    bool remember(const LoginUserVo &user)
    {
        // A user without a row is inserted and one with a row updated, so calling this twice with
        // the same id covers both paths. One branch of the conditional runs, which means one
        // callback is handed out per save.
        LoginUserDao dao;
        Saved saved;
        const bool written = dao.getUserByID(user.strUserID) ? dao.updateUser(user, saved.block())
                                                             : dao.insertUser(user, saved.block());
        // Two separate results: the DAO's return value speaks for the row in the table, the
        // callback for the password in the secret store. The second is what the caller gets.
        EXPECT_TRUE(written);
        EXPECT_TRUE(saved.wait());
        return saved.remembered;
    }

    static QString passwordColumn()
    {
        // Reads the table past the DAO, which could hide a filled column by leaving strPwd empty.
        // A table without rows gives an empty string too, so the caller asserts beforehand that
        // the row exists.
        const SqlRows rows =
            SQLiteDBOperator::getDBInstance()->QueryInfoFromSQL("SELECT PASSWORD FROM T_LOGIN_USER");
        return rows.isEmpty() ? QString() : rows.first().value("PASSWORD");
    }
};

TEST_F(LoginUserDaoTest, ThePasswordRoundTripsThroughTheSecretService)
{
    // The account would end the string literal and start a new statement if it were pasted into
    // the SQL text. The password mixes both kinds of quotes with non-ASCII characters to check
    // quoting and encoding on its way through the store.
    ASSERT_TRUE(remember(login("42", "O'Neil'); DROP TABLE T_LOGIN_USER;--", "p'w\"d-密码")));
    LoginUserDao dao;
    const auto row = dao.getLastLoginUser();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->strUserID, "42");
    EXPECT_EQ(row->strUserAccount, "O'Neil'); DROP TABLE T_LOGIN_USER;--");
    EXPECT_EQ(row->strEmail, "O'Neil'); DROP TABLE T_LOGIN_USER;--@example.com");
    EXPECT_EQ(row->strLastLoginTime, "2024-05-06 07:08:09");
    EXPECT_EQ(row->nIsRemember, 1);
    EXPECT_TRUE(row->strPwd.isEmpty()) << "the table never holds the password";
    EXPECT_EQ(passwordColumn(), "");
    EXPECT_EQ(loadedPassword(row), "p'w\"d-密码");
    EXPECT_EQ(loadedPassword(dao.getUserByID("42")), "p'w\"d-密码");
}

TEST_F(LoginUserDaoTest, ThePasswordIsNowhereUnderTheAppRoot)
{
    // The UUID makes the text unique, so a match in a file can be nothing but this password.
    const QString password = "Zq7-unique-" + QUuid::createUuid().toString(QUuid::Id128);
    // The first save inserts, the second updates. The first password is the beginning of the
    // second, so a search for the first finds a leftover of either.
    ASSERT_TRUE(remember(login("42", "zhang", password)));
    ASSERT_TRUE(remember(login("42", "zhang", password + "-2")));
    ASSERT_EQ(loadedPassword(LoginUserDao().getLastLoginUser()), password + "-2");
    SQLiteDBOperator::resetDBInstance(); // the file as it rests on disk

    int files = 0;
    // QDirIterator passes over hidden files unless told otherwise, and a leak could sit in one.
    QDirIterator it(AppFolders::root(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        ++files;
        // Searches for the text as UTF-8 and as the UTF-16 that QString holds in memory, two bytes
        // per unit: 11 characters of prefix and 32 of UUID make needles of 43 and 86 bytes.
        for (const QByteArray &needle :
             {password.toUtf8(),
              QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2)})
            EXPECT_FALSE(bytes.contains(needle)) << f.fileName().toStdString();
    }
    // Without a file read the loop above would pass without having checked anything.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(QFile::exists(AppFolders::inDocuments("kerav.sqlite")));
}

TEST_F(LoginUserDaoTest, AnotherUserReplacesTheRowAndItsPassword)
{
    ASSERT_TRUE(remember(login("1", "first", "pw-1")));
    // Id "2" has no row yet, so this goes through insertUser, and that call has to remove what
    // belongs to "1".
    ASSERT_TRUE(remember(login("2", "second", "pw-2")));
    LoginUserDao dao;
    EXPECT_EQ(dao.getUserByID("1"), nullptr);
    EXPECT_EQ(SQLiteDBOperator::getDBInstance()->QueryItemsCountSQL("SELECT * FROM T_LOGIN_USER"), 1);
    EXPECT_EQ(dao.getLastLoginUser()->strUserID, "2");
    EXPECT_EQ(storedPassword("2"), QString("pw-2"));
    // Passwords are stored under a key made from the user id, so replacing the row does not by
    // itself remove the old user's secret; it has to be deleted separately.
    EXPECT_EQ(storedPassword("1"), std::nullopt);
}

TEST_F(LoginUserDaoTest, TheSameUserAgainRewritesItsRow)
{
    ASSERT_TRUE(remember(login("7", "old-account", "old")));
    LoginUserDao dao;
    // State 1 must leave the row in place: the next remember() finds "7" and takes the update
    // path.
    ASSERT_TRUE(dao.updateUserRememberPwdState(1, "7"));
    LoginUserVo again = login("7", "new-account", "new");
    again.strLastLoginTime = "2024-06-01 00:00:00";
    ASSERT_TRUE(remember(again));
    const auto row = dao.getUserByID("7");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->strUserAccount, "new-account");
    EXPECT_EQ(row->strLastLoginTime, "2024-06-01 00:00:00");
    EXPECT_EQ(row->nIsRemember, 1);
    EXPECT_EQ(storedPassword("7"), QString("new"));
}

TEST_F(LoginUserDaoTest, LogoutKeepsTheAccountAndDeletesThePassword)
{
    ASSERT_TRUE(remember(login("42", "zhang", "pw")));
    LoginUserDao dao;
    bool done = false;
    // State 0 also removes the secret, and the callback tells when that is finished; the test
    // waits for it before it looks into the store.
    EXPECT_TRUE(dao.updateUserRememberPwdState(0, "42", [&] { done = true; }));
    WAIT_FOR(done);
    const auto row = dao.getLastLoginUser();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->strUserAccount, "zhang");
    EXPECT_EQ(row->nIsRemember, 0);
    EXPECT_EQ(storedPassword("42"), std::nullopt);
    EXPECT_EQ(loadedPassword(row), "");

    // An id without a row changes nothing.
    EXPECT_TRUE(dao.updateUserRememberPwdState(1, "nobody"));
    // The call for an unknown id returns true, since matching no row is not an error, and the
    // remembered user's state stays 0.
    EXPECT_EQ(dao.getLastLoginUser()->nIsRemember, 0);
}

TEST_F(LoginUserDaoTest, AFailedInsertKeepsTheRememberedLogin)
{
    ASSERT_TRUE(remember(login("1", "first", "pw-1")));
    // RAISE(ABORT) undoes the failing statement alone. If the old row was deleted earlier in the
    // same transaction, it comes back only through a rollback, which is what finding user "1"
    // below proves. The condition on 'bad' lets other inserts through.
    ASSERT_TRUE(SQLiteDBOperator::getDBInstance()->executeSql(
        "CREATE TRIGGER boom BEFORE INSERT ON T_LOGIN_USER WHEN NEW.USER_ID = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'boom'); END"));
    LoginUserDao dao;
    Saved saved;
    // A failed insert still owes its callback one answer, and that answer is false.
    EXPECT_FALSE(dao.insertUser(login("bad", "second", "pw-2"), saved.block()));
    ASSERT_TRUE(saved.wait());
    EXPECT_FALSE(saved.remembered);
    const auto row = dao.getLastLoginUser();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->strUserID, "1");
    EXPECT_EQ(storedPassword("1"), QString("pw-1"));
    EXPECT_EQ(storedPassword("bad"), std::nullopt);
}

TEST_F(LoginUserDaoTest, AnEmptyTableRemembersNobody)
{
    LoginUserDao dao;
    EXPECT_EQ(dao.getLastLoginUser(), nullptr);
    EXPECT_EQ(dao.getUserByID("42"), nullptr);
    bool answered = false;
    // A null user is a legal argument: the callback comes all the same and passes null on. Without
    // the wait below, the check inside the lambda might not run at all.
    LoginUserDao::loadPassword(nullptr, nullptr, [&](std::shared_ptr<LoginUserVo> u) {
        answered = true;
        EXPECT_EQ(u, nullptr);
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
}

TEST_F(LoginUserDaoTest, NoAnswerReachesAContextThatIsGone)
{
    ASSERT_TRUE(remember(login("42", "zhang", "pw")));
    // A plain pointer, so that the test can delete the context at a moment of its choosing, after
    // the load has started and before events are processed.
    auto *screen = new QObject;
    int answers = 0;
    LoginUserDao::loadPassword(LoginUserDao().getLastLoginUser(), screen,
                               [&](std::shared_ptr<LoginUserVo>) { ++answers; });
    delete screen;
    storedPassword("42"); // jobs run in order: the load has answered by now
    // An answer already queued for delivery would arrive here and be counted.
    drainEvents();
    EXPECT_EQ(answers, 0);
}

// Without a reachable secret service the account is still remembered, the
// password is not, and the log says why. Run in a child process whose
// session bus address leads nowhere.
TEST(LoginUserDaoNoSecretService, TheAccountIsRememberedWithoutThePassword)
{
    // This test runs in two processes. The parent goes straight to runWithoutSecretService; the
    // child finds the variable set, runs the body and returns before it could start a child of its
    // own.
    if (withoutSecretService()) {
        // Static because the message handler is a plain function pointer: its lambda cannot
        // capture, but it can reach a static variable.
        static QStringList logged;
        qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
        LoginUserDao dao;
        Saved saved;
        // The insert succeeds although the callback says false: losing the password does not undo
        // the row.
        EXPECT_TRUE(dao.insertUser(login("42", "zhang", "pw-nowhere"), saved.block()));
        ASSERT_TRUE(saved.wait());
        qInstallMessageHandler(nullptr);
        EXPECT_FALSE(saved.remembered);
        const auto row = dao.getLastLoginUser();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->strUserAccount, "zhang");
        EXPECT_EQ(SQLiteDBOperator::getDBInstance()
                      ->QueryInfoFromSQL("SELECT PASSWORD FROM T_LOGIN_USER")
                      .value(0)
                      .value("PASSWORD"),
                  "");
        EXPECT_EQ(loadedPassword(row), "");
        EXPECT_TRUE(logged.join('\n').contains("password not remembered")) << logged.join('\n').toStdString();
        EXPECT_FALSE(logged.join('\n').contains("pw-nowhere"));
        return;
    }
    runWithoutSecretService(
        QStringLiteral("LoginUserDaoNoSecretService.TheAccountIsRememberedWithoutThePassword"));
}

// The private secret service that scripts/run starts where the desktop has
// none (scripts/secret-session --keep): a password kept in one run is there
// in the next, and the keyring's folder and unlock password are the user's
// alone. Each run is a child process inside its own service.
TEST(LoginUserDaoKeptSecretService, APasswordOutlivesTheService)
{
    // The variable gives this one test three roles: unset it is the parent that starts the runs,
    // "write" stores the secret and "read" looks it up in a later process.
    const QByteArray step = qgetenv("KERAV_TEST_KEPT_SECRET");
    const QString key = LoginUserDao::passwordKey(QStringLiteral("kept-1001"));
    if (step == "write") {
        bool answered = false;
        bool kept = false;
        SecretStore::writeSecret(key, QStringLiteral("pw-kept"), [&](bool ok, const QString &) {
            answered = true;
            kept = ok;
        });
        WAIT_FOR(answered);
        EXPECT_TRUE(kept);
        return;
    }
    if (step == "read") {
        EXPECT_EQ(storedPassword(QStringLiteral("kept-1001")), QString("pw-kept"));
        return;
    }
    const QString store = AppFolders::root() + QStringLiteral("/secret-service");
    // The order matters: "write" fills the store folder that "read" opens. The runs share that
    // folder and no process, so the password can reach the second run only through what was kept
    // there.
    for (const char *run : {"write", "read"}) {
        SCOPED_TRACE(run);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KERAV_TEST_KEPT_SECRET", run);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(KERAV_SOURCE_DIR "/scripts/secret-session"),
                    {"--keep", store, QCoreApplication::applicationFilePath(),
                     "--gtest_filter=LoginUserDaoKeptSecretService.APasswordOutlivesTheService"});
        ASSERT_TRUE(child.waitForFinished(90000));
        const QString output = QString::fromUtf8(child.readAll());
        ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
        // Exit code 0 is not enough, as gtest also returns it when the filter matches nothing or
        // the test is skipped.
        ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    // In QFile's permission bits the last two hex digits stand for group and others, so 0x0077
    // must mask to zero. Mode 0700 passes; 0750 leaves 0x0050 and fails.
    EXPECT_EQ(QFile::permissions(store) & 0x0077, 0);
    EXPECT_EQ(QFile::permissions(store + QStringLiteral("/unlock")) & 0x0077, 0);
    EXPECT_FALSE(QFile::permissions(store + QStringLiteral("/unlock")) & QFileDevice::ExeOwner);
}
