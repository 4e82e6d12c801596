/*
 * Wraps one SQLite connection. Construction installs the database file if it is absent, opens it,
 * and checks the stored version of a file that was already there, replacing it on a mismatch.
 * Statements then go through prepare, which compiles and binds; the execute, query and count
 * methods step the result and finalize it. When no connection is open, sqliteDB is null and these
 * methods answer false, empty or zero. The mutex covers creating and dropping the shared instance,
 * not the work done with it.
 */
#include "core/db/SQLiteDBOperator.h"

#include "core/Log.h"
#include "core/db/Sqlite.h"
#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <limits>
#include <memory>

namespace kerav {

namespace {
QMutex g_instanceLock;
std::unique_ptr<SQLiteDBOperator> g_instance;

// "$" counts only inside a word here: loggable tests for a parameter first, so a leading "$" never
// starts a word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// What a failed statement may show in the log. Statements bind their values,
// so their text is safe; one that still carries a literal (quoted text, a
// number, a comment) may hold a secret such as the remembered password, and
// shows only its first keyword and its table.
QString loggable(const QString &sql)
{
    struct Word
    {
        QString text;
        bool clean; // not touching a quote, so no part of a literal
    };
    QList<Word> words;
    bool literal = false;
    const qsizetype n = sql.size();
    auto isQuote = [&sql, n](qsizetype i) {
        return i >= 0 && i < n && (sql.at(i) == QLatin1Char('\'') || sql.at(i) == QLatin1Char('"'));
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (isQuote(i)) {
            // To the closing quote, or to the end when there is none.
            literal = true;
            // A doubled quote needs no case of its own: 'it''s' is read as two literals side by
            // side, 'it' and 's', and both are skipped.
            const qsizetype close = sql.indexOf(c, i + 1);
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            literal = true;
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            literal = true;
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            literal = true;
            // Letters are swallowed too, so 0x1F or 1e5 goes as one literal and leaves no stray
            // word behind.
            while (i < n && (isWordChar(sql.at(i)) || sql.at(i) == QLatin1Char('.')))
                ++i;
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') ||
                   c == QLatin1Char('$')) {
            // A parameter: ?, ?NNN, :name, @name, $name.
            ++i;
            // The digits of ?12 are taken here, so a numbered parameter does not count as a
            // literal.
            while (i < n && isWordChar(sql.at(i)))
                ++i;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            // In x'0A' the x touches a quote and is marked as not clean, since it belongs to the
            // blob literal.
            words.append(Word{sql.mid(start, i - start), !isQuote(start - 1) && !isQuote(i)});
        } else {
            ++i;
        }
    }
    if (!literal)
        return sql;
    QString out = words.isEmpty() || !words.first().clean ? QStringLiteral("?") : words.first().text;
    static const QStringList before = {QStringLiteral("from"), QStringLiteral("into"),
                                       QStringLiteral("update"), QStringLiteral("table")};
    static const QStringList skipped = {QStringLiteral("if"), QStringLiteral("not"),
                                        QStringLiteral("exists")};
    // Looks for the first clean keyword that a table name follows. "insert into users values('x')"
    // gives "insert users", and "update users set a = 5" gives "update users".
    for (qsizetype k = 0; k + 1 < words.size(); ++k) {
        if (!words.at(k).clean || !before.contains(words.at(k).text, Qt::CaseInsensitive))
            continue;
        qsizetype t = k + 1;
        // Steps over "if not exists", so that "create table if not exists t" names t and not "if".
        while (t < words.size() && skipped.contains(words.at(t).text, Qt::CaseInsensitive))
            ++t;
        if (t < words.size() && words.at(t).clean)
            out += QLatin1Char(' ') + words.at(t).text;
        break;
    }
    return out;
}

// The text of a column as stored: a leading U+FEFF is part of it, where the
// plain conversion would take it for a byte order mark and drop it.
QString textOf(const char *utf8, int bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, bytes));
}

