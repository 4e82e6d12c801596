/*
 * Builds group records from a group list and works out how the given user stands to each group.
 * Each element is read for its plain fields, then for the pinyin forms of its name, then for its
 * users, and the group type comes last because it depends on the creator and membership found
 * before.
 */
#include "net/provider/GroupConverter.h"

#include "core/text/ChineseToPinyin.h"
#include "net/ReplyFields.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

std::shared_ptr<GroupVo> readGroup(const ReplyFields &in, const QString &currentUserID)
{
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = in.idOrNone("id");
    vo->strGroupName = in.text("teamName");
    vo->strGroupDesc = in.text("teamDesc");
    vo->strGroupImage = in.text("imageUrl");
    vo->nAllowJoin = qint32(in.integer("isOpen", -1));
    vo->nAllowSee = qint32(in.integer("isWrite", -1));
    vo->strCreatorID = in.id("createId");
    vo->strCreatorName = in.text("userNickname");
    vo->strArticleNum = in.idOr("streamCount", QStringLiteral("0"));

    // The first entry goes to strQP and the second to strJP; a shorter result leaves the remaining
    // field at its default.
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(vo->strGroupName);
    if (!pinyin.isEmpty())
        vo->strQP = pinyin.at(0);
    if (pinyin.size() > 1)
        vo->strJP = pinyin.at(1);

    vo->nIsGroupMember = 0;
    vo->strMemListJSON = QString(QLatin1String(""));
    // Members are not turned into records here: this holds a fresh empty value, and a non-empty
    // user list is kept as JSON text in strMemListJSON.
    vo->aryMemberVo.emplace();
    vo->strMemberNum = QStringLiteral("0");
    const QJsonArray users = in.value("userList").toArray();
    if (!users.isEmpty()) {
        for (const QJsonValue &user : users) {
            // The empty id is ruled out first, or a user whose own id reads as empty would match
            // it.
            if (!currentUserID.isEmpty() && ReplyFields(user.toObject()).id("id") == currentUserID)
                vo->nIsGroupMember = 1;
        }
        vo->strMemListJSON = QString::fromUtf8(QJsonDocument(users).toJson(QJsonDocument::Indented));
        vo->strMemberNum = QString::number(users.size());
    }

    // The creator test comes first, so a creator who is also in the user list is Mine, not Member.
    // A creator absent from that list is still Mine while nIsGroupMember stays 0.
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
        groups.append(readGroup(ReplyFields(item.toObject()), currentUserID));
    return groups;
}

} // namespace kerav::ServerProvider
