/*
 * Holds the chat behind a details screen: its rows and member grid, the requests that change it
 * and the record of what changed. refreshData replaces the chat with the server's answer and adds
 * pseudo members to its list for the grid's add and remove items. Changes go through write, which
 * builds on call: a success is marked and applied locally, a failure is tipped. If the screen has
 * been left by the time of the answer, write posts the refresh notices itself.
 */
#include "chat/group/ChatInfoModel.h"

#include "chat/ChatNotices.h"

#include "core/CommonSession.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>

namespace kerav {

// m_chat starts as an empty chat and setM_chatObjectVo replaces null with one, so the methods here
// use it without a null check.
ChatInfoModel::ChatInfoModel(QObject *parent) : ServerModel(parent), m_chat(std::make_shared<ChatObjectVo>())
{}

ChatInfoModel::~ChatInfoModel() = default;

bool ChatInfoModel::isPseudoMember(const UserVo &user)
{
    return user.strUserID == kAddMember || user.strUserID == kRemoveMember;
}

// Drops null entries as well as the pseudo members, for callers that need real people only.
QList<std::shared_ptr<UserVo>> ChatInfoModel::realMembers(const QList<std::shared_ptr<UserVo>> &members)
{
    QList<std::shared_ptr<UserVo>> out;
    for (const auto &user : members)
        if (user && !isPseudoMember(*user))
            out.append(user);
    return out;
}

void ChatInfoModel::setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_chat = chat ? chat : std::make_shared<ChatObjectVo>();
}

bool ChatInfoModel::isSingle() const
{
    return m_chat->nType == ChatSessionTypeSingle;
}

bool ChatInfoModel::isDiscussion() const
{
    return !isSingle() && m_chat->bDiscussion;
}

// True only for a discussion: the founder of a plain group gets false. refreshData and
// removeMember both rely on this to agree on whether the grid has a remove item.
bool ChatInfoModel::isFounder() const
{
    const auto me = Common::getCurrentUserVo();
    return me && m_chat->nType == ChatSessionTypeGroup && m_chat->strVestID == me->strUserID &&
           m_chat->bDiscussion;
}

QList<std::shared_ptr<UserVo>> ChatInfoModel::gridItems() const
{
    return m_chat->aryMember;
}

// Uses m_memberCount because aryMember also holds the pseudo members and would count too many.
QString ChatInfoModel::title() const
{
    if (isSingle())
        return QStringLiteral("聊天详情");
    return QStringLiteral("聊天详情(%1)").arg(m_memberCount);
}

QString ChatInfoModel::allMembersText() const
{
    return QStringLiteral("全部群成员(%1)").arg(m_memberCount);
}

QString ChatInfoModel::nameText() const
{
    return m_chat->bUnnaming ? QStringLiteral("未命名") : m_chat->strGroupName;
}

// Without members there are no sections at all, which keeps the rows away until a chat with
// members is there. A loaded chat has at least the add item.
int ChatInfoModel::sectionCount() const
{
    if (m_chat->aryMember.isEmpty())
        return 0;
    return isDiscussion() ? 3 : 2;
}

int ChatInfoModel::rowCount(int section) const
{
    // Only a discussion has the name section, so the others are shifted by one: their section 0 is
    // kind 1 with two rows, section 1 is kind 2 with one. rowAt uses the same shift and must
    // change together with this.
    const int kind = isDiscussion() ? section : section + 1;
    return kind == 1 ? 2 : 1;
}

ChatInfoModel::Row ChatInfoModel::rowAt(int section, int row) const
{
    const int kind = isDiscussion() ? section : section + 1;
    if (kind == 0)
        return RowName;
    if (kind == 1)
        return row == 0 ? RowSticky : RowNotification;
    return RowClear;
}

ServerResultBlock ChatInfoModel::call(Done done, std::function<void()> failed)
{
    return serverAnswer(Wait::overlay(), [this, done = std::move(done), failed = std::move(failed)](
                                             const std::shared_ptr<ServerReturnInfo> &info) {
        // A failure is tipped before the failed callback runs, and done is then skipped.
        if (!info->bSuccess) {
            tip(info->strErrorMsg);
            if (failed)
                failed();
            return;
        }
        done(info);
    });
}

