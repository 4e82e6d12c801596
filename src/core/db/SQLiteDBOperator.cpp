#include "core/db/SQLiteDBOperator.h"

#include "core/Log.h"
#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>

#include <sqlite3.h>

#include <memory>

namespace kerav {

namespace {
QMutex g_instanceLock;
std::unique_ptr<SQLiteDBOperator> g_instance;

// Statements may carry secrets (the remembered password) in their literals:
// logs see them masked.
QString masked(const QString &sql)
{
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString out = sql;
    out.replace(literal, QStringLiteral("'?'"));
    return out;
}

bool bindAll(sqlite3_stmt *stmt, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int index = i + 1;
        int rc;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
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

SQLiteDBOperator *SQLiteDBOperator::getDBInstance()
{
    QMutexLocker lock(&g_instanceLock);
    if (!g_instance)
        g_instance = std::make_unique<SQLiteDBOperator>();
    return g_instance.get();
}

void SQLiteDBOperator::resetDBInstance()
{
    QMutexLocker lock(&g_instanceLock);
    g_instance.reset();
}

namespace {
const ResetRegistry::Entry g_resetInstance("SQLiteDBOperator instance", &SQLiteDBOperator::resetDBInstance);
} // namespace

SQLiteDBOperator::SQLiteDBOperator(const QString &fileName)
    : m_fileName(fileName.isEmpty() ? QString::fromLatin1(kDefaultFileName) : fileName)
{
    if (sqlite3_config(SQLITE_CONFIG_SERIALIZED) != SQLITE_OK && sqlite3_threadsafe() == 0)
        qCWarning(lcCore) << "couldn't set serialized mode";

    QDir().mkpath(AppFolders::documents());
    m_path = AppFolders::inDocuments(m_fileName);
    const bool existed = QFile::exists(m_path);
    if (!existed && !moveDataBaseBud(m_fileName, m_fileName))
        return;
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
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &sqliteDB, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(sqliteDB);
        sqliteDB = nullptr;
        return false;
    }
    return true;
}

void SQLiteDBOperator::close()
{
    if (!sqliteDB)
        return;
    if (sqlite3_close(sqliteDB) != SQLITE_OK)
        qCWarning(lcCore) << "Failed to close database, normally error handling here.";
    sqliteDB = nullptr;
}

bool SQLiteDBOperator::moveDataBaseBud(const QString &templateName, const QString &targetName)
{
    const QString source = QStringLiteral(":/db/") + templateName;
    const QString target = AppFolders::inDocuments(targetName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFile::exists(target))
        QFile::remove(target);
    QFile src(source);
    if (!src.copy(target)) {
        qCWarning(lcCore).noquote()
            << QStringLiteral("Failed to copy database...error handling here %1.").arg(src.errorString());
        return false;
    }
    // Resource files are read-only; the copy must be writable.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

void SQLiteDBOperator::checkDBVersion()
{
    const SqlRows rows =
        QueryInfoFromSQL(QStringLiteral("select DV_VERSION from DB_VERSION where DV_ID = 1"));
    if (!rows.isEmpty() &&
        rows.first().value(QStringLiteral("DV_VERSION")) == QLatin1String(kExpectedVersion))
        return;
    close();
    QFile::remove(m_path);
    if (!moveDataBaseBud(m_fileName, m_fileName) || !open())
        qCWarning(lcCore) << "Error:open database file.";
}

sqlite3_stmt *SQLiteDBOperator::prepare(const QString &sql)
{
    return prepare(sql, {});
}

sqlite3_stmt *SQLiteDBOperator::prepare(const QString &sql, const QVariantList &params)
{
    if (!sqliteDB)
        return nullptr;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(sqliteDB, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!bindAll(stmt, params)) {
        sqlite3_finalize(stmt);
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
        qCWarning(lcCore).noquote() << QStringLiteral("Error: failed to execute:%1").arg(masked(sql));
        return false;
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        qCWarning(lcCore).noquote() << QStringLiteral("Error: failed to execute:%1 (%2)")
                                           .arg(masked(sql), QString::fromUtf8(sqlite3_errstr(rc)));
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
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            const int bytes = sqlite3_column_bytes(stmt, c);
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)),
                       text ? QString::fromUtf8(text, bytes) : QString(QLatin1String("")));
        }
        rows.append(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

qint64 SQLiteDBOperator::QueryItemsCountSQL(const QString &sql)
{
    return QueryItemsCountSQL(sql, {});
}

qint64 SQLiteDBOperator::QueryItemsCountSQL(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return 0;
    qint64 count = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++count;
    sqlite3_finalize(stmt);
    return count;
}

} // namespace kerav
