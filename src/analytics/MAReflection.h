#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kerav {

// Turns the analytics records into dictionaries and back through their
// declared properties (Q_GADGET / Q_PROPERTY), the way the wire format and the
// local stores need them: one member per property the class declares itself,
// named as the property, integers as numbers and a null string as JSON null.
class MAReflection
{
public:
    static QJsonObject propertyDictionary(const QMetaObject &meta, const void *gadget);
    // Sets every declared property found in the dictionary; members of the
    // wrong type are left at their defaults. Answers false when one was.
    static bool setPropertiesFromDictionary(const QMetaObject &meta, void *gadget, const QJsonObject &dict);

    static QString className(const QMetaObject &meta);
    static QString superClassName(const QMetaObject &meta);
    // Names of the properties the class declares itself, in order.
    static QStringList propertyKeys(const QMetaObject &meta);
    static bool hasPropertyForKey(const QMetaObject &meta, const QString &key);

    template <typename T> static QJsonObject propertyDictionary(const T &record)
    {
        return propertyDictionary(T::staticMetaObject, &record);
    }

    // The dictionaries of the records, in order; null entries are skipped.
    template <typename T> static QJsonArray dictionaries(const QList<std::shared_ptr<T>> &records)
    {
        QJsonArray array;
        for (const auto &record : records) {
            if (record)
                array.append(record->propertyDictionary());
        }
        return array;
    }

    template <typename T>
    static std::shared_ptr<T> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        auto record = std::make_shared<T>();
        const bool whole = setPropertiesFromDictionary(T::staticMetaObject, record.get(), dict);
        if (ok)
            *ok = whole;
        return record;
    }
};

} // namespace kerav