// Values bind by position, and SQLite counts parameters from 1. A value too many makes the bind
// fail, while a parameter left without a value reads as NULL.
bool bindAll(sqlite3_stmt *stmt, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int index = i + 1;
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite().bind_null(stmt, index);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite().bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong: {
                // SQLite's integers are signed: from 2^63 up the value goes
                // as its decimal text rather than wrap to a negative number.
                const quint64 u = v.toULongLong();
                // 9223372036854775807 still binds as an integer; 9223372036854775808 binds as
                // text.
                if (u <= quint64(std::numeric_limits<qint64>::max())) {
                    rc = sqlite().bind_int64(stmt, index, qint64(u));
                } else {
                    const QByteArray text = QByteArray::number(u);
                    // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array is gone when
                    // this block ends, long before the statement is stepped; the blob and text
                    // cases below rely on the same.
                    rc =
                        sqlite().bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite().bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite().bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            // Other types go in as whatever text QVariant makes of them, so one that it cannot
            // convert is stored as empty text.
            default: {
                const QByteArray text = SQLiteDBOperator::textToUtf8(v.toString());
                rc = sqlite().bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}
} // namespace

qsizetype SQLiteDBOperator::textToUtf8(const QString &text, QByteArray &buffer)
{
    // Stateless: a high surrogate at the end is not held back for a next call.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // Three bytes for each UTF-16 unit is the upper bound: a single unit needs at most 3, and a
    // surrogate pair needs 4 for its two units. The buffer is left at this size, so the caller
    // must go by the returned length.
    buffer.resize(text.size() * 3);
    return utf8.appendToBuffer(buffer.data(), text) - buffer.constData();
}

QByteArray SQLiteDBOperator::textToUtf8(const QString &text)
{
    QByteArray bytes;
    // The inner call grows the array first, then the cut applies: "é" is one unit, gets 3 bytes of
    // room and keeps 2.
    bytes.truncate(textToUtf8(text, bytes));
    return bytes;
}

SQLiteDBOperator *SQLiteDBOperator::getDBInstance()
{
    QMutexLocker lock(&g_instanceLock);
    if (!g_instance)
        g_instance = std::make_unique<SQLiteDBOperator>();
    return g_instance.get();
}

// Destroys the operator and closes its connection, so a pointer from an earlier getDBInstance()
// must not be used after this.
void SQLiteDBOperator::resetDBInstance()
{
    QMutexLocker lock(&g_instanceLock);
    g_instance.reset();
}

namespace {
// An object at namespace scope, so the reset function is handed over during static initialisation,
// before main runs.
const ResetRegistry::Entry g_resetInstance("SQLiteDBOperator instance", &SQLiteDBOperator::resetDBInstance);
} // namespace

SQLiteDBOperator::SQLiteDBOperator(const QString &fileName)
    : m_fileName(fileName.isEmpty() ? QString::fromLatin1(kDefaultFileName) : fileName)
{
    // A refused setting is worth a warning only if the library was built without thread support,
    // which threadsafe() reports as 0.
    if (sqlite().configSerialized() != SQLITE_OK && sqlite().threadsafe() == 0)
        qCWarning(lcCore) << "couldn't set serialized mode";

    AppFolders::makePrivatePath(AppFolders::documents());
    m_path = AppFolders::inDocuments(m_fileName);
    // Must be read before the install below, after which the file would be there in either case.
    // It tells an old file, which needs its permissions and version checked, from a fresh copy.
    const bool existed = QFile::exists(m_path);
    // A failed install returns with sqliteDB still null, so the object exists but its statements
    // fail.
    if (!existed && !moveDataBaseBud(m_fileName, m_fileName))
        return;
    // The file holds the remembered login; SQLite gives its journal the
    // file's own permissions.
    if (existed)
        AppFolders::makePrivateFile(m_path);
    if (!open())
        return;
    if (existed)
        checkDBVersion();
}

SQLiteDBOperator::~SQLiteDBOperator()
{
    close();
}

bool SQLiteDBOperator::open()
{
    // FULLMUTEX keeps the connection serialized even when the library was
    // initialised before the global setting could be made.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite().open_v2(m_path.toUtf8().constData(), &sqliteDB, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle has to be
        // closed too.
        sqlite().close(sqliteDB);
        sqliteDB = nullptr;
        return false;
    }
    return true;
}

void SQLiteDBOperator::close()
{
    if (!sqliteDB)
        return;
    // SQLite refuses to close while a statement is not finalized, so whoever calls prepare
    // directly must finalize before this.
    if (sqlite().close(sqliteDB) != SQLITE_OK)
        qCWarning(lcCore) << "Failed to close database, normally error handling here.";
    sqliteDB = nullptr;
}

bool SQLiteDBOperator::moveDataBaseBud(const QString &templateName, const QString &targetName)
{
    const QString source = QStringLiteral(":/db/") + templateName;
    const QString target = AppFolders::inDocuments(targetName);
    AppFolders::makePrivatePath(QFileInfo(target).absolutePath());
    // QFile::rename does not overwrite, so the old target has to go before the new copy can take
    // its name.
    if (QFile::exists(target))
        QFile::remove(target);
    // Written beside the target and renamed into place, so that a copy the
    // app stopped in the middle of is never taken for the database; not
    // synced to the disk
    // (QFile::copy syncs, which held a first start for as long as the disk
    // was busy).
    const QString part = target + QStringLiteral(".part");
    QFile src(source);
    QFile out(part);
    // The steps stop at the first failure. Comparing the written count with the source size
    // catches a short write, and the flush brings out errors of buffered bytes before the rename.
    const bool copied = src.open(QIODevice::ReadOnly) &&
                        out.open(QIODevice::WriteOnly | QIODevice::Truncate, AppFolders::kPrivateFile) &&
                        out.write(src.readAll()) == src.size() && out.flush();
    out.close();
    if (!copied || !QFile::rename(part, target)) {
        qCWarning(lcCore).noquote() << QStringLiteral("Failed to copy database...error handling here %1.")
                                           .arg(src.error() != QFileDevice::NoError ? src.errorString()
                                                                                    : out.errorString());
        // Clears away a partial copy, so a failed install leaves no ".part" file.
        QFile::remove(part);
        return false;
    }
    // The copy must be writable, and by its owner only.
    AppFolders::makePrivateFile(target);
    return true;
}

// The version is compared as text. A missing row, a missing table or a query that fails gives no
// rows and counts as a mismatch. Reinstalling discards everything stored in the local file, so a
// change of kExpectedVersion wipes existing databases.
void SQLiteDBOperator::checkDBVersion()
{
    const SqlRows rows =
        QueryInfoFromSQL(QStringLiteral("select DV_VERSION from DB_VERSION where DV_ID = 1"));
    if (!rows.isEmpty() &&
        rows.first().value(QStringLiteral("DV_VERSION")) == QLatin1String(kExpectedVersion))
        return;
    // The connection has to let go of the file first; otherwise it could keep working on the
    // removed one while the new copy lies beside it.
    close();
    QFile::remove(m_path);
    if (!moveDataBaseBud(m_fileName, m_fileName) || !open())
        qCWarning(lcCore) << "Error:open database file.";
}

sqlite3_stmt *SQLiteDBOperator::prepare(const QString &sql)
{
    return prepare(sql, {});
}

// Compiles the first statement of the text only; whatever follows it is ignored, as no tail
// pointer is asked for. Text without a statement, such as a lone comment, compiles to null and so
// looks like a failure to the callers.
sqlite3_stmt *SQLiteDBOperator::prepare(const QString &sql, const QVariantList &params)
{
    if (!sqliteDB)
        return nullptr;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = textToUtf8(sql);
    if (sqlite().prepare_v2(sqliteDB, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        // Finalizing a null statement does nothing, so this holds whether or not SQLite set one.
        sqlite().finalize(stmt);
        return nullptr;
    }
    if (!bindAll(stmt, params)) {
        sqlite().finalize(stmt);
        return nullptr;
    }
    return stmt;
}

bool SQLiteDBOperator::executeSql(const QString &sql)
{
    return executeSql(sql, {});
}

bool SQLiteDBOperator::executeSql(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt) {
        qCWarning(lcCore).noquote() << QStringLiteral("Error: failed to execute:%1").arg(loggable(sql));
        return false;
    }
    // One step is enough for a statement that changes data, which runs to its end in it. A
    // statement that yields rows stops at the first and still counts as success.
    const int rc = sqlite().step(stmt);
    sqlite().finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        qCWarning(lcCore).noquote() << QStringLiteral("Error: failed to execute:%1 (%2)")
                                           .arg(loggable(sql), QString::fromUtf8(sqlite().errstr(rc)));
        return false;
    }
    return true;
}

