/*
 * Sends the chat server's requests and turns the replies into chat objects. The public functions
 * build a path or a body, wrap the caller's block with reading or writing, and go out through
 * getFromChatServer or postToChatServer. A ReplyFill then puts the converted reply into info.data
 * and, for the session list and the history pages, a second value into info.data2. One-to-one
 * sessions are identified by the strVest fields and all others by the strGroup fields. A message
 * with an attachment first goes through an upload, and sendChat posts it from the upload's
 * callback.
 */
#include "net/provider/ServerProviderChat.h"

#include "core/CommonFile.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UploadFileVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/provider/ChatConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

const QString kPost = QStringLiteral("POST");
const QString kGet = QStringLiteral("GET");

// Without a current user this gives an empty string, so the bodies that carry "orgId" keep the key
// either way.
QString currentCompanyID()
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    return user ? Common::checkStrValue(user->strCompanyID) : QStringLiteral("");
}

// Leaves the key out when the field was never set.
void insertIfSet(QJsonObject &body, const QString &key, const QString &value)
{
    // Tests isNull, not isEmpty: a default-constructed QString drops the key, while a set but
    // empty "" is still sent.
    if (!value.isNull())
        body.insert(key, value);
}

// Every type other than ChatSessionTypeSingle counts as a group, so a newly added session type
// would be sent with the group keys unless this test changes.
bool isSingle(const ChatObjectVo &session)
{
    return session.nType == ChatSessionTypeSingle;
}

// Clearing, muting and pinning all start from these keys, so a change here alters how the three of
// them name a chat.
QJsonObject sessionKeys(const ChatObjectVo &session)
{
    QJsonObject body;
    if (isSingle(session)) {
        body.insert(QStringLiteral("type"), QStringLiteral("U"));
        insertIfSet(body, QStringLiteral("refId"), session.strVestID);
        insertIfSet(body, QStringLiteral("id"), session.strVestNodeID);
    } else {
        body.insert(QStringLiteral("type"), QStringLiteral("G"));
        body.insert(QStringLiteral("orgId"), currentCompanyID());
        insertIfSet(body, QStringLiteral("refId"), session.strGroupID);
        insertIfSet(body, QStringLiteral("id"), session.strGroupNodeID);
    }
    return body;
}

// One CallKind K types both the URL and the call, so the compiler keeps a read URL together with a
// reading call and a write URL with a writing one.
template <CallKind K>
void postToChatServer(const EndpointURL<K> &url, const QJsonValue &body, const StatedCallOf<K> &result,
                      ReplyFill fill = {})
{
    requestToChatServer(url, kPost, body, result, std::move(fill));
}

template <CallKind K>
void getFromChatServer(const EndpointURL<K> &url, const StatedCallOf<K> &result, ReplyFill fill = {})
{
    // The null value stands in the body's place, as a GET has no fields to send.
    requestToChatServer(url, kGet, QJsonValue(), result, std::move(fill));
}

// Reads one message by way of the list converter: the reply object is wrapped in an array of one,
// and the first converted entry becomes info.data.
void getChatContent(const ReadURL &url, qint64 type, const ReadingCall &result)
{
    getFromChatServer(url, result, [type](ServerReturnInfo &info, const QJsonValue &reply) {
        // Without this test a null reply would be wrapped too and reach the converter as an array
        // holding null. Returning here leaves info.data unset.
        if (!reply.isObject())
            return;
        const ChatContentList list = getChatListByJSONArray(QJsonArray{reply}, type);
        // The converter may give back no entry, and first() must not be called on an empty list.
        if (!list.isEmpty())
            info.data = QVariant::fromValue(list.first());
    });
}

// Captures the page number because the meaning of data2 depends on which page was asked for, and
// the fill is handed only the reply.
ReplyFill historyFill(qint64 type, qint64 pageNum)
{
    return [type, pageNum](ServerReturnInfo &info, const QJsonValue &reply) {
        const ChatContentList list = getChatListByJSONArray(reply, type);
        info.data = QVariant::fromValue(list);
        // Page 1 fixes the time that later pages count back from.
        const quint64 startTime = pageNum == 1 && !list.isEmpty() ? list.last()->nChatTime : 0;
        // If the last entry of page 1 has nChatTime 5000, data2 is 5000; page 2 gives 0. The
        // caller therefore has to keep the value from page 1 and not overwrite it with a later
        // page's 0. The empty-list test also guards the call to last().
        info.data2 = QVariant::fromValue(startTime);
    };
}

