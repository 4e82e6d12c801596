/*
 * Exercises the SQLite wrapper against a real database file in the Documents folder. Building an
 * operator opens that file, or first installs the bundled template when the file is absent, is no
 * database or carries another version; several tests therefore prepare the file before they build
 * one. The rest run statements through the operator and check the answers for bound values, nulls,
 * failures, transactions and the shared instance. The last part captures Qt's log to check what a
 * failed statement leaves there. The first-launch test needs a Documents folder without a
 * database.
 */
#include "core/db/SQLiteDBOperator.h"
#include "platform/AppFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace kerav;

namespace {

// The setup helpers and the operator must mean the same file, or the prepared databases would
// never be opened.
QString dbPath()
{
    return AppFolders::inDocuments("kerav.sqlite");
}

// Writes a database file in Documents with the given setup statements.
void writeDatabase(const char *sql)
{
    // ASSERT macros work only in functions returning void, and a failure here leaves this helper
    // alone, not the calling test.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &db), SQLITE_OK);
    char *err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The connection is closed before the operator under test opens the same file.
    sqlite3_close(db);
}

// Answers how many login rows there are, the sign by which the tests tell a kept file from a
// replaced one.
qint64 loginRows(SQLiteDBOperator &db)
{
    return db.QueryItemsCountSQL("select * from T_LOGIN_USER");
}

} // namespace

TEST(SQLiteDBOperatorTest, FirstLaunchInstallsTheTemplate)
{
    ASSERT_FALSE(QFile::exists(dbPath()));
    SQLiteDBOperator db;
    ASSERT_NE(db.getSqliteDB(), nullptr);
    EXPECT_TRUE(QFile::exists(dbPath()));
    // Files in Qt resources are read-only and a copy can take over that permission, so the
    // installed file is checked for being writable.
    EXPECT_TRUE(QFileInfo(dbPath()).isWritable());
    const SqlRows rows = db.QueryInfoFromSQL("select DV_VERSION from DB_VERSION where DV_ID = 1");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("DV_VERSION"), SQLiteDBOperator::kExpectedVersion);
    // The template brings the tables but no rows.
    for (const char *table : {"T_LOGIN_USER", "T_USER", "T_GROUP", "T_SEARCH_RECORD", "T_CALENDAR_EVENT"})
        EXPECT_EQ(db.QueryItemsCountSQL(QString("select * from %1").arg(table)), 0) << table;
    EXPECT_TRUE(db.executeSql("insert into T_SEARCH_RECORD (SEARCH_TEXT) values ('x')"));
}

TEST(SQLiteDBOperatorTest, VersionThreeKeepsTheFileAndItsRows)
{
    {
        // The block ends the first operator before the second one opens the file.
        SQLiteDBOperator db;
        ASSERT_TRUE(db.executeSql("insert into T_LOGIN_USER (USER_ID) values (?)", {"u1"}));
    }
    SQLiteDBOperator again;
    // The installed file already has the expected version, so the second operator must leave the
    // row in place; a new copy of the template would give 0.
    EXPECT_EQ(loginRows(again), 1);
}

// A database to be replaced: the SQL that creates it, and a name that GoogleTest puts into the
// test name, so it must be unique and made of letters, digits or underscores.
struct ReplacedCase
{
    const char *name;
    const char *setup;
};

// GoogleTest finds this overload by the argument's type and shows the name; otherwise it would
// print the bytes of the struct.
void PrintTo(const ReplacedCase &c, std::ostream *os)
{
    *os << c.name;
}

class SQLiteDBOperatorReplaceTest : public ::testing::TestWithParam<ReplacedCase>
{};

TEST_P(SQLiteDBOperatorReplaceTest, OtherVersionsAreReplacedByTheTemplate)
{
    // The old file has to be there before the operator is built.
    writeDatabase(GetParam().setup);
    SQLiteDBOperator db;
    ASSERT_NE(db.getSqliteDB(), nullptr);
    const SqlRows rows = db.QueryInfoFromSQL("select DV_VERSION from DB_VERSION where DV_ID = 1");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("DV_VERSION"), SQLiteDBOperator::kExpectedVersion);
    EXPECT_EQ(loginRows(db), 0);
    // A failed query also gives no rows, so this holds because the table itself is gone with the
    // old file.
    EXPECT_TRUE(db.QueryInfoFromSQL("select * from OLD_TABLE").isEmpty());
}