SqlRows SQLiteDBOperator::QueryInfoFromSQL(const QString &sql)
{
    return QueryInfoFromSQL(sql, {});
}

SqlRows SQLiteDBOperator::QueryInfoFromSQL(const QString &sql, const QVariantList &params)
{
    SqlRows rows;
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return rows;
    const int columns = sqlite().column_count(stmt);
    while (sqlite().step(stmt) == SQLITE_ROW) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite().column_text(stmt, c));
            // Asked for after column_text, because fetching the text may convert the value and so
            // change its byte count.
            const int bytes = sqlite().column_bytes(stmt, c);
            // Two columns of the same name share one key and the later one wins, so a join needs
            // aliases to keep both.
            row.insert(QString::fromUtf8(sqlite().column_name(stmt, c)),
                       text ? textOf(text, bytes) : QString(QLatin1String("")));
        }
        rows.append(row);
    }
    sqlite().finalize(stmt);
    return rows;
}

qint64 SQLiteDBOperator::QueryItemsCountSQL(const QString &sql)
{
    return QueryItemsCountSQL(sql, {});
}

// Counts the rows by stepping through them and does not read their values: "select count(*) from
// t" answers 1, whatever t holds. A statement that does not compile answers 0, just like one
// without rows.
qint64 SQLiteDBOperator::QueryItemsCountSQL(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return 0;
    qint64 count = 0;
    while (sqlite().step(stmt) == SQLITE_ROW)
        ++count;
    sqlite().finalize(stmt);
    return count;
}

} // namespace kerav
