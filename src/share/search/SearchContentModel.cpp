/*
 * Holds one keyword and the paged records fetched for it, either users or shares as fixed at
 * construction. The list calls back into a fetch lambda for each page, and the lambda reads the
 * keyword held at that moment. A caller therefore hands over the keyword with takeKeyword first
 * and loads page 1 only when that returns true.
 */
#include "share/search/SearchContentModel.h"

#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "share/rows/ShareRowRemoval.h"
#include "ui/lists/PagedList.h"

namespace kerav {

SearchContentModel::SearchContentModel(bool users, QObject *parent)
    : ServerModel(parent), m_users(users), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    // With this set an empty page does not clear the list, so takeKeyword has to remove the old
    // rows itself.
    m_list->setKeepsRecordsOnEmptyPage(true);
    if (users) {
        m_list->setRecordType<UserVo>();
        m_list->setFetch([this](int page, ServerResultBlock result) {
            ServerProvider::getAllUserListByPage(page, m_keyword, kPageSize, std::move(result));
        });
    } else {
        m_list->setRecordType<BlogVo>();
        m_list->setFetch([this](int page, ServerResultBlock result) {
            ServerProvider::getShareListByType(QString(), m_keyword, page, std::move(result));
        });
    }
}

SearchContentModel::~SearchContentModel() = default;

bool SearchContentModel::takeKeyword(const QString &keyword)
{
    // Qt treats a null and an empty string as equal, so the null check lets an empty keyword count
    // as new when none is held.
    if (!m_keyword.isNull() && keyword == m_keyword)
        return false;
    m_keyword = keyword;
    clearRecords();
    return true;
}

void SearchContentModel::clear()
{
    m_keyword = QString();
    clearRecords();
}

// The list holds one record type, but removing both spares a branch on the tab.
void SearchContentModel::clearRecords()
{
    m_list->removeRecords<BlogVo>([](const auto &) { return true; });
    m_list->removeRecords<UserVo>([](const auto &) { return true; });
}

QList<std::shared_ptr<BlogVo>> SearchContentModel::shares() const
{
    return m_users ? QList<std::shared_ptr<BlogVo>>() : m_list->records<BlogVo>();
}

QList<std::shared_ptr<UserVo>> SearchContentModel::users() const
{
    return m_users ? m_list->records<UserVo>() : QList<std::shared_ptr<UserVo>>();
}

// The qualifier is needed because this member hides the free function of the same name. On the
// user tab the list is not touched and the answer is false.
bool SearchContentModel::removeShare(const std::shared_ptr<BlogVo> &deleted)
{
    return !m_users && kerav::removeShare(m_list, deleted);
}

int SearchContentModel::removeAuthor(const std::shared_ptr<BlogVo> &shielded)
{
    return m_users ? 0 : removeAuthorShares(m_list, shielded);
}

} // namespace kerav
