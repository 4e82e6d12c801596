/*
 * Sets up a paged list of shares, identified by stream id, whose fetch asks the server for either
 * the followed users' shares or all shares. Reading and removing rows is passed on to that list.
 */
#include "share/feed/ShareListModel.h"

#include "core/model/BlogVo.h"
#include "net/provider/ServerProviderShare.h"
#include "share/rows/ShareRowRemoval.h"
#include "ui/lists/PagedList.h"

namespace kerav {

ShareListModel::ShareListModel(bool followedOnly, QObject *parent)
    : ServerModel(parent), m_followedOnly(followedOnly), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setRecordType<BlogVo>();
    m_list->setRecordId<BlogVo>([](const BlogVo &blog) { return blog.streamId; });
    m_list->setFetch([followedOnly](int page, ServerResultBlock result) {
        if (followedOnly)
            ServerProvider::getAttentionShareList(page, std::move(result));
        else
            ServerProvider::getShareListByType(QString(), QString(), page, std::move(result));
    });
}

ShareListModel::~ShareListModel() = default;

QList<std::shared_ptr<BlogVo>> ShareListModel::shares() const
{
    return m_list->records<BlogVo>();
}

bool ShareListModel::removeShare(const std::shared_ptr<BlogVo> &deleted)
{
    // The namespace is spelled out because this member hides the free function of the same name;
    // an unqualified call would find only the member and not compile.
    return kerav::removeShare(m_list, deleted);
}

int ShareListModel::removeAuthor(const std::shared_ptr<BlogVo> &shielded)
{
    return removeAuthorShares(m_list, shielded);
}

} // namespace kerav
