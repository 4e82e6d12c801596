/*
 * Builds chat messages, sessions, groups and members out of reply JSON. The public functions walk
 * the arrays and hand each element to a small reader, which wraps it in ReplyFields and fills a
 * new record. They keep no state, but reading a session depends on the current user, who decides
 * which side of a one-to-one chat is the peer. Values of another JSON type read as empty objects
 * or arrays, so malformed input gives sparse records or empty lists.
 */
#include "net/provider/ChatConverter.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/text/ChineseToPinyin.h"
#include "net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace kerav::ServerProvider {

namespace {

// Works on any record with strQP and strJP, so sessions and members share it. A result with fewer
// than two entries leaves the remaining fields as they were instead of indexing past its end.
template <class Record> void fillPinyin(Record &record, const QString &name)
{
    const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(name);
    if (!pinyin.isEmpty())
        record.strQP = pinyin.at(0);
    if (pinyin.size() > 1)
        record.strJP = pinyin.at(1);
}

// Two types meet here: the caller's type goes to nChatType unchanged, while the JSON "type" goes
// to nContentType and chooses which file fields are read.
std::shared_ptr<ChatContentVo> readChatContent(const ReplyFields &in, qint64 type)
{
    auto vo = std::make_shared<ChatContentVo>();
    vo->strCId = in.text("id");
    vo->strVestId = in.idOrNone("fromUserId");
    vo->strVestNodeId = in.text("from");
    vo->strName = in.text("fromUserName");
    vo->strHeadImg = in.whole("fromUserPhoto");
    vo->strChatTime = in.text("createDateFmt");
    vo->strContent = Common::replaceLineBreak(in.text("contentText"));
    // A value that inRange does not give becomes 0; the lower limit of 0 keeps a negative time
    // from turning into a huge one in the unsigned cast.
    vo->nChatTime = quint64(in.inRange("createDate", 0, std::numeric_limits<qint64>::max()).value_or(0));
    vo->nChatType = type;
    // The fallback is -1 rather than 0, so a message without a type cannot pass for one of type 0.
    vo->nContentType = in.integer("type", -1);
    // The same key "filePathUri" lands in strImgURL for an image and in strFileURL for a file.
    // Other types keep just the common fields read above.
    switch (vo->nContentType) {
    case ChatContentTypeImage:
        vo->strImgURL = in.whole("filePathUri");
        vo->strSmallImgURL = in.whole("filePathMidUri");
        break;
    case ChatContentTypeFile:
        vo->strFileURL = in.whole("filePathUri");
        vo->strFileName = in.text("fileName");
        vo->strFileID = in.id("fileId");
        vo->lFileSize = quint64(in.byteSize("fileLength"));
        break;
    case ChatContentTypeAudio: {
        // Replaces the "contentText" value set above with "content", this time without the line
        // break replacement.
        vo->strContent = in.text("content");
        // For audio the address comes from an array, of which the first entry is used; an empty
        // array, or a value that is not one, leaves strFileURL unset.
        const QJsonArray paths = in.value("filePath").toArray();
        if (!paths.isEmpty())
            vo->strFileURL = ReplyFields::whole(paths.first());
        vo->strFileName = in.text("fileName");
        vo->bAudioPlaying = false;
        vo->strFileID = in.id("fileId");
        break;
    }
    default:
        break;
    }
    return vo;
}

// The preview line of a session. Audio and images get a fixed label whatever text they carry;
// every other type, files included, shows its "contentText".
QString lastContentLine(const ReplyFields &in)
{
    switch (in.integer("type")) {
    case ChatContentTypeAudio:
        return QStringLiteral("[语音]");
    case ChatContentTypeImage:
        return QStringLiteral("图片");
    default:
        return in.text("contentText");
    }
}

bool isCurrentUser(const QString &userID)
{
    // The null check matters because QString compares a null string equal to an empty one: without
    // it, a user with no ID would match a session whose sender ID is empty.
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    return user && !user->strUserID.isNull() && user->strUserID == userID;
}

// A session of the list and its unread key.
std::pair<std::shared_ptr<ChatObjectVo>, QString> readSession(const ReplyFields &in)
{
    auto vo = std::make_shared<ChatObjectVo>();
    QString key;
    vo->nType = in.flag("isGroup") ? ChatSessionTypeGroup : ChatSessionTypeSingle;
    // For a group the sender fields are taken as they are, with no look at the current user. Its
    // unread key comes from the node ID, whereas a single chat's comes from the peer's ID.
    if (vo->nType != ChatSessionTypeSingle) {
        vo->strGroupID = in.id("toRefId");
        vo->strGroupNodeID = in.textAsSent("to");
        vo->strGroupName = in.text("toNickName");
        vo->strIMGURL = in.whole("toProfilePhoto");
        vo->strVestID = in.id("fromRefId");
        vo->strVestNodeID = in.textAsSent("from");
        vo->strNAME = in.text("fromNickName");
        key = groupChatCountKey(vo->strGroupNodeID);
    } else {
        const QString fromRefID = in.id("fromRefId");
        if (isCurrentUser(fromRefID)) {
            // The user sent the last message: the peer is the receiver.
            vo->strVestID = in.id("toRefId");
            vo->strVestNodeID = in.text("to");
            vo->strNAME = in.text("toNickName");
            vo->strIMGURL = in.whole("toProfilePhoto");
        } else {
            vo->strVestID = fromRefID;
            vo->strVestNodeID = in.text("from");
            vo->strNAME = in.text("fromNickName");
            vo->strIMGURL = in.whole("fromProfilePhoto");
        }
        // Built after the peer is chosen, so both directions share one key: for user 7, a last
        // message from 7 to 9 and one from 9 to 7 both give the key of 9.
        key = vestChatCountKey(vo->strVestID);
    }
    vo->strLastChatTime = in.text("dateFmt");
    vo->bReject = in.flag("reject");
    vo->bTopMsg = in.flag("stick");
    vo->strLastChatCon = lastContentLine(in);
    // Has to come after the branches above, which set the name it converts: the group's name for a
    // group, the peer's for a single chat.
    fillPinyin(*vo, vo->nType != ChatSessionTypeSingle ? vo->strGroupName : vo->strNAME);
    return {vo, key};
}

// A member as the group and discussion replies give it.
std::shared_ptr<UserVo> readMember(const ReplyFields &in)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = in.id("refId");
    user->strUserNodeID = in.text("_id");
    user->strUserName = in.text("nickName");
    user->strHeadImageURL = in.whole("profilePhoto");
    return user;
}

} // namespace

