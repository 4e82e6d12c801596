#include "net/provider/GroupConverter.h"

#include "core/text/ChineseToPinyin.h"
#include "net/ReplyValue.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

QJsonValue member(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

qint32 integerOrMinusOne(const QJsonObject &object, const char *key)
{
    return qint32(ReplyValue::integer(member(object, key), -1));
}

std::shared_ptr<GroupVo> readGroup(const QJsonObject &obj, const QString &currentUserID)
{
    auto vo = std::make_shared<GroupVo>();
    const QJsonValue id = member(obj, "id");
    if (!id.isUndefined() && !id.isNull())
        vo->strGroupID = ReplyValue::numberText(id);
    vo->strGroupName = ReplyValue::text(member(obj, "teamName"));
    vo->strGroupDesc = ReplyValue::text(member(obj, "teamDesc"));
    vo->strGroupImage = ReplyValue::text(member(obj, "imageUrl"));
    vo->nAllowJoin = integerOrMinusOne(obj, "isOpen");
    vo->nAllowSee = integerOrMinusOne(obj, "isWrite");
    vo->strCreatorID = ReplyValue::numberText(member(obj, "createId"));
    vo->strCreatorName = ReplyValue::text(member(obj, "userNickname"));
    const QJsonValue streamCount = member(obj, "streamCount");
    vo->strArticleNum = streamCount.isUndefined() || streamCount.isNull()
                            ? QStringLiteral("0")
                            : ReplyValue::numberText(streamCount);

    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(vo->strGroupName);
    if (!pinyin.isEmpty())
        vo->strQP = pinyin.at(0);
    if (pinyin.size() > 1)
        vo->strJP = pinyin.at(1);

    vo->nIsGroupMember = 0;
    vo->strMemListJSON = QString(QLatin1String(""));
    vo->aryMemberVo.emplace();
    vo->strMemberNum = QStringLiteral("0");
    const QJsonArray users = member(obj, "userList").toArray();
    if (!users.isEmpty()) {
        for (const QJsonValue &user : users) {
            const QJsonValue userID = user.toObject().value(QLatin1String("id"));
            if (!currentUserID.isEmpty() && !userID.isUndefined() && !userID.isNull() &&
                ReplyValue::numberText(userID) == currentUserID)
                vo->nIsGroupMember = 1;
        }
        vo->strMemListJSON = QString::fromUtf8(QJsonDocument(users).toJson(QJsonDocument::Indented));
        vo->strMemberNum = QString::number(users.size());
    }

    if (!currentUserID.isEmpty() && vo->strCreatorID == currentUserID)
        vo->nGroupType = GroupTypeMine;
    else if (vo->nIsGroupMember == 1)
        vo->nGroupType = GroupTypeMember;
    else
        vo->nGroupType = GroupTypeOther;
    return vo;
}

} // namespace

QList<std::shared_ptr<GroupVo>> getGroupListByJSONArray(const QJsonArray &list, const QString &currentUserID)
{
    QList<std::shared_ptr<GroupVo>> groups;
    groups.reserve(list.size());
    for (const QJsonValue &item : list)
        groups.append(readGroup(item.toObject(), currentUserID));
    return groups;
}

} // namespace kerav::ServerProvider
