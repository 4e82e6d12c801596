#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class PagedList;
class UserVo;

// What the mention picker shows, without its views: the followed users of
// the contacts store, the local filter of them by the text typed, and the
// search of all users of the company, page by page. A failed page tells
// nothing and keeps the rows; the reply's last-page flag is not read, so a
// further pull-up asks the same next page again.
class ReplyUserModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit ReplyUserModel(QObject *parent = nullptr);

    // The followed users, from the contacts store.
    void loadFollowedUsers();
    void setUsers(const QList<std::shared_ptr<UserVo>> &users) { m_users = users; }
    QList<std::shared_ptr<UserVo>> users() const { return m_users; }

    // The text typed. Some text drops an online search (a reply on its way
    // too) and the local filter follows; its hits stay when there is no user
    // to filter.
    void typeText(const QString &text);
    QString searchText() const { return m_text; }
    // Searches all users for the text; false (nothing sent) for no text.
    bool searchAll(const QString &text);
    // Page 1 of the online search again, or its next page; false when no
    // request started.
    bool loadPage(bool refresh);
    bool isOnline() const { return m_onlineSearch; }
    PagedList *onlineList() const { return m_online; }

    // The result rows: the server's pages while searching online, the local
    // filter's hits otherwise.
    QList<std::shared_ptr<UserVo>> results() const;

    // The local filter: name hits first, then initials, then full pinyin.
    static QList<std::shared_ptr<UserVo>> filterUsers(const QList<std::shared_ptr<UserVo>> &users,
                                                      const QString &text);

private:
    QList<std::shared_ptr<UserVo>> m_users;
    QList<std::shared_ptr<UserVo>> m_hits;
    QString m_text;
    bool m_onlineSearch = false;
    PagedList *m_online = nullptr;
};

} // namespace kerav