ChatContentList getChatListByJSONArray(const QJsonValue &value, qint64 type)
{
    ChatContentList list;
    for (const QJsonValue &item : value.toArray())
        list.append(readChatContent(ReplyFields(item.toObject()), type));
    return list;
}

// Returns two parallel lists: keys[i] is the unread key of sessions[i]. Anything that skips, sorts
// or removes an entry must do so in both.
ChatSessionList getChatSessionListByJSONArray(const QJsonValue &value)
{
    ChatSessionList out;
    for (const QJsonValue &item : value.toArray()) {
        auto [session, key] = readSession(ReplyFields(item.toObject()));
        out.sessions.append(session);
        out.keys.append(key);
    }
    return out;
}

// The peer's ID is taken from the given session, not from the reply; the other fields come from
// the reply. The session passed in is left unchanged and a new record is returned.
std::shared_ptr<ChatObjectVo> getChatSingleInfoByJSON(const QJsonValue &value, const ChatObjectVo &session)
{
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<ChatObjectVo>();
    vo->strVestID = session.strVestID;
    vo->strVestNodeID = in.text("_id");
    vo->nType = ChatSessionTypeSingle;
    vo->strNAME = in.text("nickName");
    vo->strIMGURL = in.whole("profilePhoto");
    vo->bEnablePush = in.flag("enablePush");
    vo->bTopMsg = in.flag("stick");
    // The peer is also entered as the sole member, so aryMember is filled for a single chat as it
    // is for a group.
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
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<ChatObjectVo>();
    vo->strGroupID = in.idOrNone("refId");
    vo->strGroupNodeID = in.text("_id");
    vo->strGroupName = in.text("name");
    vo->nType = ChatSessionTypeGroup;
    vo->strVestID = in.id("founderRefId");
    vo->strVestNodeID = in.text("founder");
    vo->strIMGURL = in.whole("profilePhoto");
    vo->bDiscussion = in.flag("isDiscussion");
    vo->bUnnaming = in.flag("unnamed");
    vo->bEnablePush = in.flag("enablePush");
    vo->bTopMsg = in.flag("stick");
    // The founder's ID must be read before this loop, since each member is compared with it.
    for (const QJsonValue &item : in.value("members").toArray()) {
        auto user = readMember(ReplyFields(item.toObject()));
        user->bCanNotCheck = true;
        fillPinyin(*user, user->strUserName);
        user->bGroupFounder = vo->strVestID == user->strUserID;
        // Puts the founder first and keeps the others in reply order: members A, F, B with founder
        // F come out as F, A, B.
        if (user->bGroupFounder)
            vo->aryMember.prepend(user);
        else
            vo->aryMember.append(user);
    }
    return vo;
}

// Unlike getChatGroupInfoByJSON, this keeps the members in reply order, marks no founder among
// them and fills no pinyin.
std::shared_ptr<GroupVo> getChatDiscussionByJSON(const QJsonValue &value)
{
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = in.id("refId");
    vo->strGroupNodeID = in.text("_id");
    vo->strGroupName = in.text("name");
    vo->strGroupImage = in.whole("profilePhoto");
    vo->strCreatorID = in.id("founderRefId");
    vo->strCreatorName = in.text("founder");
    QList<std::shared_ptr<UserVo>> members;
    for (const QJsonValue &item : in.value("members").toArray())
        members.append(readMember(ReplyFields(item.toObject())));
    vo->aryMemberVo = members;
    return vo;
}

// Sets just the name, node ID and image of each group; strGroupID and the members are not filled,
// so an entry has to be identified by its node ID.
GroupList getJoinedChatGroupListByJSON(const QJsonValue &value)
{
    GroupList list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<GroupVo>();
        vo->strGroupName = in.text("name");
        vo->strGroupNodeID = in.text("_id");
        vo->strGroupImage = in.text("profilePhoto");
        list.append(vo);
    }
    return list;
}

} // namespace kerav::ServerProvider