WriteBlock ChatInfoModel::write(const QString &action, qint64 state, Done done, std::function<void()> failed)
{
    return call(
               [this, state, done = std::move(done)](const std::shared_ptr<ServerReturnInfo> &info) {
                   // Marked before done runs, so slots called from done already see the new state.
                   markChanged(state);
                   done(info);
               },
               std::move(failed))
        .whenLeft(action, nothingToTell)
        .afterwards([self = QPointer<ChatInfoModel>(this), state](const ServerReturnInfo &info) {
            // The answer can outlive the model, hence the guarded pointer. While the model exists
            // and has not been left, nothing is posted here and the marks carry the change.
            // Otherwise any state above 0 refreshes the chat list, and 3 the chat's content too.
            if (!info.bSuccess || (self && !self->m_left))
                return;
            NotificationCenter &center = NotificationCenter::defaultCenter();
            if (state > 0)
                center.postNotification(ChatNotices::kRefreshChatList,
                                        QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kFromServer}});
            if (state == 3)
                center.postNotification(ChatNotices::kRefreshChatContent,
                                        QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kRefreshData}});
        });
}

void ChatInfoModel::markChanged(qint64 state)
{
    // The flags outlast later states: 3 followed by 1 leaves m_refreshState at 1 with
    // m_historyCleared still true.
    m_refreshState = state;
    if (state == 2)
        m_titleChanged = true;
    else if (state == 3)
        m_historyCleared = true;
}

void ChatInfoModel::setRemoveMode(bool on)
{
    m_removeMode = on;
    emit removeModeChanged(on);
}

void ChatInfoModel::refreshData()
{
    auto done = call([this](const std::shared_ptr<ServerReturnInfo> &info) {
        const auto chat = recordOf<ChatObjectVo>(info->data);
        // An answer without a chat record keeps the old chat and emits nothing.
        if (!chat)
            return;
        m_chat = chat;
        // Must follow the assignment above, as isFounder reads m_chat. The count is likewise taken
        // before the pseudo members go in: a founder's discussion of 5 people gives a count of 5
        // and 7 grid items.
        const bool founder = isFounder();
        m_memberCount = chat->aryMember.size();
        auto pseudo = [](const QString &id) {
            auto user = std::make_shared<UserVo>();
            user->strUserID = id;
            return user;
        };
        chat->aryMember.append(pseudo(kAddMember));
        if (founder)
            chat->aryMember.append(pseudo(kRemoveMember));
        emit chatChanged();
    });
    if (isSingle())
        ServerProvider::getChatSingleInfo(*m_chat, std::move(done));
    else
        ServerProvider::getChatGroupInfo(*m_chat, std::move(done));
}

void ChatInfoModel::togglePin()
{
    // The switch goes back to what the server keeps when the change fails.
    ServerProvider::setTopChat(*m_chat, write(
                                            QStringLiteral("置顶"), 1,
                                            [this](const auto &) {
                                                // Flipped only after the server has accepted it, so
                                                // a failed change leaves the old value for the rows
                                                // to show again.
                                                m_chat->bTopMsg = !m_chat->bTopMsg;
                                                emit rowsChanged();
                                            },
                                            [this] { emit rowsChanged(); }));
}

void ChatInfoModel::togglePush()
{
    // State 0 means that no refresh notice is posted when the answer comes after leaving.
    ServerProvider::setPushSwitch(*m_chat, write(
                                               QStringLiteral("设置消息通知"), 0,
                                               [this](const auto &) {
                                                   m_chat->bEnablePush = !m_chat->bEnablePush;
                                                   emit rowsChanged();
                                               },
                                               [this] { emit rowsChanged(); }));
}

void ChatInfoModel::clearHistory()
{
    // Nothing to do on success, because write already marks state 3 and that sets
    // m_historyCleared.
    ServerProvider::clearChatHistory(*m_chat, write(QStringLiteral("清空聊天记录"), 3, [](const auto &) {}));
}

