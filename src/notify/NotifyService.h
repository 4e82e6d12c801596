#pragma once

#include "net/ServerReturnInfo.h"

#include <QJsonArray>
#include <QString>

namespace kerav {

// The notification centre's server calls, in the catalogue's convention:
// each answers its block once, on the main thread. No state.
class NotifyService
{
public:
    NotifyService() = delete;

    // GET "mobile/remind/allRemindCount". data: QStringList of the total and
    // the counts of notices, comments, rewards and private messages; empty
    // unless the reply is an object.
    static void getAllNotifyTypeUnreadNum(ServerResultBlock result);
    // POST "mobile/remind/query", one page of ten reminds of a NotifyMainType.
    // data: QList<std::shared_ptr<NotifyVo>>; data2: "totalElements", unset
    // when it is missing or null.
    static void getNotifyListByType(qint64 type, qint64 page, ServerResultBlock result);
    // Marks one remind read. The wanted state (0 read, 1 unread) is not sent:
    // both send the same request.
    static void setNoticeToReadOrNot(const QString &noticeID, qint64 state, WriteBlock result);
    // Marks every remind of a NotifyMainType read.
    static void setNoticeToReadByType(qint64 type, WriteBlock result);
    static void deleteNoticeByID(const QString &noticeID, WriteBlock result);
    static void deleteNoticeByType(qint64 type, WriteBlock result);
    // GET "mobile/3.0/remind/conf/list". data:
    // QList<QList<std::shared_ptr<NotifyVo>>>, the groups of push switches.
    static void getPushSwitchSettingList(ServerResultBlock result);
    // POSTs the array as the body (one {"subclassId": n} per switch that is on).
    static void updatePushSwitchSetting(const QJsonArray &switches, WriteBlock result);
};

} // namespace kerav
