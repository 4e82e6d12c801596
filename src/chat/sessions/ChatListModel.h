#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

class ChatObjectVo;
class GroupVo;
class UserVo;

// The chat sessions without views: every chat of the user in the server's
// order, the search by name and pinyin, delete with its put-back when the
// server keeps the session, the unread badges and the chat a pick starts.
class ChatListModel : public ServerModel
{
    Q_OBJECT
public:
    using Sessions = QList<std::shared_ptr<ChatObjectVo>>;

    explicit ChatListModel(QObject *parent = nullptr);
    ~ChatListModel() override;

    // The sessions whose name, then pinyin initials, then full pinyin holds
    // the text (any case), each group in list order; a session is listed once.
    static Sessions filterSessions(const Sessions &all, const QString &text);
    // The key of a session's unread count.
    static QString unreadKey(const ChatObjectVo &chat);
    static qint64 unreadCount(const ChatObjectVo &chat);

    // Every session, in the server's order.
    const Sessions &sessions() const { return m_all; }
    // What the search shows: the last result (kept while the text is empty).
    const Sessions &found() const { return m_shown; }
    QString searchText() const { return m_searchText; }
    bool isSearching() const { return m_searching; }

    // Asks the server for the sessions; completion runs once when it answers.
    // The first load is waited on (busy until its answer); a failure of any
    // is not told.
    void reload(std::function<void()> completion = {});
    void firstLoad();
    // The counts changed elsewhere: the next showing reloads.
    void setNeedsReload(bool needs) { m_needsReload = needs; }
    bool needsReload() const { return m_needsReload; }

    // A search starts with its first text.
    void setSearchText(const QString &text);
    void endSearch();

    // The session goes at once; it comes back where it was when the server
    // keeps it, with its unread count.
    void deleteSession(const std::shared_ptr<ChatObjectVo> &session);

    // The picker's choice: a group wins over users.
    void choose(const QList<std::shared_ptr<UserVo>> &users, const std::shared_ptr<GroupVo> &group);
    void clearChoice();
    bool hasChoice() const { return !m_chosenUsers.isEmpty() || !m_chosenGroups.isEmpty(); }
    // The chat of the first chosen user or group; the choice is used up.
    std::shared_ptr<ChatObjectVo> takeChosenChat();

signals:
    // The sessions or the search result changed.
    void rowsChanged();
    void searchingChanged(bool searching);

private:
    void load(bool waited, std::function<void()> completion);
    void doSearch();

    Sessions m_all;
    Sessions m_filtered;
    Sessions m_shown;
    QString m_searchText;
    bool m_searching = false;
    bool m_needsReload = false;
    QList<std::shared_ptr<UserVo>> m_chosenUsers;
    QList<std::shared_ptr<GroupVo>> m_chosenGroups;
};

} // namespace kerav