void ChatInfoModel::exitGroup()
{
    // Copied because the final callback may run when the model is gone; it must not reach for
    // m_chat.
    const QString group = m_chat->strGroupNodeID;
    ServerProvider::selfExitChatGroup(group, write(QStringLiteral("退出"), 1, [this](const auto &) {
                                                 emit exited();
                                             }).afterwards([group](const ServerReturnInfo &info) {
        if (info.bSuccess)
            NotificationCenter::defaultCenter().postNotification(ChatNotices::kGroupExited, group);
    }));
}

void ChatInfoModel::removeMember(const std::shared_ptr<UserVo> &user)
{
    if (!user || isPseudoMember(*user))
        return;
    ServerProvider::deleteChatGroupMember(user->strUserID, m_chat->strGroupNodeID,
                                          write(QStringLiteral("移除成员"), 0, [this, user](const auto &) {
                                              // Matches the pointer, not the id, so the user has
                                              // to be the very object held in the grid's list.
                                              // Example for a founder: 4 people and 2 pseudo items
                                              // make 6, removal leaves 5, and 5 - 2 gives 3.
                                              // Others have just the add item to subtract.
                                              m_chat->aryMember.removeAll(user);
                                              // The grid keeps its pseudo items.
                                              m_memberCount =
                                                  m_chat->aryMember.size() - (isFounder() ? 2 : 1);
                                              // The count shown never falls below 1.
                                              if (m_memberCount <= 0)
                                                  m_memberCount = 1;
                                              emit chatChanged();
                                          }));
}

ChatInfoModel::MemberTap ChatInfoModel::tapMember(const std::shared_ptr<UserVo> &user)
{
    if (!user)
        return MemberTap::Nothing;
    // The remove item is dealt with here by switching the mode, so the caller gets Nothing and
    // learns of it through removeModeChanged. Only the add item asks the caller to act.
    if (user->strUserID == kRemoveMember) {
        setRemoveMode(!m_removeMode);
        return MemberTap::Nothing;
    }
    return user->strUserID == kAddMember ? MemberTap::AddMembers : MemberTap::Nothing;
}

void ChatInfoModel::longPressMember(const std::shared_ptr<UserVo> &user)
{
    // The founder of a group or discussion; a one-to-one chat's id is the
    // peer's, so never there.
    const auto me = Common::getCurrentUserVo();
    // Compares the id directly instead of calling isFounder, which would shut out the founder of a
    // plain group. That grid has no remove item, so the long press is the way into remove mode
    // there.
    if (!user || user->strUserID == kAddMember || !me || m_chat->strVestID != me->strUserID)
        return;
    setRemoveMode(!m_removeMode);
}

void ChatInfoModel::tapGrid()
{
    if (m_removeMode)
        setRemoveMode(false);
}

QList<std::shared_ptr<UserVo>> ChatInfoModel::preChosenForAdding() const
{
    // A one-to-one chat offers its peer, built from strVestID and flagged bCanNotCheck. A
    // discussion offers its real members, and a plain group starts with nobody chosen.
    if (isSingle()) {
        auto peer = std::make_shared<UserVo>();
        peer->strUserID = m_chat->strVestID;
        peer->bCanNotCheck = true;
        return {peer};
    }
    if (m_chat->bDiscussion)
        return realMembers(m_chat->aryMember);
    return {};
}

void ChatInfoModel::setChosenGroup(const std::shared_ptr<GroupVo> &group)
{
    m_chosenGroup = group;
}

// Expects setChosenGroup to have been called first; with no group it changes nothing. A discussion
// reloads in place, while any other chat marks the list as changed and tells the caller to go on
// to a new discussion.
ChatInfoModel::AfterChoose ChatInfoModel::afterChoose()
{
    if (!m_chosenGroup)
        return AfterChoose::Nothing;
    if (isDiscussion()) {
        // An unnamed discussion's title follows its members.
        if (m_chat->bUnnaming)
            markChanged(2);
        refreshData();
        return AfterChoose::Reloading;
    }
    markChanged(1);
    return AfterChoose::NewDiscussion;
}

void ChatInfoModel::infoChanged(bool renamed)
{
    // Marked without waiting for the reload, which goes through call and so leaves the mark alone
    // even if it fails.
    if (renamed)
        markChanged(2);
    refreshData();
}

} // namespace kerav