void insertHistoryPage(QJsonObject &body, qint64 startDateTime, qint64 pageNum)
{
    // Page 1 sends only "pageNum" 1 and ignores startDateTime, whatever it holds. Page 2 with a
    // start time of 5000 sends "startDate" 5000 and "pageNum" 2.
    if (pageNum != 1)
        body.insert(QStringLiteral("startDate"), startDateTime);
    body.insert(QStringLiteral("pageNum"), pageNum);
}

// The send step, with the uploaded file when the message carries one.
void sendChat(const WriteURL &url, const std::shared_ptr<SendChatVo> &message, bool single,
              const std::shared_ptr<UploadFileVo> &file, const WritingCall &result)
{
    QJsonObject body;
    QString fileID;
    if (file) {
        const QString fileName = Common::getFileNameFromPath(message->strFilePath);
        // A picture sends its three addresses as an array in the fixed order full, middle,
        // minimum, and no "fileId". Other attachments send one address as plain text, together
        // with the id.
        if (message->nContentType == ChatContentTypeImage) {
            body.insert(QStringLiteral("filePath"),
                        QJsonArray{file->strURL, file->strMidURL, file->strMinURL});
            body.insert(QStringLiteral("fileName"), fileName);
        } else {
            body.insert(QStringLiteral("filePath"), file->strURL);
            body.insert(QStringLiteral("fileName"), fileName);
            body.insert(QStringLiteral("fileId"), file->strID);
            // Set for non-picture attachments only. It stays null for pictures and plain messages,
            // and the reply handler below relies on that.
            fileID = file->strID;
        }
    }
    // Writes to the message object itself, which is shared with the caller, so the caller sees a
    // null text become an empty one.
    if (message->strStreamContent.isEmpty())
        message->strStreamContent = QStringLiteral("");
    // The flag decides, not the message: if the message has both user and team ids filled in, only
    // the pair for the chosen kind is sent.
    if (single) {
        insertIfSet(body, QStringLiteral("toUserId"), message->strOtherVestID);
        insertIfSet(body, QStringLiteral("to"), message->strOtherVestNodeID);
    } else {
        insertIfSet(body, QStringLiteral("toTeamId"), message->strTeamID);
        insertIfSet(body, QStringLiteral("to"), message->strTeamNodeID);
    }
    body.insert(QStringLiteral("type"), QString::number(message->nContentType));
    body.insert(QStringLiteral("content"), message->strStreamContent);
    // The server's reply is not read. The id comes from the earlier upload and is captured by
    // value, since this runs after sendChat has returned.
    postToChatServer(url, body, result, [fileID](ServerReturnInfo &info, const QJsonValue &) {
        if (!fileID.isNull())
            info.data = fileID;
    });
}

void sendChatMessage(const WriteURL &url, const std::shared_ptr<SendChatVo> &message, bool single,
                     const WritingCall &result)
{
    // Checked before anything goes out, so a cancelled call starts neither an upload nor a send
    // and leaves the message unchanged.
    if (result.isCancelled())
        return;
    // These content types have their strFilePath uploaded first. A new type that carries a file
    // has to be added here, or its message would be posted without the file.
    const bool hasFile = message->nContentType == ChatContentTypeImage ||
                         message->nContentType == ChatContentTypeFile ||
                         message->nContentType == ChatContentTypeAudio;
    if (!hasFile) {
        sendChat(url, message, single, nullptr, result);
        return;
    }
    // The callback holds its own copies of the URL, the shared message pointer and the call, so
    // they last until the upload answers. The message's fields are read only then, so changes made
    // to the shared object in the meantime are sent too.
    newRequest(ServerURL::getFormUploadFileURL(), result)
        ->uploadBatchFileToServer(
            {message->strFilePath},
            [url, message, single, result](const QList<std::shared_ptr<UploadFileVo>> &files,
                                           const OptionalNetworkError &error) {
                // Ends the chain with the upload's error; no message is posted.
                if (error) {
                    answer(result, QJsonValue(), error);
                    return;
                }
                sendChat(url, message, single, files.value(0), result);
            });
}

} // namespace

