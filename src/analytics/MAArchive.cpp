#include "analytics/MAArchive.h"

#include "analytics/Log.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <atomic>
#include <limits>
#include <map>

namespace kerav {

namespace {
struct Store
{
    QString root; // the app root the path was made under
    QString path; // the file the lines were read from; empty until read
    QList<QByteArray> lines;
    std::unique_ptr<QFile> appender; // opened at the first append
};

std::map<QString, Store> &stores()
{
    static std::map<QString, Store> map;
    return map;
}

QString storePath(const QString &root, const QString &key)
{
    return QDir(root).filePath(QStringLiteral("Library/Analytics/%1.jsonl").arg(key));
}

// Set when a record went to a file behind the memory's back.
std::atomic<bool> g_stale{false};

QByteArray codedLine(const QJsonObject &record)
{
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

bool writeWhole(const QString &path, const QList<QByteArray> &lines)
{
    if (lines.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    if (!AppFolders::makePrivatePath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &line : lines) {
        file.write(line);
        file.write("\n", 1);
    }
    // The new file comes from a temporary one that the umask shaped.
    return file.commit() && AppFolders::makePrivateFile(path);
}

void load(Store &store, const QString &path)
{
    store.appender.reset();
    store.lines.clear();
    store.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    file.close();
    // A line cut short by a crash in the middle of its write is dropped, and
    // the file rewritten so that the next append starts on a line of its own.
    bool damaged = !content.isEmpty() && !content.endsWith('\n');
    for (const QByteArray &line : content.split('\n')) {
        if (line.isEmpty())
            continue;
        if (QJsonDocument::fromJson(line).isObject())
            store.lines.append(line);
        else
            damaged = true;
    }
    if (damaged) {
        qCWarning(lcAnalytics) << "[VirIvovurere] unreadable records dropped from"
                               << QFileInfo(path).fileName();
        writeWhole(path, store.lines);
    }
}

void rewrite(Store &store, const QString &key)
{
    store.appender.reset();
    if (!writeWhole(store.path, store.lines))
        qCWarning(lcAnalytics) << "[VirIvovurere] could not write the store" << key;
}

// Drops the oldest records of a store past its limit, down to nine tenths of
// it. Answers whether any went (the caller rewrites the file).
bool trimmed(Store &store, const QString &key)
{
    if (store.lines.size() <= MAArchive::kMaxRecords)
        return false;
    const qsizetype dropped = store.lines.size() - (MAArchive::kMaxRecords - MAArchive::kMaxRecords / 10);
    store.lines.remove(0, dropped);
    qCWarning(lcAnalytics).noquote()
        << QStringLiteral("[VirIvovurere] store %1 full: %2 oldest records dropped").arg(key).arg(dropped);
    return true;
}

// The store of the key as its file under the current app root holds it.
Store &storeFor(const QString &key)
{
    if (g_stale.exchange(false)) {
        for (auto &entry : stores())
            entry.second.path.clear();
    }
    Store &store = stores()[key];
    // The path is made again only when the app root has changed.
    const QString root = AppFolders::root();
    if (store.path.isEmpty() || store.root != root) {
        store.root = root;
        load(store, storePath(root, key));
        if (trimmed(store, key))
            rewrite(store, key);
    }
    return store;
}

// Opens the store's file for appends, readable by its owner only.
bool openPrivate(QFile &file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                     AppFolders::kPrivateFile) &&
           AppFolders::makePrivateFile(file.fileName());
}

bool appendLine(QFile &file, const QByteArray &line)
{
    // One unbuffered write per record: the line reaches the system whole.
    const QByteArray bytes = line + '\n';
    return file.write(bytes) == bytes.size();
}
} // namespace

QRecursiveMutex &MAArchive::lock()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QString MAArchive::filePath(const QString &key)
{
    return storePath(AppFolders::root(), key);
}

QJsonArray MAArchive::read(const QString &key)
{
    return readFirst(key, std::numeric_limits<qsizetype>::max());
}

QJsonArray MAArchive::readFirst(const QString &key, qsizetype limit)
{
    QMutexLocker locker(&lock());
    QJsonArray records;
    const QList<QByteArray> &lines = storeFor(key).lines;
    for (qsizetype i = 0; i < qMin(limit, lines.size()); ++i)
        records.append(QJsonDocument::fromJson(lines.at(i)).object());
    return records;
}

qsizetype MAArchive::count(const QString &key)
{
    QMutexLocker locker(&lock());
    return storeFor(key).lines.size();
}

qsizetype MAArchive::append(const QJsonObject &record, const QString &key)
{
    QMutexLocker locker(&lock());
    Store &store = storeFor(key);
    const QByteArray line = codedLine(record);
    store.lines.append(line);
    if (trimmed(store, key)) {
        rewrite(store, key);
        return store.lines.size();
    }
    if (!store.appender) {
        AppFolders::makePrivatePath(QFileInfo(store.path).absolutePath());
        auto file = std::make_unique<QFile>(store.path);
        if (openPrivate(*file))
            store.appender = std::move(file);
    }
    // Should the line not go on, the whole store is written instead, so that
    // no half line is left for the next append to join.
    if (!store.appender || !appendLine(*store.appender, line))
        rewrite(store, key);
    return store.lines.size();
}

void MAArchive::appendUnlocked(const QJsonObject &record, const QString &key)
{
    const QString path = filePath(key);
    AppFolders::makePrivatePath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!openPrivate(file) || !appendLine(file, codedLine(record)))
        qCWarning(lcAnalytics) << "[VirIvovurere] could not write the store" << key;
    g_stale = true;
}

void MAArchive::write(const QJsonArray &records, const QString &key)
{
    QMutexLocker locker(&lock());
    Store &store = storeFor(key);
    store.lines.clear();
    for (const QJsonValue &record : records)
        store.lines.append(codedLine(record.toObject()));
    trimmed(store, key);
    rewrite(store, key);
}

void MAArchive::removeFirst(qsizetype count, const QString &key)
{
    if (count <= 0)
        return;
    QMutexLocker locker(&lock());
    Store &store = storeFor(key);
    store.lines.remove(0, qMin(count, store.lines.size()));
    rewrite(store, key);
}

} // namespace kerav
