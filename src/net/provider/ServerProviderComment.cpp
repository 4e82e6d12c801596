/*
 * Lists, adds, deletes and praises the comments under a post. The post's type word goes through
 * postKindOf, and the resulting kind picks the endpoint and, where there is a body, its keys.
 * Replies that carry comments pass through readComments, so a listed page and a newly created
 * comment reach the caller as the same type.
 */
#include "net/provider/ServerProviderComment.h"

#include "core/model/PostKind.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/CommentConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

bool isActivity(const QString &type)
{
    return postKindOf(type) == PostKind::Activity;
}

bool isAnswer(const QString &type)
{
    return postKindOf(type) == PostKind::Answer;
}

// The two fields differ in JSON type: the page goes out as a number, the size as text.
QJsonObject pageInfo(qint64 page)
{
    return QJsonObject{{QStringLiteral("pageNumber"), page},
                       {QStringLiteral("pageSize"), QStringLiteral("10")}};
}

void readComments(ServerReturnInfo &info, const QJsonValue &content)
{
    // When the converter yields no list, info.data stays unset rather than holding an empty list.
    if (const auto list = getCommentListByJSONArray(content))
        info.data = QVariant::fromValue(*list);
}

} // namespace

void getCommentList(const QString &postId, const QString &type, const QString &endCommentId, bool midData,
                    qint64 pageNumber, ServerResultBlock result)
{
    // The page alone chooses the comments; the last shown one is not sent.
    Q_UNUSED(endCommentId);
    Q_UNUSED(midData);
    const bool activity = isActivity(type);
    const bool answer = isAnswer(type);
    const ReadURL url = activity ? ServerURL::getActivityCommentListByPageURL()
                        : answer ? ServerURL::getAnswerCommentListByPageURL()
                                 : ServerURL::getBlogCommentListByPageURL();
    // Has to branch in the same order as the URL above, since each endpoint goes with its own id
    // key. An unrecognised type word ends up at the blog list with "blogId".
    const QString idKey = activity ? QStringLiteral("activityId")
                          : answer ? QStringLiteral("answerId")
                                   : QStringLiteral("blogId");
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(pageNumber)}, {idKey, postId}};
    postToServer(url, body, reading(result), [](ServerReturnInfo &info, const QJsonValue &reply) {
        const QJsonObject page = reply.toObject();
        readComments(info, page.value(QStringLiteral("content")));
        // Filled even when no comments could be read, so the caller can still decide whether to
        // ask for another page.
        info.data2 = ReplyValue::pageFlag(page);
    });
}

// For callers that already know the post is a share: there is no type word to resolve, and
// info.data2 is left unset.
void getCommentList(const QString &postId, qint32 page, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("blogId"), postId}, {QStringLiteral("pageInfo"), pageInfo(page)}};
    postToServer(ServerURL::getBlogCommentListByPageURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     readComments(info, reply.toObject().value(QStringLiteral("content")));
                 });
}

void addComment(const QString &parentId, const QString &postId, const Html &content, const QString &type,
                WriteBlock result)
{
    QJsonObject body;
    const bool activity = isActivity(type);
    const WriteURL url = activity ? ServerURL::getActivityCreateCommentURL() : ServerURL::getCreateComment();
    // The same facts travel under different keys. A reply to comment 5 sends "refId" 5 under an
    // activity but "parentId" 5 elsewhere, and the text is "content" in one and "commentHtml" in
    // the other. Answers take the second branch.
    if (activity) {
        if (!parentId.isEmpty())
            body.insert(QStringLiteral("refId"), parentId);
        body.insert(QStringLiteral("activityId"), postId);
        body.insert(QStringLiteral("content"), content.text());
    } else {
        if (!parentId.isEmpty())
            body.insert(QStringLiteral("parentId"), parentId);
        body.insert(QStringLiteral("blogId"), postId);
        body.insert(QStringLiteral("commentHtml"), content.text());
    }
    // Wrapping the single object in an array lets the list reader be reused. A reply that is not
    // an object leaves info.data unset.
    postToServer(url, body, writing(result), [](ServerReturnInfo &info, const QJsonValue &reply) {
        // The reply is the stored comment itself.
        if (reply.isObject())
            readComments(info, QJsonArray{reply});
    });
}

void deleteComment(const QString &commentId, const QString &type, WriteBlock result)
{
    const WriteURL url =
        isActivity(type) ? ServerURL::getDeleteActivityCommentURL() : ServerURL::getDeleteComment();
    // A GET that changes data: the WriteURL and writing() mark it as a write, so the verb alone
    // does not tell reads from writes here.
    getFromServer(ServerURL::appendPath(url, commentId), writing(result));
}

void praiseComment(const QString &commentId, const QString &type, WriteBlock result)
{
    // Unlike adding and deleting, praising has an endpoint of its own for answers, so three kinds
    // are told apart.
    const WriteURL url = isActivity(type) ? ServerURL::getPraiseActivityCommentURL()
                         : isAnswer(type) ? ServerURL::g_answerCommentMentionURL()
                                          : ServerURL::getPraiseShareCommentURL();
    getFromServer(ServerURL::appendPath(url, commentId), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QString id =
                          ReplyValue::optionalNumberText(reply.toObject().value(QStringLiteral("id")));
                      // A null text means the reply had no id. Leaving info.data unset is how the
                      // caller can tell a withdrawn praise from a new one.
                      if (!id.isNull())
                          info.data = id;
                  });
}

} // namespace kerav::ServerProvider
