/*
 * Fetches lists of shares and single posts, and sends praise. The paged lists each build a body of
 * filters and hand it to postForSharePage, whose filler readSharePage sets the posts and the page
 * flag in the same way for all of them. The search, the top list and the detail call set no page
 * flag and bring their own fillers.
 */
#include "net/provider/ServerProviderShare.h"

#include "core/model/BlogVo.h"
#include "core/model/PostKind.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

QJsonObject pageInfo(qint64 page)
{
    return QJsonObject{{QStringLiteral("pageNumber"), page},
                       {QStringLiteral("pageSize"), QStringLiteral("10")}};
}

void readSharePage(ServerReturnInfo &info, const QJsonValue &reply)
{
    const QJsonObject page = reply.toObject();
    // data stays unset when "content" gives no list, but the page flag is read regardless, so a
    // set data2 does not prove that there is a list.
    if (const auto list = getBlogListByJSONArray(page.value(QStringLiteral("content"))))
        info.data = QVariant::fromValue(*list);
    info.data2 = ReplyValue::pageFlag(page);
}

void postForSharePage(const ReadURL &url, const QJsonObject &body, const ReadingCall &result)
{
    postToServer(url, body, result, readSharePage);
}

} // namespace

void getShareListByType(const QString &type, const QString &search, qint64 page, ServerResultBlock result)
{
    // Only filters with text become members: type "vote" without a search on page 3 gives
    // "type":"vote" and "pageInfo":{"pageNumber":3,"pageSize":"10"}, with no "queryName".
    QJsonObject body;
    if (!type.isEmpty())
        body.insert(QStringLiteral("type"), type);
    if (!search.isEmpty())
        body.insert(QStringLiteral("queryName"), search);
    body.insert(QStringLiteral("pageInfo"), pageInfo(page));
    postForSharePage(ServerURL::getBlogListByTypeURL(), body, reading(result));
}

void getAttentionShareList(qint64 page, ServerResultBlock result)
{
    postForSharePage(ServerURL::getAttentionShareListURL(),
                     QJsonObject{{QStringLiteral("pageInfo"), pageInfo(page)}}, reading(result));
}

void getShareBlog(const QString &lastPostId, qint32 andType, const QString &content, const QString &createBy,
                  ServerResultBlock result)
{
    Q_UNUSED(andType);
    // This list continues from the id of a post, not from a page number, so the body has no
    // "pageInfo". With all three texts empty an empty object is sent.
    QJsonObject body;
    if (!lastPostId.isEmpty())
        body.insert(QStringLiteral("id"), lastPostId);
    if (!content.isEmpty())
        body.insert(QStringLiteral("streamContent"), content);
    if (!createBy.isEmpty())
        body.insert(QStringLiteral("createBy"), createBy);
    postForSharePage(ServerURL::getShareBlog(), body, reading(result));
}

void getPraiseShareBlog(qint64 page, const QString &userId, ServerResultBlock result)
{
    QJsonObject body;
    if (!userId.isEmpty())
        body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("pageInfo"), pageInfo(page));
    postForSharePage(ServerURL::getPraiseShareBlogURL(), body, reading(result));
}

void getShareList(const QString &queryWord, const std::optional<QList<std::shared_ptr<TagVo>>> &tags,
                  qint64 page, ServerResultBlock result)
{
    QJsonObject body;
    // The test is isNull, not isEmpty as in the other lists: an empty but non-null word is still
    // sent as "", and only a null one leaves the member out.
    if (!queryWord.isNull())
        body.insert(QStringLiteral("queryName"), queryWord);
    // Unset tags leave "tagIdList" out, while a set but empty list sends []. A null tag adds "",
    // so the array keeps one entry for each tag.
    if (tags) {
        QJsonArray ids;
        for (const auto &tag : *tags)
            ids.append(tag ? tag->strID : QString(QLatin1String("")));
        body.insert(QStringLiteral("tagIdList"), ids);
    }
    body.insert(QStringLiteral("pageInfo"), pageInfo(page));
    postForSharePage(ServerURL::getShareListByTypeAndTagURL(), body, reading(result));
}

void searchShareList(const QString &text, ServerResultBlock result)
{
    // Asks for one fixed page of 50, with both numbers as text, whereas pageInfo sends the page as
    // a number.
    const QJsonObject body{
        {QStringLiteral("queryName"), text},
        {QStringLiteral("pageInfo"), QJsonObject{{QStringLiteral("pageNumber"), QStringLiteral("1")},
                                                 {QStringLiteral("pageSize"), QStringLiteral("50")}}},
    };
    postToServer(ServerURL::getSearchShareListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     info.data = QVariant::fromValue(
                         getPlainShareListByJSONArray(reply.toObject().value(QStringLiteral("content"))));
                 });
}

void getTopShareList(ServerResultBlock result)
{
    getFromServer(ServerURL::getTopShareListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The reply itself is the array here, not an object with "content".
                      if (const auto list = getBlogListByJSONArray(reply))
                          info.data = QVariant::fromValue(*list);
                  });
}

void getShareDetailBlog(const QString &postId, const QString &type, ServerResultBlock result)
{
    // A question differs in two places, the address asked and the converter that reads the reply.
    // The flag is worked out once and captured, so the two choices cannot disagree.
    const bool question = postKindOf(type) == PostKind::Question;
    const ReadURL url = ServerURL::appendPath(
        question ? ServerURL::getQuestDetailURL() : ServerURL::getShareDetailBlog(), postId);
    getFromServer(url, reading(result), [question](ServerReturnInfo &info, const QJsonValue &reply) {
        // The reply is the post itself; anything else holds no post.
        if (!reply.isObject())
            return;
        // The list converters take an array, so the single post is wrapped in one and taken out
        // again as the first entry.
        const QJsonArray one{reply};
        const auto list = question ? getQAListByJSONArray(one) : getBlogListByJSONArray(one);
        if (!list || list->isEmpty())
            return;
        const std::shared_ptr<BlogVo> post = list->first();
        // HTML shows a raw line break as a space, so each one becomes a tag before the post is
        // handed on: two lines "a" and "b" become "a<br/>b".
        post->strContent.replace(QStringLiteral("\n"), "<br/>");
        info.data = QVariant::fromValue(post);
    });
}

void praiseBlog(const QString &postId, const QString &type, WriteBlock result)
{
    const PostKind kind = postKindOf(type);
    // Activities and answers have addresses of their own; each other kind, a question included,
    // uses the share's. The branches give only the base, and the id is appended once below.
    const WriteURL url = kind == PostKind::Activity ? ServerURL::getActivityPraiseActionURL()
                         : kind == PostKind::Answer ? ServerURL::getAnswerPaiserURL()
                                                    : ServerURL::getSharePaiserBlog();
    getFromServer(ServerURL::appendPath(url, postId), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = ReplyValue::numberText(reply.toObject().value(QStringLiteral("id")));
                  });
}

} // namespace kerav::ServerProvider
