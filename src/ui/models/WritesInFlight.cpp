#include "ui/models/WritesInFlight.h"

#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"

#include <QHash>
#include <QVariantMap>

#include <utility>

namespace kerav {

namespace {

using Key = std::pair<QString, QString>;

// How many writes of each key are out, by family (its notice) and key.
QHash<Key, int> &writesOut()
{
    static QHash<Key, int> out;
    return out;
}

const ResetRegistry::Entry writesOutReset("WritesInFlight", [] { writesOut().clear(); });

const QString kKey = QStringLiteral("key");
const QString kEnded = QStringLiteral("ended");
const QString kSuccess = QStringLiteral("success");

} // namespace

std::function<void(const ServerReturnInfo &info)> WritesInFlight::begin(const QString &key) const
{
    const QString notice(m_notice);
    ++writesOut()[{notice, key}];
    if (m_tell == Tell::BeginAndEnd)
        NotificationCenter::defaultCenter().postNotification(notice,
                                                             QVariantMap{{kKey, key}, {kEnded, false}});
    return [notice, key](const ServerReturnInfo &info) {
        auto it = writesOut().find({notice, key});
        if (it != writesOut().end() && --it.value() <= 0)
            writesOut().erase(it);
        NotificationCenter::defaultCenter().postNotification(
            notice, QVariantMap{{kKey, key}, {kEnded, true}, {kSuccess, info.bSuccess}});
    };
}

bool WritesInFlight::contains(const QString &key) const
{
    return writesOut().contains({QString(m_notice), key});
}

bool WritesInFlight::isAbout(const QVariant &object, const QString &key)
{
    const QVariantMap values = object.toMap();
    return values.contains(kKey) && values.value(kKey).toString() == key;
}

bool WritesInFlight::endOf(const QVariant &object, const QString &key, bool *success)
{
    const QVariantMap values = object.toMap();
    if (!isAbout(object, key) || !values.value(kEnded).toBool())
        return false;
    if (success)
        *success = values.value(kSuccess).toBool();
    return true;
}

} // namespace kerav
