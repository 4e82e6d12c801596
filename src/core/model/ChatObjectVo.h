#pragma once

#include "core/model/UserVo.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The kind of a chat. Every test compares with ChatSessionTypeSingle: any
// other value (also 0, never set) is a group.
enum ChatSessionType {
    ChatSessionTypeSingle = 1,
    ChatSessionTypeGroup = 2, // a team's chat or a discussion
};

// Keys of the unread counts: a one-to-one chat by the peer's user id, a group
// chat by the group's chat node id. Chat pushes carry the same ids.
inline QString vestChatCountKey(const QString &userID)
{
    return QStringLiteral("vest_") + userID;
}
inline QString groupChatCountKey(const QString &groupNodeID)
{
    return QStringLiteral("group_") + groupNodeID;
}

// One chat session: a one-to-one chat or a group chat. Each party has two
// ids, the business id of the REST server and the node id of the chat server.
// A new record has null texts, an empty member list, numbers 0, flags false.
class ChatObjectVo
{
public:
    QString strID;
    // The group's business id and chat node id ("group_<node id>" keys its
    // unread count) and name.
    QString strGroupID;
    QString strGroupNodeID;
    QString strGroupName;
    // One-to-one: the peer. In a group session of the list: the last sender;
    // in the group's settings: the founder.
    QString strVestID;
    QString strVestNodeID;
    QString strNAME;
    QString strDESC;
    // Absolute avatar address of the peer or the group.
    QString strIMGURL;
    // Pinyin initials and full pinyin of the displayed name.
    QString strJP;
    QString strQP;
    // The last message as one line ("图片", "[语音]" or its text) and its time.
    QString strLastChatCon;
    QString strLastChatTime;
    // A ChatSessionType.
    qint32 nType = 0;
    QString strCompanyID;
    qint32 nUserStatus = 0;
    QString strQQ;
    QString strPhoneNum;
    qint32 nGender = 0;
    QString strPosition;
    QString strEmail;
    QString strAddress;
    QImage imgGroupHead;
    // The members, the founder first; the peer alone in a one-to-one chat.
    QList<std::shared_ptr<UserVo>> aryMember;
    bool bDiscussion = false;
    // The discussion has no name of its own yet.
    bool bUnnaming = false;
    // The user is no longer a member.
    bool bReject = false;
    qint32 nRecordStatus = 0;
    // Pinned to the top of the list.
    bool bTopMsg = false;
    // New-message notices are on.
    bool bEnablePush = false;
};

} // namespace kerav
