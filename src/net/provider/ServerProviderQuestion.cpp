/*
 * Builds the requests for questions, answers, praise lists and collections, and turns their
 * replies into records. The functions wrap the caller's block with reading or writing and pass it
 * on, in some calls with a filler that sets data and data2. The paged lists share pageInfo for the
 * body and pageOf for the reply. Sending an answer is the one path with two steps: pictures go up
 * first, and saveAnswer runs only once their tags are in the text.
 */
#include "net/provider/ServerProviderQuestion.h"

#include "core/PublishBody.h"
#include "core/model/PostKind.h"
#include "core/model/PublishVo.h"
#include "core/model/UploadFileVo.h"
#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/CommentConverter.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace kerav::ServerProvider {

namespace {

QJsonObject pageInfo(qint64 page)
{
    // The page goes out as a JSON number but the size as text: page 2 gives
    // {"pageNumber":2,"pageSize":"10"}.
    return QJsonObject{{QStringLiteral("pageNumber"), page},
                       {QStringLiteral("pageSize"), QStringLiteral("10")}};
}

// A page of records read by read from "content" (data unset when it gives
// nothing) and the page flag.
template <class Read> ReplyFill pageOf(Read read)
{
    // read is captured by value because the filler runs after pageOf has returned. Its result is
    // tested before it is dereferenced, and the page flag is set whether or not there was a list.
    return [read](ServerReturnInfo &info, const QJsonValue &reply) {
        const QJsonObject obj = reply.toObject();
        if (const auto list = read(obj.value(QStringLiteral("content"))))
            info.data = QVariant::fromValue(*list);
        info.data2 = ReplyValue::pageFlag(obj);
    };
}

// Takes a call that is already wrapped, so addAnswer can use the same one directly or from its
// upload callback. The record is read only while the body is built, and the reply filler captures
// nothing, so the reference need not outlive this function.
void saveAnswer(const PublishVo &answer, const WritingCall &result)
{
    const QJsonObject body{{QStringLiteral("questionId"), answer.strRefID},
                           {QStringLiteral("answerHtml"), answer.streamContent.text()}};
    postToServer(ServerURL::getCreateAnswerURL(), body, result,
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonValue saved = reply.toObject().value(QStringLiteral("answer"));
                     if (saved.isUndefined())
                         return;
                     // Wrapping the single answer in an array lets the list converter read it; its
                     // first entry, if there is one, becomes data.
                     const auto list = getAnswerListByJSONArray(QJsonArray{saved});
                     if (list && !list->isEmpty())
                         info.data = QVariant::fromValue(list->first());
                 });
}

// Adding and cancelling a collection both go through this mapping, so a post is named by the same
// reference type in the two calls.
QString referenceType(const QString &type)
{
    return postKindOf(type) == PostKind::Question ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

void getAnswerList(const QString &questionID, qint64 page, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("questionId"), questionID},
                           {QStringLiteral("pageInfo"), pageInfo(page)}};
    postToServer(ServerURL::getAnswerListURL(), body, reading(result), pageOf(getAnswerListByJSONArray));
}

void deleteQusetion(const QString &questionID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getQuestDeleteURL(), questionID), writing(result));
}

void paiserAnswer(const QString &answerID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getAnswerPaiserURL(), answerID), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonValue id = reply.toObject().value(QStringLiteral("mentionId"));
                      // Qt keeps a missing member (undefined) apart from a JSON null, so both are
                      // tested; either one leaves data unset instead of turning it into text.
                      if (!id.isUndefined() && !id.isNull())
                          info.data = ReplyValue::numberText(id);
                  });
}

void askUser(const QString &questionID, const QList<std::shared_ptr<UserVo>> &users, WriteBlock result)
{
    if (users.isEmpty()) {
        // Answered later like every call, so the caller never re-enters itself.
        refuseCall(result, QStringLiteral("请选择邀请的人"));
        return;
    }
    QStringList ids;
    // A null entry is joined as empty text: users 5, null and 8 give "5,,8".
    for (const auto &user : users)
        ids.append(user ? user->strUserID : QString());
    const QJsonObject body{{QStringLiteral("id"), questionID},
                           {QStringLiteral("askUsers"), ids.join(QLatin1Char(','))}};
    postToServer(ServerURL::getAskUserURL(), body, writing(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     info.data = ReplyValue::numberText(reply.toObject().value(QStringLiteral("id")));
                 });
}

