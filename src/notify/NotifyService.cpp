/*
 * Builds the requests of the notification centre and hands them to ServerProvider. Calls that
 * fetch data wrap their block in reading() and give a lambda that converts the JSON reply with
 * NotifyConverter into info.data; calls that change something wrap it in writing() and convert
 * nothing. Nothing is kept between calls.
 */
#include "notify/NotifyService.h"

#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "notify/NotifyConverter.h"
#include "notify/NotifyVo.h"

#include <QJsonObject>

namespace kerav {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

void NotifyService::getAllNotifyTypeUnreadNum(ServerResultBlock result)
{
    getFromServer(ServerURL::getNoticeNumURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = NotifyConverter::getUnreadCounts(reply);
                  });
}

void NotifyService::getNotifyListByType(qint64 type, qint64 page, ServerResultBlock result)
{
    // Type 12, page 2 is sent as type 12 with a pageInfo of pageNumber 2 and pageSize 10. The page
    // number goes out unchanged.
    const QJsonObject body{
        {QStringLiteral("type"), type},
        {QStringLiteral("pageInfo"),
         QJsonObject{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), 10}}},
    };
    postToServer(ServerURL::getNotifyListByTypeURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     // Wrapped as this exact list type, so a reader must take it out of the
                     // QVariant as the same type.
                     info.data = QVariant::fromValue(NotifyConverter::getNotifyList(reply));
                     const QJsonValue total = reply.toObject().value(QStringLiteral("totalElements"));
                     // A total of 0 passes this test and is reported, which keeps an empty
                     // category distinct from a reply without a total. A reply that is no object
                     // counts as having none.
                     if (!total.isUndefined() && !total.isNull())
                         info.data2 = total.toVariant();
                 });
}

void NotifyService::setNoticeToReadOrNot(const QString &noticeID, qint64 state, WriteBlock result)
{
    Q_UNUSED(state);
    // The id travels in the path of a GET, as in the other marks and deletes here.
    getFromServer(ServerURL::appendPath(ServerURL::getSetTheNoticeToReadURL(), noticeID), writing(result));
}

void NotifyService::setNoticeToReadByType(qint64 type, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getSetNoticeToReadByTypeURL(), QString::number(type)),
                  writing(result));
}

void NotifyService::deleteNoticeByID(const QString &noticeID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getDeleteNoticeByIDURL(), noticeID), writing(result));
}

void NotifyService::deleteNoticeByType(qint64 type, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getDeleteNoticeByTypeURL(), QString::number(type)),
                  writing(result));
}

void NotifyService::getPushSwitchSettingList(ServerResultBlock result)
{
    getFromServer(ServerURL::getPushSwitchSettingListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(NotifyConverter::getPushSwitchGroups(reply));
                  });
}

void NotifyService::updatePushSwitchSetting(const QJsonArray &switches, WriteBlock result)
{
    // The array itself is the body, with no object around it. With no switch on, an empty array is
    // still posted.
    postToServer(ServerURL::getUpdatePushSwitchSettingURL(), switches, writing(result));
}

} // namespace kerav