void getHistoryChatSessionList(ServerResultBlock result)
{
    getFromChatServer(ServerURL::getHistoryChatSessionURL(), reading(result),
                      [](ServerReturnInfo &info, const QJsonValue &reply) {
                          // One conversion yields both lists. They are matched by index, so a
                          // caller that sorts or filters the sessions has to treat the keys in the
                          // same way.
                          const ChatSessionList list = getChatSessionListByJSONArray(reply);
                          info.data = QVariant::fromValue(list.sessions);
                          info.data2 = list.keys;
                      });
}

void getChatContentByCId(const QString &messageID, ServerResultBlock result)
{
    // The endpoint already separates one-to-one from group messages; the session type given here
    // goes to the converter and not to the server.
    getChatContent(ServerURL::appendPath(ServerURL::getSingleChatConByCIdURL(), messageID),
                   ChatSessionTypeSingle, reading(result));
}

void getGroupChatContentByCId(const QString &messageID, ServerResultBlock result)
{
    getChatContent(ServerURL::appendPath(ServerURL::getGroupChatConByCIdURL(), messageID),
                   ChatSessionTypeGroup, reading(result));
}

void getSingleHistoryChatList(const QString &peerUserID, qint64 startDateTime, qint64 pageNum,
                              ServerResultBlock result)
{
    QJsonObject body{{QStringLiteral("refId"), peerUserID}};
    insertHistoryPage(body, startDateTime, pageNum);
    postToChatServer(ServerURL::getHistoryChatUserURL(), body, reading(result),
                     historyFill(ChatSessionTypeSingle, pageNum));
}

void getGroupHistoryChatList(const ChatObjectVo &session, qint64 startDateTime, qint64 pageNum,
                             ServerResultBlock result)
{
    QJsonObject body;
    insertIfSet(body, QStringLiteral("refId"), session.strGroupID);
    insertIfSet(body, QStringLiteral("id"), session.strGroupNodeID);
    insertHistoryPage(body, startDateTime, pageNum);
    body.insert(QStringLiteral("orgId"), currentCompanyID());
    postToChatServer(ServerURL::getGroupHistoryChatURL(), body, reading(result),
                     historyFill(ChatSessionTypeGroup, pageNum));
}

void createOrUpdateChatDiscussion(const QList<std::shared_ptr<ChatObjectVo>> &members,
                                  const std::shared_ptr<ChatObjectVo> &chat, WriteBlock result)
{
    QJsonArray list;
    for (const auto &m : members) {
        // Users and groups may be mixed in one call, each entry naming its own type: a user and a
        // group give a "U" entry followed by a "G" entry, and only the latter has "orgId". Unlike
        // in sessionKeys, "refId" is inserted without a test for null.
        if (isSingle(*m)) {
            list.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("U")},
                                    {QStringLiteral("refId"), Common::checkStrValue(m->strVestID)}});
        } else {
            list.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("G")},
                                    {QStringLiteral("refId"), Common::checkStrValue(m->strGroupID)},
                                    {QStringLiteral("orgId"), currentCompanyID()}});
        }
    }
    // A null chat is allowed and means a new discussion; the tests below check the pointer before
    // reading its fields.
    QJsonObject body{{QStringLiteral("members"), list}};
    // Only an existing discussion grows; any other chat starts a new one.
    if (chat && !chat->strGroupNodeID.isEmpty() && chat->bDiscussion)
        body.insert(QStringLiteral("id"), chat->strGroupNodeID);
    postToChatServer(ServerURL::getCreateOrUpdateChatDiscussionURL(), body, writing(result),
                     [](ServerReturnInfo &info, const QJsonValue &reply) {
                         info.data = QVariant::fromValue(getChatDiscussionByJSON(reply));
                     });
}

void getChatSingleInfo(const ChatObjectVo &session, ServerResultBlock result)
{
    QJsonObject body;
    insertIfSet(body, QStringLiteral("refId"), session.strVestID);
    insertIfSet(body, QStringLiteral("id"), session.strVestNodeID);
    // The session is a reference that may be gone when the reply arrives, so the fill keeps a copy
    // alive for the converter, which needs it beside the reply.
    const auto given = std::make_shared<ChatObjectVo>(session);
    postToChatServer(ServerURL::getChatSingleInfoURL(), body, reading(result),
                     [given](ServerReturnInfo &info, const QJsonValue &reply) {
                         info.data = QVariant::fromValue(getChatSingleInfoByJSON(reply, *given));
                     });
}

