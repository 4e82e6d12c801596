/*
 * Keeps one count of unanswered writes per notice and account key, shared by every WritesInFlight.
 * out() raises the count and ties its lowering to the block's answer or drop; changes are posted
 * through the NotificationCenter, and isAbout() and endOf() read those posts.
 */
#include "ui/models/WritesInFlight.h"

#include "core/CommonSession.h"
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

// A write answered after this clearing finds no entry, which unmark() accepts.
const ResetRegistry::Entry writesOutReset("WritesInFlight", [] { writesOut().clear(); });

const QString kKey = QStringLiteral("key");
const QString kEnded = QStringLiteral("ended");
const QString kSuccess = QStringLiteral("success");

} // namespace

namespace {

void unmark(const Key &write)
{
    auto it = writesOut().find(write);
    // Two writes of one key go from 2 to 1 and stay marked; the second end reaches 0 and erases
    // the entry, so contains() can simply test for presence.
    if (it != writesOut().end() && --it.value() <= 0)
        writesOut().erase(it);
}

} // namespace

WriteBlock WritesInFlight::out(const QString &given, WriteBlock block) const
{
    const QString notice(m_notice);
    // The account's own: another account signed in meanwhile finds no
    // write of its key out, and hears no end of it.
    const QString key = Common::forAccount(given);
    // Marked before the begin is posted, so an observer that calls contains() in response finds
    // the write.
    ++writesOut()[{notice, key}];
    if (m_tell == Tell::BeginAndEnd)
        NotificationCenter::defaultCenter().postNotification(notice,
                                                             QVariantMap{{kKey, key}, {kEnded, false}});
    // Both handlers hold copies of notice and key, not this, and so do not depend on the object
    // that made them.
    block.onDropped([notice, key] { unmark({notice, key}); });
    return block.afterwards([notice, key](const ServerReturnInfo &info) {
        // Unmarked before the post: a ServerModel hearing the notice asks at once whether a write
        // is still out.
        unmark({notice, key});
        NotificationCenter::defaultCenter().postNotification(
            notice, QVariantMap{{kKey, key}, {kEnded, true}, {kSuccess, info.bSuccess}});
    });
}

bool WritesInFlight::contains(const QString &key) const
{
    return writesOut().contains({QString(m_notice), Common::forAccount(key)});
}

bool WritesInFlight::isAbout(const QVariant &object, const QString &key)
{
    // An object that is not a map converts to an empty one and is about no key.
    const QVariantMap values = object.toMap();
    return values.contains(kKey) && values.value(kKey).toString() == Common::forAccount(key);
}

bool WritesInFlight::endOf(const QVariant &object, const QString &key, bool *success)
{
    const QVariantMap values = object.toMap();
    // A begin carries ended as false and stops here, leaving success untouched.
    if (!isAbout(object, key) || !values.value(kEnded).toBool())
        return false;
    if (success)
        *success = values.value(kSuccess).toBool();
    return true;
}

} // namespace kerav
