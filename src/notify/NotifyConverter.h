#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <memory>

namespace kerav {

class NotifyVo;

// Records of the notification centre's replies. Its rules differ from the
// catalogue's: ids missing stay absent (null) but JSON null reads as "";
// "type", "subclass" and "unread" read JSON null as -1 and missing as 0.
class NotifyConverter
{
public:
    NotifyConverter() = delete;

    // The five counts of the count reply ("allRemindCount", "todo", "reply",
    // "praise", "message"), "0" for empty or nothing; empty unless the reply
    // is an object.
    static QStringList getUnreadCounts(const QJsonValue &reply);
    static std::shared_ptr<NotifyVo> getNotify(const QJsonObject &item);
    // The reminds of a list reply's "content", in order.
    static QList<std::shared_ptr<NotifyVo>> getNotifyList(const QJsonValue &reply);
    static std::shared_ptr<NotifyVo> getPushSwitch(const QJsonObject &item);
    // The groups of switches of an array reply; a group that yields no switch
    // is dropped. Empty unless the reply is an array.
    static QList<QList<std::shared_ptr<NotifyVo>>> getPushSwitchGroups(const QJsonValue &reply);
};

} // namespace kerav
