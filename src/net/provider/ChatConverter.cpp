#include "net/provider/ChatConverter.h"

#include "core/Common.h"
#include "core/text/ChineseToPinyin.h"
#include "net/ReplyMember.h"
#include "net/ReplyValue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

QJsonValue member(const QJsonObject &obj, const char *key)
{
    return obj.value(QLatin1String(key));
}

template <class Record> void fillPinyin(Record &record, const QString &name)
{
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(name);
    if (!pinyin.isEmpty())
        record.strQP = pinyin.at(0);
    if (pinyin.size() > 1)
        record.strJP = pinyin.at(1);
}

std::shared_ptr<ChatContentVo> readChatContent(const QJsonObject &obj, qint64 type)
{
    auto vo = std::make_shared<ChatContentVo>();
    vo->strCId = ReplyValue::text(member(obj, "id"));
    vo->strVestId = ReplyMember::numberText(member(obj, "fromUserId"));
    vo->strVestNodeId = ReplyValue::text(member(obj, "from"));
    vo->strName = ReplyValue::text(member(obj, "fromUserName"));
    vo->strHeadImg = ReplyMember::whole(member(obj, "fromUserPhoto"));
    vo->strChatTime = ReplyValue::text(member(obj, "createDateFmt"));
    vo->strContent = Common::replaceLineBreak(ReplyValue::text(member(obj, "contentText")));
    vo->nChatTime = quint64(ReplyValue::integer(member(obj, "createDate")));
    vo->nChatType = type;
    vo->nContentType = ReplyValue::integer(member(obj, "type"), -1);
    switch (vo->nContentType) {
    case ChatContentTypeImage:
        vo->strImgURL = ReplyMember::whole(member(obj, "filePathUri"));
        vo->strSmallImgURL = ReplyMember::whole(member(obj, "filePathMidUri"));
        break;
    case ChatContentTypeFile:
        vo->strFileURL = ReplyMember::whole(member(obj, "filePathUri"));
        vo->strFileName = ReplyValue::text(member(obj, "fileName"));
        vo->strFileID = ReplyValue::numberText(member(obj, "fileId"));
        vo->lFileSize = quint64(ReplyValue::integer(member(obj, "fileLength")));
        break;
    case ChatContentTypeAudio: {
        vo->strContent = ReplyValue::text(member(obj, "content"));
        const QJsonArray paths = member(obj, "filePath").toArray();
        if (!paths.isEmpty())
            vo->strFileURL = ReplyMember::whole(paths.first());
        vo->strFileName = ReplyValue::text(member(obj, "fileName"));
        vo->bAudioPlaying = false;
        vo->strFileID = ReplyValue::numberText(member(obj, "fileId"));
        break;
    }
    default:
        break;
    }
    return vo;
}

QString lastContentLine(const QJsonObject &obj)
{
    switch (ReplyValue::integer(member(obj, "type"))) {
    case ChatContentTypeAudio:
        return QStringLiteral("[语音]");
    case ChatContentTypeImage:
        return QStringLiteral("图片");
    default:
        return ReplyValue::text(member(obj, "contentText"));
    }
}

bool isCurrentUser(const QString &userID)
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    return user && !user->strUserID.isNull() && user->strUserID == userID;
}

// A session of the list and its unread key.
std::pair<std::shared_ptr<ChatObjectVo>, QString> readSession(const QJsonObject &obj)
{
    auto vo = std::make_shared<ChatObjectVo>();
    QString key;
    vo->nType = ReplyMember::boolean(member(obj, "isGroup")) ? ChatSessionTypeGroup : ChatSessionTypeSingle;
    if (vo->nType != ChatSessionTypeSingle) {
        vo->strGroupID = ReplyValue::numberText(member(obj, "toRefId"));
        vo->strGroupNodeID = ReplyMember::asSent(member(obj, "to"));
        vo->strGroupName = ReplyValue::text(member(obj, "toNickName"));
        vo->strIMGURL = ReplyMember::whole(member(obj, "toProfilePhoto"));
        vo->strVestID = ReplyValue::numberText(member(obj, "fromRefId"));
        vo->strVestNodeID = ReplyMember::asSent(member(obj, "from"));
        vo->strNAME = ReplyValue::text(member(obj, "fromNickName"));
        key = groupChatCountKey(vo->strGroupNodeID);
    } else {
        const QString fromRefID = ReplyValue::numberText(member(obj, "fromRefId"));
        if (isCurrentUser(fromRefID)) {
            // The user sent the last message: the peer is the receiver.
            vo->strVestID = ReplyValue::numberText(member(obj, "toRefId"));
            vo->strVestNodeID = ReplyValue::text(member(obj, "to"));
            vo->strNAME = ReplyValue::text(member(obj, "toNickName"));
            vo->strIMGURL = ReplyMember::whole(member(obj, "toProfilePhoto"));
        } else {
            vo->strVestID = fromRefID;
            vo->strVestNodeID = ReplyValue::text(member(obj, "from"));
            vo->strNAME = ReplyValue::text(member(obj, "fromNickName"));
            vo->strIMGURL = ReplyMember::whole(member(obj, "fromProfilePhoto"));
        }
        key = vestChatCountKey(vo->strVestID);
    }
    vo->strLastChatTime = ReplyValue::text(member(obj, "dateFmt"));
    vo->bReject = ReplyMember::boolean(member(obj, "reject"));
    vo->bTopMsg = ReplyMember::boolean(member(obj, "stick"));
    vo->strLastChatCon = lastContentLine(obj);
    fillPinyin(*vo, vo->nType != ChatSessionTypeSingle ? vo->strGroupName : vo->strNAME);
    return {vo, key};
}

