#include "net/provider/ServerProviderQuestion.h"

#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "platform/Dispatch.h"

#include <QJsonObject>
#include <QStringList>

namespace kerav::ServerProvider {

namespace {

QJsonObject pageInfo(qint64 page)
{
    return QJsonObject{{QStringLiteral("pageNumber"), page},
                       {QStringLiteral("pageSize"), QStringLiteral("10")}};
}

// A page of posts or praises: the "content" array as it came (the share
// converters will read it into records) and the page flag.
void answerPage(ServerReturnInfo &info, const QJsonValue &reply)
{
    const QJsonObject obj = reply.toObject();
    const QJsonValue content = obj.value(QStringLiteral("content"));
    if (content.isArray())
        info.data = QVariant::fromValue(content);
    info.data2 = ReplyValue::pageFlag(obj);
}

QString referenceType(const QString &type)
{
    return type == QLatin1String("qa") ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

void getAnswerList(const QString &questionID, qint64 page, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("questionId"), questionID},
                           {QStringLiteral("pageInfo"), pageInfo(page)}};
    postToServer(ServerURL::getAnswerListURL(), body, result, answerPage);
}

void deleteQusetion(const QString &questionID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getQuestDeleteURL(), questionID), result);
}

void paiserAnswer(const QString &answerID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getAnswerPaiserURL(), answerID), result,
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonValue id = reply.toObject().value(QStringLiteral("mentionId"));
                      if (!id.isUndefined() && !id.isNull())
                          info.data = ReplyValue::numberText(id);
                  });
}

void askUser(const QString &questionID, const QList<std::shared_ptr<UserVo>> &users, ServerResultBlock result)
{
    if (users.isEmpty()) {
        // Answered later like every call, so the caller never re-enters itself.
        Dispatch::main([result] {
            auto info = std::make_shared<ServerReturnInfo>();
            info->strErrorMsg = QStringLiteral("请选择邀请的人");
            result(info);
        });
        return;
    }
    QStringList ids;
    for (const auto &user : users)
        ids.append(user ? user->strUserID : QString());
    const QJsonObject body{{QStringLiteral("id"), questionID},
                           {QStringLiteral("askUsers"), ids.join(QLatin1Char(','))}};
    postToServer(ServerURL::getAskUserURL(), body, result,
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     info.data = ReplyValue::numberText(reply.toObject().value(QStringLiteral("id")));
                 });
}

void addQuest(const QString &streamTitle, const QString &streamContent, qint32 streamComefrom, qint32 isDraft,
              ServerResultBlock result)
{
    const QJsonObject body{
        {QStringLiteral("titleName"), streamTitle},
        {QStringLiteral("questionContent"), streamContent},
        {QStringLiteral("questionComefrom"), QString::number(streamComefrom)},
        {QStringLiteral("isDraft"), QString::number(isDraft)},
    };
    postToServer(ServerURL::getCreateQuestURL(), body, result);
}

void getPraiseList(const QString &postID, const QString &type, qint64 page, ServerResultBlock result)
{
    QString url;
    if (type == QLatin1String("answer"))
        url = ServerURL::getAnswerPraiseListURL();
    else if (type == QLatin1String("activity"))
        url = ServerURL::getActivityPraiseListURL();
    else
        url = ServerURL::getSharePraiseListURL();
    const QJsonObject body{{QStringLiteral("id"), postID}, {QStringLiteral("pageInfo"), pageInfo(page)}};
    postToServer(url, body, result, answerPage);
}

void addCollection(const QString &postID, const QString &type, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("refId"), postID},
                           {QStringLiteral("refType"), referenceType(type)}};
    postToServer(ServerURL::getAddCollectionURL(), body, result);
}

void cancelCollection(const QString &postID, const QString &type, ServerResultBlock result)
{
    getFromServer(
        ServerURL::appendPath(ServerURL::getCancelCollectionURL(), QStringList{referenceType(type), postID}),
        result);
}

void getCollectionBlog(qint64 page, const QString &userID, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(page)}, {QStringLiteral("userId"), userID}};
    postToServer(ServerURL::getCollectionBlogURL(), body, result, answerPage);
}

} // namespace kerav::ServerProvider
