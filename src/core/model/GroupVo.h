#pragma once

#include "core/model/UserVo.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

// A group for the current user.
enum GroupType {
    GroupTypeMine = 1,   // the logged-in user created it
    GroupTypeMember = 2, // the logged-in user is a member
    GroupTypeOther = 3,
};

// A work group of the company, or a group chat or discussion of the chat
// server. A new record has null texts, no member list, numbers 0 and flags
// false.
class GroupVo
{
public:
    // Business id and node id on the chat server.
    QString strGroupID;
    QString strGroupNodeID;
    QString strGroupName;
    QString strGroupDesc;
    // Picture path or address.
    QString strGroupImage;
    // The server's "isOpen" and "isWrite" (1 lets a non-member address it);
    // -1 when the server gave none.
    qint32 nAllowJoin = 0;
    qint32 nAllowSee = 0;
    // Full pinyin and initials of the name, upper case.
    QString strQP;
    QString strJP;
    QString strCreatorID;
    QString strCreatorName;
    // 1 when the logged-in user is a member.
    qint32 nIsGroupMember = 0;
    // The members; unset on a new record. Creating or editing a group sends
    // a member list only when this is set, even to an empty list.
    std::optional<QList<std::shared_ptr<UserVo>>> aryMemberVo;
    // Number of posts and of members, as decimal text.
    QString strArticleNum;
    QString strMemberNum;
    // A GroupType code.
    qint32 nGroupType = 0;
    // The member list as JSON text.
    QString strMemListJSON;
    // The group row shows all members.
    bool bIsExpanded = false;
    // Chosen in the receiver picker; locked there.
    bool bChecked = false;
    bool bCanNotCheck = false;
    bool bSearched = false;
    bool bDiscussion = false;
};

} // namespace kerav
