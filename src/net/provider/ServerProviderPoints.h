#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

// The points, ranking and dictionary calls.
namespace kerav::ServerProvider {

// POST "mobile/3.0/user/integral/list": "queryType" "I" for type 0, "O" for
// 1, "M" otherwise; "pageInfo" with both members numbers.
// data: QList<std::shared_ptr<IntegrationDetailVo>>; data2: "lastPage", or
// the integer 0 when it is missing or null.
void getIntegrationList(qint64 page, qint64 type, ServerResultBlock result);
// GET "mobile/webUser/sign". data: the points gained ("lastIntegral"), data2:
// the new total ("currentIntegral"), each as it came or the double 0.
void signInByDay(WriteBlock result);
// POST "mobile/webUser/integral/maintain": "integral" always; "receiver",
// "refId" and "remark" only when not empty. No data.
void integrationOperation(const QString &receiver, const QString &integral, const QString &blogId,
                          const QString &remark, WriteBlock result);
// GET "mobile/blog/link/integral/<resource id>". data: "integral" as it
// came, or the integer 0.
void getIntegralByShareToThird(const QString &resID, WriteBlock result);
// GET "mobile/webUser/hot" and "mobile/webUser/myRanking". data:
// QList<std::shared_ptr<UserVo>>, empty when the reply has no users.
void getHotUserList(ServerResultBlock result);
void getSelfRankUserList(ServerResultBlock result);
// GET "mobile/webUser/findUsersByIntegral". data:
// QList<std::shared_ptr<UserVo>>; unset when the reply has no users.
void getIntegrationSort(ServerResultBlock result);
// POST "mobile/blog/fuzzyBlogs" for the first 10 hot shares. data:
// QList<std::shared_ptr<BlogVo>> of "content"; unset without a "content" array.
void getHotShareList(ServerResultBlock result);
// GET "mobile/dept/ranking". data: QList<std::shared_ptr<CompanyRankingVo>>.
void getCompanyRankingList(ServerResultBlock result);
// GET "query/dict/list?type=<type>". data: QList<std::shared_ptr<KeyValueVo>>.
void getDictionaryConfigData(const QString &type, ServerResultBlock result);

} // namespace kerav::ServerProvider
