/*
 * Keeps the two sources of the picker's rows and says which one counts: a filter run in memory
 * over the followed users, or a paged search on the server. searchAll turns the online flag on and
 * typing some text turns it off; results and loadPage go by that flag. Emptying the text leaves
 * both the flag and the hits alone, so a caller has to look at the text too.
 */
#include "share/detail/ReplyUserModel.h"

#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "ui/lists/PagedList.h"

namespace kerav {

ReplyUserModel::ReplyUserModel(QObject *parent)
    : ServerModel(parent), m_online(new PagedList(PagedList::LastPageFlag, this))
{
    m_online->setRecordType<UserVo>();
    // An empty page adds nothing and is asked again next time.
    m_online->setKeepsRecordsOnEmptyPage(true);
    m_online->setLastPageOverride([](int, const ServerReturnInfo &, bool) { return false; });
    // Reads m_text when the request is made, so the list is reset whenever a non-empty text is
    // taken.
    m_online->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getAllUserListByPage(page, m_text, kPageSize, std::move(result));
    });
}

void ReplyUserModel::loadFollowedUsers()
{
    m_users = GroupAndUserDao().getDBUserList(false);
}

void ReplyUserModel::typeText(const QString &text)
{
    m_text = text;
    if (m_text.isEmpty())
        return;
    // The server's rows belong to the text searched; a reply on its way too.
    m_onlineSearch = false;
    m_online->reset();
    if (!m_users.isEmpty())
        m_hits = filterUsers(m_users, m_text);
}

bool ReplyUserModel::searchAll(const QString &text)
{
    m_text = text;
    if (m_text.isEmpty())
        return false;
    m_onlineSearch = true;
    m_online->reset();
    m_online->refresh();
    return true;
}

bool ReplyUserModel::loadPage(bool refresh)
{
    if (!m_onlineSearch)
        return false;
    // While the page number is 0, loading more starts with a refresh too.
    if (refresh || m_online->pageNumber() == 0) {
        m_online->refresh();
        return true;
    }
    return m_online->loadMore();
}

QList<std::shared_ptr<UserVo>> ReplyUserModel::results() const
{
    return m_onlineSearch ? m_online->records<UserVo>() : m_hits;
}

QList<std::shared_ptr<UserVo>> ReplyUserModel::filterUsers(const QList<std::shared_ptr<UserVo>> &users,
                                                           const QString &text)
{
    // A user goes into the first group that matches, so a hit in both name and pinyin gives one
    // row. The given order holds within a group.
    QList<std::shared_ptr<UserVo>> byName, byInitials, byPinyin;
    for (const auto &user : users) {
        if (!user)
            continue;
        if (user->strUserName.contains(text, Qt::CaseInsensitive))
            byName.append(user);
        else if (user->strJP.contains(text, Qt::CaseInsensitive))
            byInitials.append(user);
        else if (user->strQP.contains(text, Qt::CaseInsensitive))
            byPinyin.append(user);
    }
    return byName + byInitials + byPinyin;
}

} // namespace kerav
