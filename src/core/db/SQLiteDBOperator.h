#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace kerav {

// A query row: column name (as the statement names it) -> value as text;
// NULL reads as "".
using SqlRow = QHash<QString, QString>;
using SqlRows = QList<SqlRow>;

// The app's one connection to its local database "kerav.sqlite" in
// Documents, installed from the bundled template and replaced by it when the
// stored schema version is not the expected one.
class SQLiteDBOperator
{
public:
    static constexpr const char *kDefaultFileName = "kerav.sqlite";
    static constexpr const char *kExpectedVersion = "4";

    // The shared instance, created on first use (thread-safe).
    static SQLiteDBOperator *getDBInstance();
    // Closes and drops the shared instance; the next getDBInstance() opens
    // the file of the current app root anew.
    static void resetDBInstance();

    explicit SQLiteDBOperator(const QString &fileName = QString());
    ~SQLiteDBOperator();
    SQLiteDBOperator(const SQLiteDBOperator &) = delete;
    SQLiteDBOperator &operator=(const SQLiteDBOperator &) = delete;

    // Runs one statement; NO when it does not compile or its step fails.
    bool executeSql(const QString &sql);
    bool executeSql(const QString &sql, const QVariantList &params);
    // Rows of a query; empty when it does not compile or yields nothing.
    SqlRows QueryInfoFromSQL(const QString &sql);
    SqlRows QueryInfoFromSQL(const QString &sql, const QVariantList &params);
    qint64 QueryItemsCountSQL(const QString &sql);
    qint64 QueryItemsCountSQL(const QString &sql, const QVariantList &params);

    // A compiled statement (caller finalizes), or null.
    sqlite3_stmt *prepare(const QString &sql);
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &params);

    // The one UTF-8 that text takes into the database, written into buffer
    // (resized as needed); answers its length. A lone surrogate becomes
    // U+FFFD, so a value that one statement writes another finds. Every
    // statement and bound text goes through it.
    static qsizetype textToUtf8(const QString &text, QByteArray &buffer);
    static QByteArray textToUtf8(const QString &text);

    sqlite3 *getSqliteDB() const { return sqliteDB; }
    QString filePath() const { return m_path; }

    // Copies the bundled template over the target in Documents.
    static bool moveDataBaseBud(const QString &templateName, const QString &targetName);
    // Keeps the file when its version is the expected one, else reinstalls
    // the template.
    void checkDBVersion();
    void close();

    sqlite3 *sqliteDB = nullptr;

private:
    bool open();

    QString m_fileName;
    QString m_path;
};

} // namespace kerav
