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
// A store's records live in its file only: memory keeps what an append needs
// (the count, the file's length, the open file), so a store of thousands of
// records costs no heap and its appends do not grow it.
struct Store
{
    QString root; // the app root the path was made under
    QString path; // the file the store was read from; empty until read
    qsizetype count = 0;
    qint64 bytes = 0;                // the length of the file's whole lines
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

qint64 lengthOf(const QList<QByteArray> &lines)
{
    qint64 bytes = 0;
    for (const QByteArray &line : lines)
        bytes += line.size() + 1;
    return bytes;
}

// The file's lines, at most its first `length` bytes. Given `damaged`, each
// line is read as a record first: the unreadable ones are left out, and
// `damaged` says whether any was or the last one was cut short. Without it
// the lines are taken as they stand: the store checked them when it read the
// file, or wrote them itself.
QList<QByteArray> readLines(const QString &path, qint64 length, bool *damaged = nullptr)
{
    QList<QByteArray> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray content = length < file.size() ? file.read(length) : file.readAll();
    bool bad = !content.isEmpty() && !content.endsWith('\n');
    for (const QByteArray &line : content.split('\n')) {
        if (line.isEmpty())
            continue;
        if (!damaged || QJsonDocument::fromJson(line).isObject())
            lines.append(line);
        else
            bad = true;
    }
    if (damaged)
        *damaged = bad;
    return lines;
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

// Writes the store's file anew with these lines. Should that fail, the store
// is read again, at its next use, from what the file still holds.
void rewrite(Store &store, const QList<QByteArray> &lines, const QString &key)
{
    store.appender.reset();
    if (writeWhole(store.path, lines)) {
        store.count = lines.size();
        store.bytes = lengthOf(lines);
    } else {
        qCWarning(lcAnalytics) << "[VirIvovurere] could not write the store" << key;
        store.root.clear();
    }
}

// Drops the oldest records past the limit, down to nine tenths of it.
// Answers whether any went (the caller rewrites the file).
bool trimmed(QList<QByteArray> &lines, const QString &key)
{
    if (lines.size() <= MAArchive::kMaxRecords)
        return false;
    const qsizetype dropped = lines.size() - (MAArchive::kMaxRecords - MAArchive::kMaxRecords / 10);
    lines.remove(0, dropped);
    qCWarning(lcAnalytics).noquote()
        << QStringLiteral("[VirIvovurere] store %1 full: %2 oldest records dropped").arg(key).arg(dropped);
    return true;
}

// Reads the store from its file. A line cut short by a crash in the middle
// of its write is dropped, and the file rewritten so that the next append
// starts on a line of its own; so is a store past its limit.
void load(Store &store, const QString &path, const QString &key)
{
    store.appender.reset();
    store.path = path;
    bool damaged = false;
    QList<QByteArray> lines = readLines(path, std::numeric_limits<qint64>::max(), &damaged);
    store.count = lines.size();
    store.bytes = lengthOf(lines);
    if (damaged)
        qCWarning(lcAnalytics) << "[VirIvovurere] unreadable records dropped from"
                               << QFileInfo(path).fileName();
    if (trimmed(lines, key) || damaged)
        rewrite(store, lines, key);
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
        load(store, storePath(root, key), key);
    }
    return store;
}

// The store's records as lines, oldest first.
QList<QByteArray> storedLines(const Store &store)
{
    return readLines(store.path, store.bytes);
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
    const QList<QByteArray> lines = storedLines(storeFor(key));
    for (qsizetype i = 0; i < qMin(limit, lines.size()); ++i)
        records.append(QJsonDocument::fromJson(lines.at(i)).object());
    return records;
}

qsizetype MAArchive::count(const QString &key)
{
    QMutexLocker locker(&lock());
    return storeFor(key).count;
}

qsizetype MAArchive::append(const QJsonObject &record, const QString &key)
{
    QMutexLocker locker(&lock());
    Store &store = storeFor(key);
    const QByteArray line = codedLine(record);
    if (store.count >= kMaxRecords) {
        QList<QByteArray> lines = storedLines(store);
        lines.append(line);
        trimmed(lines, key);
        rewrite(store, lines, key);
        return store.count;
    }
    if (!store.appender) {
        AppFolders::makePrivatePath(QFileInfo(store.path).absolutePath());
        auto file = std::make_unique<QFile>(store.path);
        if (openPrivate(*file))
            store.appender = std::move(file);
    }
    if (store.appender && appendLine(*store.appender, line)) {
        ++store.count;
        store.bytes += line.size() + 1;
        return store.count;
    }
    // Should the line not go on, the whole store is written instead, so that
    // no half line is left for the next append to join.
    QList<QByteArray> lines = storedLines(store);
    lines.append(line);
    rewrite(store, lines, key);
    return store.count;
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
    QList<QByteArray> lines;
    for (const QJsonValue &record : records)
        lines.append(codedLine(record.toObject()));
    trimmed(lines, key);
    rewrite(store, lines, key);
}

void MAArchive::removeFirst(qsizetype count, const QString &key)
{
    if (count <= 0)
        return;
    QMutexLocker locker(&lock());
    Store &store = storeFor(key);
    QList<QByteArray> lines = storedLines(store);
    lines.remove(0, qMin(count, lines.size()));
    rewrite(store, lines, key);
}

} // namespace kerav
