/*
 * Sends the share feed's requests and turns their replies into model objects. Each call builds a
 * path or a JSON body, hands it to the shared GET or POST helper and wraps the caller's block with
 * writing() or reading(). Calls that return data also pass a converter, which fills the data
 * fields of the ServerReturnInfo. The converters capture nothing, so they depend only on the reply
 * they are given.
 */
#include "share/ShareService.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"
#include "net/provider/UserConverter.h"
#include "share/ReportUserVo.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

namespace {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

// One block of the search home: the keys read per tag differ by block.
enum TagKeys { WithId = 1, WithFrequency = 2 };

// The keys are bit flags: WithId | WithFrequency is 3 and reads both fields, while WithFrequency
// alone is 2 and leaves strID untouched. A value that is missing or not an array converts to an
// empty array, so the result is an empty list. The search type is stamped on every tag, so a tag
// still tells its block once the lists are separated.
QList<std::shared_ptr<TagVo>> readTags(const QJsonValue &value, int keys, const QString &searchType)
{
    QList<std::shared_ptr<TagVo>> list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto tag = std::make_shared<TagVo>();
        if (keys & WithId)
            tag->strID = in.id("id");
        if (keys & WithFrequency)
            tag->nFrequency = in.count("num");
        tag->strTagName = in.text("name");
        tag->strSearchType = searchType;
        list.append(tag);
    }
    return list;
}

// Tests for null, not for empty: a default QString leaves the key out of the body, whereas a set
// but empty string is sent as "".
void insertWhenSet(QJsonObject &body, const QString &key, const QString &value)
{
    if (!value.isNull())
        body.insert(key, value);
}

} // namespace

void ShareService::shieldUserByID(const QString &userId, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getShieldUserByIdURL(), userId), writing(result));
}

void ShareService::restoreShieldUserByID(const QString &userId, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getRestoreShieldUserByIdURL(), userId), writing(result));
}

void ShareService::getShieldUserList(qint64 page, ServerResultBlock result)
{
    // The page number travels as a string and the page size as a number, so page 2 is sent as "2"
    // beside 15.
    const QJsonObject body{{QStringLiteral("pageNumber"), QString::number(page)},
                           {QStringLiteral("pageSize"), 15}};
    postToServer(ServerURL::getShieldUserListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonObject page = reply.toObject();
                     const QJsonValue content = page.value(QStringLiteral("content"));
                     // Data stays unset for an empty page, so a reader must not expect an empty
                     // list there.
                     if (content.isArray() && !content.toArray().isEmpty())
                         info.data =
                             QVariant::fromValue(ServerProvider::getUserListByJSONArray(content.toArray()));
                     const QJsonValue last = page.value(QStringLiteral("lastPage"));
                     // A missing or null flag becomes 0, which converts to false; any other value
                     // keeps the type it had in the reply.
                     info.data2 = last.isUndefined() || last.isNull() ? QVariant(0) : last.toVariant();
                 });
}

void ShareService::reportUser(const ReportUserVo &report, WriteBlock result)
{
    QJsonObject body;
    insertWhenSet(body, QStringLiteral("reportUserId"), report.strReportUserID);
    insertWhenSet(body, QStringLiteral("reportRefId"), report.strReportRefID);
    insertWhenSet(body, QStringLiteral("reportRefType"), report.strReportRefType);
    insertWhenSet(body, QStringLiteral("reportReasonId"), report.strReasonID);
    // Stricter than the fields above: an empty reason is left out as well, not only a null one.
    if (!report.strReason.isEmpty())
        body.insert(QStringLiteral("reportReasonName"), report.strReason);
    postToServer(ServerURL::getReportUserURL(), body, writing(result));
}

void ShareService::getHomeSearchData(ServerResultBlock result)
{
    getFromServer(ServerURL::getHomeSearchDataURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonObject home = reply.toObject();
                      // The three blocks differ in the keys they carry: topics have an id, search
                      // words a frequency and hot tags both. The order of data, data2 and data3 is
                      // what callers rely on.
                      info.data = QVariant::fromValue(
                          readTags(home.value(QStringLiteral("tabTag")), WithId, QStringLiteral("essence")));
                      info.data2 = QVariant::fromValue(readTags(home.value(QStringLiteral("queryWord")),
                                                                WithFrequency, QStringLiteral("hotSearch")));
                      info.data3 =
                          QVariant::fromValue(readTags(home.value(QStringLiteral("hotTags")),
                                                       WithId | WithFrequency, QStringLiteral("hotTag")));
                  });
}

void ShareService::getAnswer(const QString &answerId, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getAnswerDetailURL(), answerId), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      if (!reply.isObject())
                          return;
                      // The converter takes a list, so the single answer is wrapped in an array of
                      // one and the first result is taken. A reply that is not an object, or that
                      // converts to nothing, leaves data unset.
                      const auto list = ServerProvider::getAnswerListByJSONArray(QJsonArray{reply});
                      if (!list || list->isEmpty())
                          return;
                      const std::shared_ptr<BlogVo> answer = list->first();
                      // The answers' list carries no comment count; the detail does.
                      answer->nCommentCount = ReplyFields(reply.toObject()).count("commentCount");
                      info.data = QVariant::fromValue(answer);
                  });
}

} // namespace kerav