// A member as the group and discussion replies give it.
std::shared_ptr<UserVo> readMember(const QJsonObject &obj)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = ReplyValue::numberText(member(obj, "refId"));
    user->strUserNodeID = ReplyValue::text(member(obj, "_id"));
    user->strUserName = ReplyValue::text(member(obj, "nickName"));
    user->strHeadImageURL = ReplyMember::whole(member(obj, "profilePhoto"));
    return user;
}

} // namespace

ChatContentList getChatListByJSONArray(const QJsonValue &value, qint64 type)
{
    ChatContentList list;
    for (const QJsonValue &item : value.toArray())
        list.append(readChatContent(item.toObject(), type));
    return list;
}

ChatSessionList getChatSessionListByJSONArray(const QJsonValue &value)
{
    ChatSessionList out;
    for (const QJsonValue &item : value.toArray()) {
        auto [session, key] = readSession(item.toObject());
        out.sessions.append(session);
        out.keys.append(key);
    }
    return out;
}

std::shared_ptr<ChatObjectVo> getChatSingleInfoByJSON(const QJsonValue &value, const ChatObjectVo &session)
{
    const QJsonObject obj = value.toObject();
    auto vo = std::make_shared<ChatObjectVo>();
    vo->strVestID = session.strVestID;
    vo->strVestNodeID = ReplyValue::text(member(obj, "_id"));
    vo->nType = ChatSessionTypeSingle;
    vo->strNAME = ReplyValue::text(member(obj, "nickName"));
    vo->strIMGURL = ReplyMember::whole(member(obj, "profilePhoto"));
    vo->bEnablePush = ReplyMember::boolean(member(obj, "enablePush"));
    vo->bTopMsg = ReplyMember::boolean(member(obj, "stick"));
    auto peer = std::make_shared<UserVo>();
    peer->strUserID = vo->strVestID;
    peer->strUserNodeID = vo->strVestNodeID;
    peer->strUserName = vo->strNAME;
    peer->strHeadImageURL = vo->strIMGURL;
    vo->aryMember.append(peer);
    return vo;
}

std::shared_ptr<ChatObjectVo> getChatGroupInfoByJSON(const QJsonValue &value)
{
    const QJsonObject obj = value.toObject();
    auto vo = std::make_shared<ChatObjectVo>();
    vo->strGroupID = ReplyMember::numberText(member(obj, "refId"));
    vo->strGroupNodeID = ReplyValue::text(member(obj, "_id"));
    vo->strGroupName = ReplyValue::text(member(obj, "name"));
    vo->nType = ChatSessionTypeGroup;
    vo->strVestID = ReplyValue::numberText(member(obj, "founderRefId"));
    vo->strVestNodeID = ReplyValue::text(member(obj, "founder"));
    vo->strIMGURL = ReplyMember::whole(member(obj, "profilePhoto"));
    vo->bDiscussion = ReplyMember::boolean(member(obj, "isDiscussion"));
    vo->bUnnaming = ReplyMember::boolean(member(obj, "unnamed"));
    vo->bEnablePush = ReplyMember::boolean(member(obj, "enablePush"));
    vo->bTopMsg = ReplyMember::boolean(member(obj, "stick"));
    for (const QJsonValue &item : member(obj, "members").toArray()) {
        auto user = readMember(item.toObject());
        user->bCanNotCheck = true;
        fillPinyin(*user, user->strUserName);
        user->bGroupFounder = vo->strVestID == user->strUserID;
        if (user->bGroupFounder)
            vo->aryMember.prepend(user);
        else
            vo->aryMember.append(user);
    }
    return vo;
}

std::shared_ptr<GroupVo> getChatDiscussionByJSON(const QJsonValue &value)
{
    const QJsonObject obj = value.toObject();
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = ReplyValue::numberText(member(obj, "refId"));
    vo->strGroupNodeID = ReplyValue::text(member(obj, "_id"));
    vo->strGroupName = ReplyValue::text(member(obj, "name"));
    vo->strGroupImage = ReplyMember::whole(member(obj, "profilePhoto"));
    vo->strCreatorID = ReplyValue::numberText(member(obj, "founderRefId"));
    vo->strCreatorName = ReplyValue::text(member(obj, "founder"));
    QList<std::shared_ptr<UserVo>> members;
    for (const QJsonValue &item : member(obj, "members").toArray())
        members.append(readMember(item.toObject()));
    vo->aryMemberVo = members;
    return vo;
}

GroupList getJoinedChatGroupListByJSON(const QJsonValue &value)
{
    GroupList list;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<GroupVo>();
        vo->strGroupName = ReplyValue::text(member(obj, "name"));
        vo->strGroupNodeID = ReplyValue::text(member(obj, "_id"));
        vo->strGroupImage = ReplyValue::text(member(obj, "profilePhoto"));
        list.append(vo);
    }
    return list;
}

} // namespace kerav::ServerProvider
