#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

namespace kerav {

// The local record stores, one per store key ("MA_EVENT_INFO", ...), each a
// file of its own under the app root (memory holds only its count): one record's
// coded dictionary (member = field name, nil as null) per line, in the order
// they were appended. An append adds one line and hands it to the system at
// once, so a crash right after it loses nothing and the cost of an append
// does not grow with the store; the file is rewritten (atomically) only when
// records are removed or a whole store is replaced. The stores follow the app
// root: when it moves they are read afresh from the new one.
//
// A store keeps at most kMaxRecords: records that cannot be sent pile up, and
// every start reads them. Past the limit the oldest tenth goes at once (one
// rewrite per tenth, not one per append), and the log says how many.
class MAArchive
{
public:
    static constexpr qsizetype kMaxRecords = 10000;

    // Guards every read-change-write of a store; each operation below also
    // takes it. Recursive, so that a crash raised while the worker holds it
    // can still store its record.
    static QRecursiveMutex &lock();

    // The coded records of the store; empty when absent. Lines that cannot be
    // read back are logged and left out.
    static QJsonArray read(const QString &key);
    // The store's first records, at most limit of them.
    static QJsonArray readFirst(const QString &key, qsizetype limit);
    static qsizetype count(const QString &key);
    // Appends one record; answers the store's new count.
    static qsizetype append(const QJsonObject &record, const QString &key);
    // Appends one record to the file without the lock or the memory (the
    // crash path, when the lock cannot be had); the stores are read afresh
    // from their files at the next locked use.
    static void appendUnlocked(const QJsonObject &record, const QString &key);
    // Replaces the whole store (an empty list removes it).
    static void write(const QJsonArray &records, const QString &key);
    // Removes the store's first records (those a flush sent).
    static void removeFirst(qsizetype count, const QString &key);

    static QString filePath(const QString &key);

    template <typename T> static QList<std::shared_ptr<T>> decode(const QJsonArray &coded)
    {
        QList<std::shared_ptr<T>> records;
        records.reserve(coded.size());
        for (const QJsonValue &value : coded)
            records.append(T::fromDictionary(value.toObject()));
        return records;
    }
};

} // namespace kerav