// Three ways of not having the expected version: a different number, no version table, and a
// version table without a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SQLiteDBOperatorReplaceTest,
    ::testing::Values(
        ReplacedCase{"version2",
                     "create table DB_VERSION (DV_ID integer, DV_VERSION text);"
                     "insert into DB_VERSION values (1, '2');"
                     "create table T_LOGIN_USER (USER_ID text); insert into T_LOGIN_USER values ('old');"
                     "create table OLD_TABLE (A text); insert into OLD_TABLE values ('a');"},
        ReplacedCase{"noVersionTable",
                     "create table OLD_TABLE (A text); insert into OLD_TABLE values ('a');"},
        ReplacedCase{"noVersionRow", "create table DB_VERSION (DV_ID integer, DV_VERSION text);"
                                     "create table OLD_TABLE (A text); insert into OLD_TABLE values ('a');"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SQLiteDBOperatorTest, AFileThatIsNoDatabaseIsReplaced)
{
    QFile f(dbPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' lack the header every SQLite file starts with.
    f.write(QByteArray(4096, 'x'));
    f.close();
    SQLiteDBOperator db;
    // value(0) gives a default row for an empty result, so a failure shows up as a wrong text and
    // not as an access past the end.
    EXPECT_EQ(db.QueryInfoFromSQL("select DV_VERSION from DB_VERSION").value(0).value("DV_VERSION"),
              SQLiteDBOperator::kExpectedVersion);
}

// Half a template left under the ".part" name must neither be taken for the database nor stay
// behind.
TEST(SQLiteDBOperatorTest, ACopyStoppedInTheMiddleIsMadeAgainWhole)
{
    QFile templateFile(":/db/kerav.sqlite");
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    const QByteArray whole = templateFile.readAll();
    QFile part(dbPath() + ".part");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(whole.left(whole.size() / 2));
    part.close();

    SQLiteDBOperator db;
    ASSERT_NE(db.getSqliteDB(), nullptr);
    EXPECT_FALSE(QFile::exists(part.fileName()));
    QFile copy(dbPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so it also requires that opening the copy and reading its
    // version write nothing into it.
    EXPECT_EQ(copy.readAll(), whole);
    // Neither the group nor others may read the database.
    EXPECT_EQ(copy.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(SQLiteDBOperatorTest, NullColumnsReadAsEmptyText)
{
    SQLiteDBOperator db;
    ASSERT_TRUE(db.executeSql("insert into T_LOGIN_USER (USER_ID, USER_ACCOUNT) values ('7', NULL)"));
    const SqlRows rows = db.QueryInfoFromSQL("select USER_ID, USER_ACCOUNT from T_LOGIN_USER");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().size(), 2);
    EXPECT_EQ(rows.first().value("USER_ID"), "7");
    // value() on an absent column would also compare equal to "", so the presence of the column is
    // checked separately.
    ASSERT_TRUE(rows.first().contains("USER_ACCOUNT"));
    EXPECT_EQ(rows.first().value("USER_ACCOUNT"), "");
}

TEST(SQLiteDBOperatorTest, FailuresAnswerNoOrNothing)
{
    SQLiteDBOperator db;
    EXPECT_FALSE(db.executeSql("insert into NO_SUCH_TABLE values (1)"));
    EXPECT_FALSE(db.executeSql("this is not sql"));
    EXPECT_TRUE(db.QueryInfoFromSQL("select * from NOWHERE").isEmpty());
    EXPECT_EQ(db.QueryItemsCountSQL("select * from NOWHERE"), 0);
    // A statement that does not compile gives a null pointer, which callers of prepare have to
    // test for.
    EXPECT_EQ(db.prepare("garbage"), nullptr);
}

TEST(SQLiteDBOperatorTest, ACompiledStatementWhoseStepFailsAnswersNo)
{
    SQLiteDBOperator db;
    ASSERT_TRUE(db.executeSql("create table U (A text unique)"));
    EXPECT_TRUE(db.executeSql("insert into U values ('a')"));
    // This text compiles; it is the unique column that rejects the second 'a' when the statement
    // runs. The answer therefore has to come from the step, not just from compiling.
    EXPECT_FALSE(db.executeSql("insert into U values ('a')"));
}

TEST(SQLiteDBOperatorTest, BoundValuesRoundTrip)
{
    SQLiteDBOperator db;
    const QString name = QStringLiteral("O'Neil 王'五");
    // The values cover text with quotes, an integer, a fraction and an invalid QVariant, which is
    // stored as NULL. All come back as text: 12.5 as "12.5" and the NULL as "".
    ASSERT_TRUE(db.executeSql("insert into T_USER (USER_ID, USER_NAME, GENDER, INTEGRAL, BIRTHDAY) "
                              "values (?, ?, ?, ?, ?)",
                              {"u'1", name, 1, 12.5, QVariant()}));
    const SqlRows rows = db.QueryInfoFromSQL("select * from T_USER where USER_NAME = ?", {name});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("USER_ID"), "u'1");
    EXPECT_EQ(rows.first().value("GENDER"), "1");
    EXPECT_EQ(rows.first().value("INTEGRAL"), "12.5");
    EXPECT_EQ(rows.first().value("BIRTHDAY"), "");
    EXPECT_EQ(db.QueryItemsCountSQL("select * from T_USER where USER_ID = ?", {"u'1"}), 1);
    // An injected condition stays a value.
    EXPECT_EQ(db.QueryItemsCountSQL("select * from T_USER where USER_ID = ?", {"x' or '1'='1"}), 0);
}

TEST(SQLiteDBOperatorTest, TransactionsThroughTheRawConnection)
{
    SQLiteDBOperator db;
    sqlite3 *raw = db.getSqliteDB();
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN TRANSACTION;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The insert must run on the raw connection and must not commit by itself, otherwise the
    // rollback below would leave the row.
    ASSERT_TRUE(db.executeSql("insert into T_GROUP (GROUP_ID) values ('g1')"));
    ASSERT_EQ(sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(db.QueryItemsCountSQL("select * from T_GROUP"), 0);
}

TEST(SQLiteDBOperatorTest, SharedInstanceIsCreatedOnceAcrossThreads)
{
    // The threads write their pointers while nothing is ordered between them; they are read only
    // after both joins.
    std::atomic<SQLiteDBOperator *> a{nullptr}, b{nullptr};
    std::thread t1([&] { a = SQLiteDBOperator::getDBInstance(); });
    std::thread t2([&] { b = SQLiteDBOperator::getDBInstance(); });
    t1.join();
    t2.join();
    EXPECT_NE(a.load(), nullptr);
    EXPECT_EQ(a.load(), b.load());
    EXPECT_EQ(SQLiteDBOperator::getDBInstance(), a.load());
}

TEST(SQLiteDBOperatorTest, MissingTemplateLeavesNoConnection)
{
    // The resources hold no template for this name, so nothing can be opened, and the calls below
    // must answer no or nothing without a connection.
    SQLiteDBOperator db("other.sqlite");
    EXPECT_EQ(db.getSqliteDB(), nullptr);
    EXPECT_FALSE(db.executeSql("select 1"));
    EXPECT_TRUE(db.QueryInfoFromSQL("select 1").isEmpty());
}

namespace {
// Collects what the core library logs while it lives.
class LogCapture
{
public:
    // Installing returns the former handler, which the destructor puts back. There is one static
    // slot for it, so two captures must not overlap.
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    // Static because Qt takes a plain function as handler, which has no object to write to. The
    // lines outlive a capture, so a test clears them before it starts.
    static QStringList lines;

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { lines << message; }
    static QtMessageHandler s_previous;
};
QStringList LogCapture::lines;
QtMessageHandler LogCapture::s_previous = nullptr;
} // namespace

TEST(SQLiteDBOperatorTest, FailedStatementsAreLoggedWithoutTheirLiterals)
{
    // A statement with quotes, numbers or comments is logged as its verb and table only, even if a
    // quote is never closed. Where the table itself is quoted, as in select * from 'pw', just the
    // verb remains.
    const struct
    {
        const char *sql;
        const char *logged; // the statement as the log shows it
    } cases[] = {
        {"insert into T_LOGIN_USER (PASSWORD) values ('pw", "insert T_LOGIN_USER"},
        {"insert into NO_TABLE (PASSWORD) values (\"pw\")", "insert NO_TABLE"},
        {"insert into T_LOGIN_USER (PASSWORD) values ('x'pw')", "insert T_LOGIN_USER"},
        {"update NO_TABLE set PASSWORD = 'it''s pw' where USER_ID = 7", "update NO_TABLE"},
        {"select * from 'pw'", "select"},
        {"select * from NO_TABLE where PHONE = 13900000000", "select NO_TABLE"},
        {"delete from NO_TABLE -- pw", "delete NO_TABLE"},
        {"delete from NO_TABLE where A = ?1 /* pw */", "delete NO_TABLE"},
        // Bound values leave nothing to hide.
        {"insert into NO_TABLE (PASSWORD) values (?)", "insert into NO_TABLE (PASSWORD) values (?)"},
    };
    SQLiteDBOperator db;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        LogCapture capture;
        LogCapture::lines.clear();
        // Each statement fails, by its syntax or by a table that does not exist. "pw" is also
        // passed as a bound value, so the checks below cover bindings as well as literals.
        EXPECT_FALSE(db.executeSql(QString::fromUtf8(c.sql), {QStringLiteral("pw")}));
        // One failure gives exactly one line; a second could carry what the first leaves out.
        ASSERT_EQ(LogCapture::lines.size(), 1);
        const QString line = LogCapture::lines.first();
        EXPECT_FALSE(line.contains(QStringLiteral("pw"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("139"))) << line.toStdString();
        // Only the beginning is compared, so further text may follow the statement.
        EXPECT_TRUE(line.startsWith(QStringLiteral("Error: failed to execute:") + c.logged))
            << line.toStdString();
    }
}

TEST(SQLiteDBOperatorTest, TextsAndLargeUnsignedNumbersComeBackUnchanged)
{
    // Decoders may swallow a leading byte order mark, and numbers from 2^63 up do not fit SQLite's
    // signed 64-bit integer: 9223372036854775808 is one above its maximum. The unsigned long case
    // expects a type of 64 bits, where -1 converts to 2^64 - 1.
    const struct
    {
        const char *name;
        QVariant value;
        QString text;
    } cases[] = {
        {"byte order mark first", QString(QChar(0xFEFF)) + QStringLiteral("王"),
         QString(QChar(0xFEFF)) + QStringLiteral("王")},
        {"two byte order marks", QString(2, QChar(0xFEFF)), QString(2, QChar(0xFEFF))},
        {"2^63", QVariant::fromValue(quint64(1) << 63), QStringLiteral("9223372036854775808")},
        {"2^64 - 1", QVariant::fromValue(std::numeric_limits<quint64>::max()),
         QStringLiteral("18446744073709551615")},
        {"2^63 - 1", QVariant::fromValue(quint64(std::numeric_limits<qint64>::max())),
         QStringLiteral("9223372036854775807")},
        {"unsigned long", QVariant::fromValue(static_cast<unsigned long>(-1)),
         QStringLiteral("18446744073709551615")},
    };
    SQLiteDBOperator db;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so the row of the previous case is removed first.
        ASSERT_TRUE(db.executeSql("delete from T_SEARCH_RECORD"));
        ASSERT_TRUE(db.executeSql("insert into T_SEARCH_RECORD (SEARCH_TEXT) values (?)", {c.value}));
        const SqlRows stored = db.QueryInfoFromSQL("select SEARCH_TEXT from T_SEARCH_RECORD");
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().value("SEARCH_TEXT"), c.text);
        // Here the value passes through no column, so no column type can convert it.
        EXPECT_EQ(db.QueryInfoFromSQL("select ? as V", {c.value}).value(0).value("V"), c.text);
        // The bound value must also match its stored form, or a search for such a number would
        // find nothing.
        EXPECT_EQ(db.QueryItemsCountSQL("select * from T_SEARCH_RECORD where SEARCH_TEXT = ?", {c.value}), 1);
    }
}
