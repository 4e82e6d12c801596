#include "chat/ChatCountDao.h"

#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QVariantMap>

namespace kerav {

namespace {

QString countsKey()
{
    return QString::fromLatin1(ChatCountDao::kCountsKey);
}

bool hasCounts()
{
    return UserDefaults::hasKey(countsKey());
}

QVariantMap counts()
{
    return UserDefaults::dictionaryForKey(countsKey());
}

void announceChange()
{
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kUnreadChanged);
}

// Writes the counts back and announces it when they changed.
void store(const QVariantMap &before, const QVariantMap &after, bool existed)
{
    if (existed && before == after)
        return;
    UserDefaults::setObject(after, countsKey());
    announceChange();
}

} // namespace

void ChatCountDao::initChatParaSetting()
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    if (!user)
        return;
    const QString ownerKey = QString::fromLatin1(kOwnerKey);
    if (UserDefaults::hasKey(ownerKey) && UserDefaults::stringForKey(ownerKey) == user->strUserID)
        return;
    clearUnseenChatNum();
    UserDefaults::setObject(Common::checkStrValue(user->strUserID), ownerKey);
}

qint64 ChatCountDao::getUnseenChatNumByKey(const QString &key)
{
    return counts().value(key).toLongLong();
}

void ChatCountDao::addOneUnseenChatNumByKey(const QString &key)
{
    const bool existed = hasCounts();
    const QVariantMap before = counts();
    QVariantMap after = before;
    after.insert(key, before.value(key).toLongLong() + 1);
    store(before, after, existed);
}

void ChatCountDao::addUnseenChatNumByKey(const QString &key, qint64 count)
{
    if (count <= 0)
        return;
    const bool existed = hasCounts();
    const QVariantMap before = counts();
    QVariantMap after = before;
    after.insert(key, before.value(key).toLongLong() + count);
    store(before, after, existed);
}

qint64 ChatCountDao::getUnseenChatSumNum()
{
    qint64 sum = 0;
    const QVariantMap all = counts();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        sum += it.value().toLongLong();
    return sum;
}

void ChatCountDao::removeObjectByKey(const QString &key)
{
    if (!hasCounts())
        return;
    const QVariantMap before = counts();
    QVariantMap after = before;
    after.remove(key);
    store(before, after, true);
}

void ChatCountDao::clearUnseenChatNum()
{
    if (!hasCounts())
        return;
    UserDefaults::removeObjectForKey(countsKey());
    announceChange();
}

void ChatCountDao::clearUselessChatNum(const QStringList &keys)
{
    if (!hasCounts())
        return;
    const QVariantMap before = counts();
    QVariantMap after;
    for (const QString &key : keys) {
        if (before.contains(key))
            after.insert(key, before.value(key));
    }
    store(before, after, true);
}

} // namespace kerav
