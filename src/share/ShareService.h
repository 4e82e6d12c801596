#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav {

class ReportUserVo;

// The share feed's own server calls: shielding and reporting users, the
// shield list, the search home's tags and an answer read by its id. Each answers its block once, on
// the main thread; a failure carries the request layer's text and no data.
class ShareService
{
public:
    ShareService() = delete;

    // GET "mobile/3.0/user/shield/<id>"; no data.
    static void shieldUserByID(const QString &userId, WriteBlock result);
    // GET "mobile/3.0/user/shield/release/<id>"; no data.
    static void restoreShieldUserByID(const QString &userId, WriteBlock result);
    // POST a page of 15 shielded users (the first page is 1). data:
    // QList<std::shared_ptr<UserVo>> of "content" (none when it is missing or
    // empty); data2: "lastPage" as it came, the number 0 when missing or null.
    static void getShieldUserList(qint64 page, ServerResultBlock result);
    // POST "mobile/3.0/user/report"; no data.
    static void reportUser(const ReportUserVo &report, WriteBlock result);
    // GET "mobile/3.0/home/hotTag". data, data2, data3:
    // QList<std::shared_ptr<TagVo>> of the featured topics ("essence"), the
    // hot search words ("hotSearch") and the hot topics ("hotTag"), each empty
    // when the reply has none.
    static void getHomeSearchData(ServerResultBlock result);
    // GET "mobile/3.0/answer/<id>". data: std::shared_ptr<BlogVo>, the whole
    // answer (author, date, body, counts); none when the reply holds none.
    static void getAnswer(const QString &answerId, ServerResultBlock result);
};

} // namespace kerav