void addAnswer(std::shared_ptr<PublishVo> answer, WriteBlock result)
{
    Q_ASSERT(answer);
    // Wrapped once, before anything is sent; the upload, the save and the failure answer all use
    // this one call, and result is not touched after the move.
    const WritingCall call = writing(std::move(result));
    // A call that is already cancelled starts neither an upload nor a save.
    if (call.isCancelled())
        return;
    // Without pictures there are no runs to replace, so the text can be saved at once.
    if (answer->imgList.isEmpty()) {
        saveAnswer(*answer, call);
        return;
    }
    // The callback holds the record by shared pointer, which keeps it alive until the upload
    // answers. The tags are written into that same record, so saveAnswer must come after
    // applyUploadedPictures to send them.
    newRequest(ServerURL::getFormUploadFileURL(), call)
        ->uploadBatchFileToServer(answer->imgList,
                                  [answer, call](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                 const OptionalNetworkError &error) {
                                      // With an error the files are not applied and the text stays
                                      // as it was. Two picture runs answered by one file fail the
                                      // second test and end in the failure below.
                                      if (!error && PublishBody::applyUploadedPictures(*answer, files)) {
                                          saveAnswer(*answer, call);
                                          return;
                                      }
                                      auto info = std::make_shared<ServerReturnInfo>();
                                      // The upload's own message comes first; the fixed text
                                      // covers an upload that succeeded but whose files did not
                                      // fit the runs.
                                      info->strErrorMsg = error ? error->localizedDescription
                                                                : QStringLiteral("图片上传失败，请稍后再试");
                                      call(info);
                                  });
}

void addQuest(const PublishVo &question, WriteBlock result)
{
    const QJsonObject body{
        {QStringLiteral("titleName"), question.streamTitle},
        {QStringLiteral("questionContent"), question.streamContent.text()},
        {QStringLiteral("questionComefrom"), QString::number(question.streamComefrom)},
        {QStringLiteral("isDraft"), QString::number(question.isDraft)},
    };
    postToServer(ServerURL::getCreateQuestURL(), body, writing(result));
}

void getPraiseList(const QString &postID, const QString &type, qint64 page, ServerResultBlock result)
{
    const PostKind kind = postKindOf(type);
    // Answers and activities have lists of their own; each other kind, a question included, falls
    // through to the share list.
    const ReadURL url = kind == PostKind::Answer     ? ServerURL::getAnswerPraiseListURL()
                        : kind == PostKind::Activity ? ServerURL::getActivityPraiseListURL()
                                                     : ServerURL::getSharePraiseListURL();
    const QJsonObject body{{QStringLiteral("id"), postID}, {QStringLiteral("pageInfo"), pageInfo(page)}};
    postToServer(url, body, reading(result), pageOf(getPraiseListByJSONArray));
}

void addCollection(const QString &postID, const QString &type, WriteBlock result)
{
    const QJsonObject body{{QStringLiteral("refId"), postID},
                           {QStringLiteral("refType"), referenceType(type)}};
    postToServer(ServerURL::getAddCollectionURL(), body, writing(result));
}

void cancelCollection(const QString &postID, const QString &type, WriteBlock result)
{
    getFromServer(
        ServerURL::appendPath(ServerURL::getCancelCollectionURL(), QStringList{referenceType(type), postID}),
        writing(result));
}

void getCollectionBlog(qint64 page, const QString &userID, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(page)}, {QStringLiteral("userId"), userID}};
    postToServer(ServerURL::getCollectionBlogURL(), body, reading(result), pageOf(getBlogListByJSONArray));
}

} // namespace kerav::ServerProvider
