/*
 * Keeps lists of records as compact JSON arrays, one user-default entry per key. No method here
 * takes the mutex itself: a caller that reads, changes and writes back must hold lock()
 * throughout.
 */
#include "core/analytics/MAArchive.h"

#include "core/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>

namespace kerav {

QRecursiveMutex &MAArchive::lock()
{
    // A function-local static is built once, on the first call, even when threads race for it.
    static QRecursiveMutex mutex;
    return mutex;
}

QJsonArray MAArchive::read(const QString &key)
{
    const QVariant stored = UserDefaults::objectForKey(key);
    if (!stored.isValid())
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcCore) << "[VirIvovurere] unreadable store" << key << "taken as empty";
        return {};
    }
    return doc.array();
}

void MAArchive::write(const QJsonArray &records, const QString &key)
{
    UserDefaults::setObject(QJsonDocument(records).toJson(QJsonDocument::Compact), key);
}

void MAArchive::remove(const QString &key)
{
    UserDefaults::removeObjectForKey(key);
}

bool MAArchive::exists(const QString &key)
{
    return UserDefaults::hasKey(key);
}

} // namespace kerav
