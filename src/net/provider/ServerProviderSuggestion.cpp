/*
 * Sends the suggestion box's requests and stores their converted replies in ServerReturnInfo.
 * SuggestionConverter builds the larger bodies and reads the records, while the functions here
 * choose the address, the reading or writing call and where the result goes. Only the list request
 * consults the session, for the current user's id.
 */
#include "net/provider/ServerProviderSuggestion.h"

#include "core/CommonSession.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/SuggestionConverter.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

void commitSuggestion(std::shared_ptr<SuggestionVo> suggestion, WriteBlock result)
{
    // The body is built from the record at once, so later changes to it are not sent. The lambda
    // holds the shared pointer, which keeps the record alive until the reply has been handled.
    postToServer(ServerURL::getCommitSuggestionURL(), SuggestionConverter::createBody(*suggestion),
                 writing(result), [suggestion](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonValue id = reply.toObject().value(QStringLiteral("id"));
                     // Changes the caller's own record, so every holder of the pointer sees the
                     // new id. Missing and null are tested first so that numberText is given only
                     // a value that is present.
                     suggestion->strID =
                         (id.isUndefined() || id.isNull()) ? QString() : ReplyValue::numberText(id);
                     info.data = QVariant::fromValue(suggestion);
                 });
}

void getSuggestionList(const QString &searchText, const QString &departmentID, const QString &status,
                       const QString &relate, qint64 page, qint64 pageSize, ServerResultBlock result)
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // There may be no current user; a null id is then passed on instead of reading through a null
    // pointer.
    const QJsonObject body = SuggestionConverter::listBody(searchText, departmentID, status, relate, page,
                                                           pageSize, user ? user->strUserID : QString());
    postToServer(ServerURL::getSuggestionListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     // The converter gets the whole reply and finds the rows itself, while the
                     // page flag is read from the reply's top level.
                     info.data = QVariant::fromValue(SuggestionConverter::getSuggestionList(reply));
                     info.data2 = ReplyValue::pageFlag(reply.toObject());
                 });
}

void getSuggestionBaseDataList(ServerResultBlock result)
{
    getFromServer(ServerURL::getSuggestionBaseDataListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(SuggestionConverter::getSuggestionBaseVo(reply));
                  });
}

void getSuggestionDetail(const QString &suggestionID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getSuggestionDetailURL(), suggestionID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(SuggestionConverter::getSuggestionDetail(reply));
                  });
}

void commitSuggestionReview(std::shared_ptr<SuggestionVo> suggestion, WriteBlock result)
{
    // The record is read through the pointer before the request goes out, so it must not be null.
    // It is not needed once the body is built.
    postToServer(ServerURL::getCommitSuggestionReviewURL(), SuggestionConverter::reviewBody(*suggestion),
                 writing(result));
}

void getCompanyUserByTrueName(const QString &trueName, ServerResultBlock result)
{
    const ReadURL url =
        ServerURL::appendQuery(ServerURL::getCompanyUserByTrueNameURL(), QStringLiteral("term"), trueName);
    getFromServer(url, reading(result), [](ServerReturnInfo &info, const QJsonValue &reply) {
        info.data = QVariant::fromValue(SuggestionConverter::getReviewerList(reply));
    });
}

} // namespace kerav::ServerProvider