void getChatGroupInfo(const ChatObjectVo &session, ServerResultBlock result)
{
    QJsonObject body;
    insertIfSet(body, QStringLiteral("refId"), session.strGroupID);
    insertIfSet(body, QStringLiteral("id"), session.strGroupNodeID);
    body.insert(QStringLiteral("orgId"), currentCompanyID());
    postToChatServer(ServerURL::getChatGroupInfoURL(), body, reading(result),
                     [](ServerReturnInfo &info, const QJsonValue &reply) {
                         // The group converter works from the reply alone, so no copy of the
                         // session is kept here.
                         info.data = QVariant::fromValue(getChatGroupInfoByJSON(reply));
                     });
}

void clearChatHistory(const ChatObjectVo &session, WriteBlock result)
{
    postToChatServer(ServerURL::getClearChatRecordURL(), sessionKeys(session), writing(result));
}

void setPushSwitch(const ChatObjectVo &session, WriteBlock result)
{
    QJsonObject body = sessionKeys(session);
    // Taken over without inversion, because the server's list holds the muted chats: bEnablePush
    // true sends "add", false sends "remove".
    const bool muteNow = session.bEnablePush;
    body.insert(QStringLiteral("set"), muteNow ? QStringLiteral("add") : QStringLiteral("remove"));
    postToChatServer(ServerURL::getSetPushSwitchURL(), body, writing(result));
}

void setTopChat(const ChatObjectVo &session, WriteBlock result)
{
    QJsonObject body = sessionKeys(session);
    // Inverted, unlike the push switch, because this list holds the pinned chats: bTopMsg false
    // sends "add", true sends "remove".
    const bool pinNow = !session.bTopMsg;
    body.insert(QStringLiteral("set"), pinNow ? QStringLiteral("add") : QStringLiteral("remove"));
    postToChatServer(ServerURL::getSetTopChatURL(), body, writing(result));
}

void deleteChatGroupMember(const QString &memberUserID, const QString &groupNodeID, WriteBlock result)
{
    const QJsonObject body{{QStringLiteral("refId"), memberUserID}, {QStringLiteral("id"), groupNodeID}};
    postToChatServer(ServerURL::getDeleteChatGroupMemberURL(), body, writing(result));
}

void selfExitChatGroup(const QString &groupNodeID, WriteBlock result)
{
    // Sends the group's id alone; deleteChatGroupMember is the call that also names a member.
    postToChatServer(ServerURL::getSelfExitChatGroupURL(), QJsonObject{{QStringLiteral("id"), groupNodeID}},
                     writing(result));
}

void getJoinedChatGroupList(ServerResultBlock result)
{
    getFromChatServer(ServerURL::getJoinedGroupChatListURL(), reading(result),
                      [](ServerReturnInfo &info, const QJsonValue &reply) {
                          info.data = QVariant::fromValue(getJoinedChatGroupListByJSON(reply));
                      });
}

void deleteChatSingleSession(const ChatObjectVo &session, WriteBlock result)
{
    // One test picks both the id and the flag, so the two cannot disagree: a group with node id
    // "g1" sends "id" "g1" and "isGroup" true.
    const bool single = isSingle(session);
    const QJsonObject body{
        {QStringLiteral("id"),
         Common::checkStrValue(single ? session.strVestNodeID : session.strGroupNodeID)},
        {QStringLiteral("isGroup"), !single},
    };
    postToChatServer(ServerURL::getDeleteChatSessionByIDURL(), body, writing(result));
}

void renameChatDiscussion(const ChatObjectVo &session, const QString &newName, WriteBlock result)
{
    // The id is read from strGroupNodeID whatever nType says, so the session passed in has to be
    // one that carries a group node id.
    const QJsonObject body{{QStringLiteral("id"), Common::checkStrValue(session.strGroupNodeID)},
                           {QStringLiteral("name"), newName}};
    postToChatServer(ServerURL::getRenameChatDiscussionURL(), body, writing(result));
}

void sendSingleChat(const std::shared_ptr<SendChatVo> &message, WriteBlock result)
{
    // The URL and the flag must agree: true makes sendChat address the message with "toUserId",
    // which belongs to the one-to-one endpoint.
    sendChatMessage(ServerURL::getSendSingleChatURL(), message, true, writing(result));
}

void sendGroupChat(const std::shared_ptr<SendChatVo> &message, WriteBlock result)
{
    sendChatMessage(ServerURL::getSendGroupChatURL(), message, false, writing(result));
}

} // namespace kerav::ServerProvider
