#pragma once

#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <memory>

namespace kerav::ServerProvider {

using ChatContentList = QList<std::shared_ptr<ChatContentVo>>;
using ChatObjectList = QList<std::shared_ptr<ChatObjectVo>>;
using GroupList = QList<std::shared_ptr<GroupVo>>;

// The chat server's replies read into chat records. Addresses of pictures,
// voices and files become whole under the REST base.

// The messages of a JSON array, in order, with nChatType set to type
// (a ChatSessionType). Anything but an array gives an empty list.
ChatContentList getChatListByJSONArray(const QJsonValue &value, qint64 type);

// The sessions of the session list and, in the same order, each one's unread
// key: "vest_<peer's user id>" or "group_<group's node id>". A one-to-one
// session shows the peer: the "to" side when the current user sent the last
// message, else the "from" side.
struct ChatSessionList
{
    ChatObjectList sessions;
    QStringList keys;
};
ChatSessionList getChatSessionListByJSONArray(const QJsonValue &value);

// The settings of a one-to-one chat; the peer's user id comes from session.
std::shared_ptr<ChatObjectVo> getChatSingleInfoByJSON(const QJsonValue &value, const ChatObjectVo &session);
// The settings of a group chat with its members, the founder first; every
// member is locked for the pickers.
std::shared_ptr<ChatObjectVo> getChatGroupInfoByJSON(const QJsonValue &value);
// The discussion that was created or extended.
std::shared_ptr<GroupVo> getChatDiscussionByJSON(const QJsonValue &value);
// The group chats the user has joined; anything but an array gives none.
GroupList getJoinedChatGroupListByJSON(const QJsonValue &value);

} // namespace kerav::ServerProvider
