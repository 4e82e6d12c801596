/*
 * Keeps the full member list apart from the listed one, which is either all members or the last
 * search results. Each change of the listed members ends in listedChanged. Added users cause a
 * fresh read from the server, whose answer also updates the chat shared with the details, and
 * leave() then posts the notice.
 */
#include "chat/group/MemberListModel.h"

#include "chat/ChatNotices.h"
#include "chat/ChatSearch.h"
#include "chat/group/ChatInfoModel.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"

namespace kerav {

MemberListModel::MemberListModel(QObject *parent) : ServerModel(parent)
{}

MemberListModel::~MemberListModel() = default;

MemberListModel::Users MemberListModel::filterMembers(const Users &all, const QString &text)
{
    return ChatSearch::rank<UserVo>(all, text, [&text](const UserVo &user) {
        return user.strUserName.contains(text, Qt::CaseInsensitive);
    });
}

void MemberListModel::setMembers(const Users &members)
{
    m_members = members;
    m_listed = members;
    emit listedChanged();
}

void MemberListModel::setSearchText(const QString &text)
{
    m_text = text;
    m_searching = true;
    search();
    m_listed = m_found;
    emit listedChanged();
}

void MemberListModel::search()
{
    // Returning early leaves m_found alone, which is how an emptied field keeps the last results.
    if (m_text.isEmpty() || m_members.isEmpty())
        return;
    m_found = filterMembers(m_members, m_text);
}

void MemberListModel::endSearch()
{
    m_searching = false;
    m_text.clear();
    m_listed = m_members;
    emit listedChanged();
}

void MemberListModel::membersAdded(const Users &users, const std::shared_ptr<GroupVo> &group)
{
    if (users.isEmpty() || !group)
        return;
    // Set before the server is asked, so leave() posts its notice even if the read fails.
    m_refreshState = 1;
    // The picker hands back only the users it showed; the server knows
    // every member, the new ones included.
    if (!m_chat)
        return;
    ServerProvider::getChatGroupInfo(
        *m_chat, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (const auto chat = recordOf<ChatObjectVo>(info->data))
                showMembers(chat->aryMember);
        }));
}

void MemberListModel::showMembers(const Users &members)
{
    m_members = members;
    // The details' grid keeps its add and remove items after the members.
    Users shared = members;
    // With 5 members from the server and 2 pseudo members in the chat, the shared list becomes 7
    // long while m_members stays at 5.
    for (const auto &user : std::as_const(m_chat->aryMember))
        if (ChatInfoModel::isPseudoMember(*user))
            shared.append(user);
    m_chat->aryMember = shared;
    if (m_searching) {
        // The kept text is searched again, so a new member that matches appears without further
        // typing.
        search();
        m_listed = m_found;
    } else {
        m_listed = m_members;
    }
    emit listedChanged();
}

void MemberListModel::leave()
{
    if (m_refreshState > 0)
        NotificationCenter::defaultCenter().postNotification(
            ChatNotices::kRefreshChatInfo,
            QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kUpdateNameSuccess}});
}

} // namespace kerav
