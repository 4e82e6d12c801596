/*
 * Sends the points, ranking and dictionary requests and puts each converted reply into info.data;
 * the points list and the daily sign-in fill info.data2 as well. Two helpers settle what becomes
 * of single members: asIs keeps the type the server sent and falls back to a given value, while
 * points forces a number into a fixed range. The hot list and the user's own ranking share
 * answerUserRanking, and other lists go to their converters.
 */
#include "net/provider/ServerProviderPoints.h"

#include "core/Counts.h"
#include "core/model/CompanyRankingVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/KeyValueVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/PointsConverter.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"
#include "net/provider/UserConverter.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace kerav::ServerProvider {

namespace {

// A member as it came, or fallback when it is missing or null.
QVariant asIs(const QJsonObject &obj, const QString &key, const QVariant &fallback)
{
    // A present value keeps its JSON type, so it may arrive as text or a boolean, while the
    // fallback brings its own type; callers have to convert, not assume.
    const QJsonValue value = obj.value(key);
    return (value.isUndefined() || value.isNull()) ? fallback : value.toVariant();
}

// Points as a finite number inside [0, Counts::kMax]; 0 for anything else.
double points(const QJsonValue &value)
{
    // A reading of -5 becomes 0, and one above kMax becomes kMax.
    return std::clamp(ReplyValue::real(value), 0.0, double(Counts::kMax));
}

// A reply that is no array reads as an empty one, so data is set even without users;
// getIntegrationSort leaves it unset in that case.
void answerUserRanking(ServerReturnInfo &info, const QJsonValue &reply)
{
    info.data = QVariant::fromValue(getUserListByJSONArray(reply.toArray()));
}

} // namespace

void getIntegrationList(qint64 page, qint64 type, ServerResultBlock result)
{
    const QString queryType =
        type == 0 ? QStringLiteral("I") : (type == 1 ? QStringLiteral("O") : QStringLiteral("M"));
    const QJsonObject body{
        {QStringLiteral("queryType"), queryType},
        {QStringLiteral("pageInfo"),
         QJsonObject{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), 10}}},
    };
    postToServer(ServerURL::getIntegrationListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     info.data = QVariant::fromValue(PointsConverter::getIntegrationList(reply));
                     // The fallback is an integer, not a boolean; taken as a boolean it reads as
                     // false, that is, not the last page.
                     info.data2 = asIs(reply.toObject(), QStringLiteral("lastPage"), QVariant(0));
                 });
}

void signInByDay(WriteBlock result)
{
    getFromServer(ServerURL::getSignInByDayURL(), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonObject obj = reply.toObject();
                      // Both values leave points() as doubles within its range, so a missing
                      // member cannot be told from a real 0.
                      info.data = points(obj.value(QStringLiteral("lastIntegral")));
                      info.data2 = points(obj.value(QStringLiteral("currentIntegral")));
                  });
}

void integrationOperation(const QString &receiver, const QString &integral, const QString &blogId,
                          const QString &remark, WriteBlock result)
{
    // The amount goes out as the caller's text, with no check or conversion here.
    QJsonObject body{{QStringLiteral("integral"), integral}};
    if (!receiver.isEmpty())
        body.insert(QStringLiteral("receiver"), receiver);
    if (!blogId.isEmpty())
        body.insert(QStringLiteral("refId"), blogId);
    if (!remark.isEmpty())
        body.insert(QStringLiteral("remark"), remark);
    postToServer(ServerURL::getIntegrationOperationURL(), body, writing(result));
}

void getIntegralByShareToThird(const QString &resID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getIntegralByShareToThirdURL(), resID), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // Unlike the values in signInByDay this one is not clamped, so a negative
                      // number reaches the caller unchanged.
                      info.data = asIs(reply.toObject(), QStringLiteral("integral"), QVariant(0));
                  });
}

void getHotUserList(ServerResultBlock result)
{
    getFromServer(ServerURL::getHotUserListURL(), reading(result), answerUserRanking);
}

void getSelfRankUserList(ServerResultBlock result)
{
    getFromServer(ServerURL::getSelfRankUserListURL(), reading(result), answerUserRanking);
}

void getIntegrationSort(ServerResultBlock result)
{
    getFromServer(ServerURL::getIntegrationSortURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonArray users = reply.toArray();
                      // Callers must check that data is set before reading a list from it, since
                      // an empty reply doesn't give an empty list here.
                      if (!users.isEmpty())
                          info.data = QVariant::fromValue(getUserListByJSONArray(users));
                  });
}

void getHotShareList(ServerResultBlock result)
{
    // The page is fixed, so calling again asks for the same first page and not the next one. The
    // page number goes as a number, the page size as text.
    const QJsonObject body{
        {QStringLiteral("hotFlag"), QStringLiteral("1")},
        {QStringLiteral("pageInfo"),
         QJsonObject{{QStringLiteral("pageNumber"), 1}, {QStringLiteral("pageSize"), QStringLiteral("10")}}},
    };
    postToServer(ServerURL::getShareListByTypeAndTagURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     // A null "content" reads as none, like a missing one.
                     if (const auto shares =
                             getBlogListByJSONArray(reply.toObject().value(QStringLiteral("content"))))
                         info.data = QVariant::fromValue(*shares);
                 });
}

void getCompanyRankingList(ServerResultBlock result)
{
    getFromServer(ServerURL::getCompanyRankingListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(PointsConverter::getCompanyRankingList(reply));
                  });
}

void getDictionaryConfigData(const QString &type, ServerResultBlock result)
{
    // Only the value is passed here; the key "type" is not, unlike "fn" in uploadAttachment.
    getFromServer(ServerURL::appendQueryValue(ServerURL::getDictionaryConfigDataURL(), type), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(PointsConverter::getDictionaryList(reply));
                  });
}

} // namespace kerav::ServerProvider
