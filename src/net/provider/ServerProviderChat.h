#pragma once

#include "core/model/ChatObjectVo.h"
#include "core/model/SendChatVo.h"
#include "net/ServerReturnInfo.h"

#include <QList>
#include <QString>

#include <memory>

// The chat server's calls. Every URL ends with the chat session suffix
// ";nsid=<id>", after any query. A session argument is read as shown on the
// screen; one-to-one sessions (nType 1) send "type" "U", "refId" (strVestID)
// and "id" (strVestNodeID), any other "type" "G", "orgId" (the user's company),
// "refId" (strGroupID) and "id" (strGroupNodeID), each id only when set.
namespace kerav::ServerProvider {

// GET "api/historySession". data: QList<std::shared_ptr<ChatObjectVo>>;
// data2: QStringList of their unread keys, in the same order.
void getHistoryChatSessionList(ServerResultBlock result);

// GET "api/smessage/<id>" and "api/gmessage/<id>": one message's full text.
// data: std::shared_ptr<ChatContentVo>, or nothing when none was read.
void getChatContentByCId(const QString &messageID, ServerResultBlock result);
void getGroupChatContentByCId(const QString &messageID, ServerResultBlock result);

// History pages, backwards from a fixed time: page 1 is asked without a
// start time; later pages with the time that page 1 answered. data:
// QList<std::shared_ptr<ChatContentVo>>; data2: for page 1 the server time of
// its last message (0 when empty), for later pages 0.
void getSingleHistoryChatList(const QString &peerUserID, qint64 startDateTime, qint64 pageNum,
                              ServerResultBlock result);
void getGroupHistoryChatList(const ChatObjectVo &session, qint64 startDateTime, qint64 pageNum,
                             ServerResultBlock result);

// POST "api/invite": a new discussion from the members (users and groups),
// or members added to chat when it is a discussion. data: std::shared_ptr<GroupVo>.
void createOrUpdateChatDiscussion(const QList<std::shared_ptr<ChatObjectVo>> &members,
                                  const std::shared_ptr<ChatObjectVo> &chat, WriteBlock result);

// data: std::shared_ptr<ChatObjectVo> with the chat's settings (and members).
void getChatSingleInfo(const ChatObjectVo &session, ServerResultBlock result);
void getChatGroupInfo(const ChatObjectVo &session, ServerResultBlock result);

void clearChatHistory(const ChatObjectVo &session, WriteBlock result);
// The switches send the state shown; the screen flips it on success. The
// server keeps a black list of muted chats: notices on (bEnablePush) adds the
// chat to it, which turns them off; off removes it.
void setPushSwitch(const ChatObjectVo &session, WriteBlock result);
// Not pinned (bTopMsg false) pins; pinned unpins.
void setTopChat(const ChatObjectVo &session, WriteBlock result);

void deleteChatGroupMember(const QString &memberUserID, const QString &groupNodeID, WriteBlock result);
void selfExitChatGroup(const QString &groupNodeID, WriteBlock result);
// GET "api/findMyGroup?name=". data: QList<std::shared_ptr<GroupVo>>.
void getJoinedChatGroupList(ServerResultBlock result);
void deleteChatSingleSession(const ChatObjectVo &session, WriteBlock result);
void renameChatDiscussion(const ChatObjectVo &session, const QString &newName, WriteBlock result);

// A picture, file or voice clip is uploaded first; a failed upload answers
// with its error and sends nothing. An empty strStreamContent becomes "".
// data: the uploaded file's id for files and voice clips, else nothing.
void sendSingleChat(const std::shared_ptr<SendChatVo> &message, WriteBlock result);
void sendGroupChat(const std::shared_ptr<SendChatVo> &message, WriteBlock result);

} // namespace kerav::ServerProvider
