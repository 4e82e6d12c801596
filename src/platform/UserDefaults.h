#pragma once

#include <QString>
#include <QVariant>

namespace kerav {

// The user's stored choices: one settings file under the app root, written
// through at once. Reads of a missing key answer the empty value of their type.
class UserDefaults
{
public:
    static QVariant objectForKey(const QString &key);
    static QString stringForKey(const QString &key);
    static qint64 integerForKey(const QString &key);
    static bool boolForKey(const QString &key);
    static double doubleForKey(const QString &key);
    static QVariantMap dictionaryForKey(const QString &key);
    static QVariantList arrayForKey(const QString &key);
    static bool hasKey(const QString &key);

    static void setObject(const QVariant &value, const QString &key);
    static void setInteger(qint64 value, const QString &key);
    static void setBool(bool value, const QString &key);
    static void setDouble(double value, const QString &key);
    static void removeObjectForKey(const QString &key);

    // Path of the backing file (follows the app root).
    static QString filePath();
};

} // namespace kerav
