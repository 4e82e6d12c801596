#include "chat/sessions/ChatListModel.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "chat/ChatSearch.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <algorithm>

namespace kerav {

namespace {

void postUnreadChanged()
{
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kUnreadChanged);
}

} // namespace

ChatListModel::ChatListModel(QObject *parent) : ServerModel(parent)
{}

ChatListModel::~ChatListModel() = default;

ChatListModel::Sessions ChatListModel::filterSessions(const Sessions &all, const QString &text)
{
    return ChatSearch::rank<ChatObjectVo>(all, text, [&text](const ChatObjectVo &chat) {
        return (chat.nType == ChatSessionTypeSingle && chat.strNAME.contains(text, Qt::CaseInsensitive)) ||
               (chat.nType == ChatSessionTypeGroup && chat.strGroupName.contains(text, Qt::CaseInsensitive));
    });
}

QString ChatListModel::unreadKey(const ChatObjectVo &chat)
{
    return chat.nType == ChatSessionTypeSingle ? vestChatCountKey(chat.strVestID)
                                               : groupChatCountKey(chat.strGroupNodeID);
}

qint64 ChatListModel::unreadCount(const ChatObjectVo &chat)
{
    return ChatCountDao::getUnseenChatNumByKey(unreadKey(chat));
}

void ChatListModel::reload(std::function<void()> completion)
{
    load(false, std::move(completion));
}

void ChatListModel::firstLoad()
{
    load(true, {});
}

void ChatListModel::load(bool waited, std::function<void()> completion)
{
    auto answer = [this, completion = std::move(completion)](const std::shared_ptr<ServerReturnInfo> &info) {
        if (info->bSuccess) {
            m_needsReload = false;
            // An empty list is the server's word that no session is left:
            // the rows go with the counts, so both agree.
            m_all = listOf<ChatObjectVo>(info->data);
            if (!m_searching)
                m_shown = m_all;
            emit rowsChanged();
            if (info->data2.isValid()) {
                ChatCountDao::clearUselessChatNum(info->data2.toStringList());
                postUnreadChanged();
            }
        }
        if (completion)
            completion();
    };
    ServerProvider::getHistoryChatSessionList(
        serverAnswer(waited ? Wait::overlay() : Wait::none(), std::move(answer)));
}

void ChatListModel::setSearchText(const QString &text)
{
    m_searchText = text;
    if (!m_searching) {
        m_searching = true;
        emit searchingChanged(true);
    }
    doSearch();
    m_shown = m_filtered;
    emit rowsChanged();
}

void ChatListModel::doSearch()
{
    // An empty text keeps the last result.
    if (m_searchText.isEmpty() || m_all.isEmpty())
        return;
    m_filtered = filterSessions(m_all, m_searchText);
}

void ChatListModel::endSearch()
{
    m_searching = false;
    m_searchText.clear();
    m_shown = m_all;
    emit searchingChanged(false);
    emit rowsChanged();
}

void ChatListModel::deleteSession(const std::shared_ptr<ChatObjectVo> &session)
{
    if (!session)
        return;
    // Held here: the caller's reference may point into a list that changes.
    const std::shared_ptr<ChatObjectVo> chat = session;
    const QString key = unreadKey(*chat);
    // Given back with the row when the server keeps the session.
    const qint64 unread = ChatCountDao::getUnseenChatNumByKey(key);
    ChatCountDao::removeObjectByKey(key);
    postUnreadChanged();

    ChatObjectVo request;
    request.nType = chat->nType;
    request.strVestNodeID = chat->strVestNodeID;
    request.strGroupNodeID = chat->strGroupNodeID;
    // The row goes at once from every list that holds the session: the full
    // list may hold a newer record of it (loaded during a search), and an
    // emptied search field shows the last result again. It comes back where
    // it was when the server keeps the session.
    auto sameSession = [&chat, &key](const std::shared_ptr<ChatObjectVo> &other) {
        return other == chat || unreadKey(*other) == key;
    };
    struct Taken
    {
        Sessions *list;
        int row;
        std::shared_ptr<ChatObjectVo> record;
    };
    QList<Taken> taken;
    for (Sessions *list : {&m_all, &m_shown, &m_filtered}) {
        for (int i = 0; i < list->size(); ++i)
            if (sameSession(list->at(i)))
                taken.append({list, i, list->at(i)});
        list->removeIf(sameSession);
    }
    emit rowsChanged();

    ServerProvider::deleteChatSingleSession(
        request,
        serverAnswer(Wait::overlay(),
                     [this, key, unread, taken](const std::shared_ptr<ServerReturnInfo> &info) {
                         if (info->bSuccess)
                             return;
                         // In the order taken, so each goes back to its own row; a list
                         // reloaded since may hold the session already.
                         for (const Taken &t : taken) {
                             const bool held =
                                 std::any_of(t.list->cbegin(), t.list->cend(),
                                             [&key](const auto &other) { return unreadKey(*other) == key; });
                             if (!held)
                                 t.list->insert(qMin(t.row, int(t.list->size())), t.record);
                         }
                         // Messages that came meanwhile count on top.
                         ChatCountDao::addUnseenChatNumByKey(key, unread);
                         emit rowsChanged();
                         tip(info->strErrorMsg);
                     })
            .whenLeft(QStringLiteral("删除会话"), nothingToTell)
            .afterwards([self = QPointer<ChatListModel>(this), key, unread](const ServerReturnInfo &info) {
                // The list gone, its session's unread count still comes back.
                if (!info.bSuccess && !self)
                    ChatCountDao::addUnseenChatNumByKey(key, unread);
            }));
}

void ChatListModel::choose(const QList<std::shared_ptr<UserVo>> &users, const std::shared_ptr<GroupVo> &group)
{
    clearChoice();
    if (group)
        m_chosenGroups.append(group);
    else
        m_chosenUsers = users;
}

void ChatListModel::clearChoice()
{
    m_chosenUsers.clear();
    m_chosenGroups.clear();
}

std::shared_ptr<ChatObjectVo> ChatListModel::takeChosenChat()
{
    std::shared_ptr<ChatObjectVo> chat;
    if (!m_chosenUsers.isEmpty()) {
        const auto &user = m_chosenUsers.first();
        chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = user->strUserID;
        chat->strVestNodeID = user->strUserNodeID;
        chat->strNAME = user->strUserName;
        chat->strIMGURL = user->strHeadImageURL;
    } else if (!m_chosenGroups.isEmpty()) {
        const auto &group = m_chosenGroups.first();
        chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = group->strGroupID;
        chat->strGroupNodeID = group->strGroupNodeID;
        chat->strGroupName = group->strGroupName;
    }
    if (chat)
        clearChoice();
    return chat;
}

} // namespace kerav
