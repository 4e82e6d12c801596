#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

namespace kerav {

// The local record stores: one user-default entry per store key holding the
// archive of its records, in the order they were appended. The archive is a
// JSON array of the records' coded dictionaries (member = field name, nil as
// null). Every write goes through to disk at once.
class MAArchive
{
public:
    // Guards every read-change-write of a store. Recursive, so that a crash
    // raised while the worker holds it can still store its record.
    static QRecursiveMutex &lock();

    // The coded records of the store; empty when absent. An entry that cannot
    // be read back is logged and reads as empty.
    static QJsonArray read(const QString &key);
    static void write(const QJsonArray &records, const QString &key);
    static void remove(const QString &key);
    static bool exists(const QString &key);

    template <typename T> static QList<std::shared_ptr<T>> decode(const QJsonArray &coded)
    {
        QList<std::shared_ptr<T>> records;
        records.reserve(coded.size());
        for (const QJsonValue &value : coded)
            records.append(T::fromDictionary(value.toObject()));
        return records;
    }

    template <typename T> static QJsonArray encode(const QList<std::shared_ptr<T>> &records)
    {
        QJsonArray coded;
        for (const auto &record : records) {
            if (record)
                coded.append(record->propertyDictionary());
        }
        return coded;
    }
};

} // namespace kerav
