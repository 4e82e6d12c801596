#include "users/ProfileContentLists.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace kerav {

ProfileContentLists::ProfileContentLists(TableView *table, QString strUserID,
                                         std::function<std::shared_ptr<UserVo>()> user, QObject *parent)
    : QObject(parent), m_table(table), m_userID(std::move(strUserID)), m_user(std::move(user))
{
    reset();
}

void ProfileContentLists::reset()
{
    nBottomListType = ProfileListTypeShares;
    aryShare.clear();
    aryPraise.clear();
    aryCollection = std::make_shared<BlogList>();
    nPraisePage = 1;
    nCollectionPage = 1;
    bShareCompleted = false;
    bPraiseCompleted = false;
    bCollectCompleted = true;
    nShareScrollH = nPraiseScrollH = nCollectionScrollH = 0;
    nTableHeaderH = 211;
}

void ProfileContentLists::start()
{
    // A list type other than the band's index makes the call switch and load.
    nBottomListType = ProfileListTypePraised;
    segmentedAction(segmentIndex);
}

bool ProfileContentLists::isCollectionHidden() const
{
    const std::shared_ptr<UserVo> user = m_user ? m_user() : nullptr;
    if (!user)
        return true;
    const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
    const bool own = current && current->strUserID == user->strUserID;
    return !own && !user->bViewFavorite;
}

void ProfileContentLists::loadShareData(bool refresh)
{
    // One page of a list at a time: a second ask would bring the same page.
    if (m_loading[ProfileListTypeShares])
        return;
    m_loading[ProfileListTypeShares] = true;
    const QString lastId = aryShare.isEmpty() || refresh ? QString() : aryShare.last()->streamId;
    ++m_pending;
    ServerProvider::getShareBlog(lastId, 0, QString(), m_userID,
                                 guarded(this, [this, refresh](std::shared_ptr<ServerReturnInfo> info) {
                                     m_loading[ProfileListTypeShares] = false;
                                     pageArrived(info, aryShare, refresh, bShareCompleted);
                                 }));
}

void ProfileContentLists::loadPraiseData(bool refresh)
{
    if (m_loading[ProfileListTypePraised])
        return;
    m_loading[ProfileListTypePraised] = true;
    if (refresh)
        nPraisePage = 1;
    ++m_pending;
    ServerProvider::getPraiseShareBlog(nPraisePage, m_userID,
                                       guarded(this, [this, refresh](std::shared_ptr<ServerReturnInfo> info) {
                                           m_loading[ProfileListTypePraised] = false;
                                           if (info->bSuccess)
                                               nPraisePage = refresh ? 2 : nPraisePage + 1;
                                           pageArrived(info, aryPraise, refresh, bPraiseCompleted);
                                       }));
}

void ProfileContentLists::loadCollectionData(bool refresh)
{
    if (isCollectionHidden()) {
        bCollectCompleted = true;
        emit reloadNeeded();
        attachFooter(false);
        return;
    }
    if (m_loading[ProfileListTypeCollected])
        return;
    m_loading[ProfileListTypeCollected] = true;
    if (refresh)
        nCollectionPage = 1;
    ++m_pending;
    ServerProvider::getCollectionBlog(nCollectionPage, m_userID,
                                      guarded(this, [this, refresh](std::shared_ptr<ServerReturnInfo> info) {
                                          m_loading[ProfileListTypeCollected] = false;
                                          if (info->bSuccess)
                                              nCollectionPage = refresh ? 2 : nCollectionPage + 1;
                                          pageArrived(info, *aryCollection, refresh, bCollectCompleted);
                                          if (info->bSuccess && aryCollection->isEmpty())
                                              attachFooter(false);
                                      }));
}

void ProfileContentLists::pageArrived(const std::shared_ptr<ServerReturnInfo> &info, BlogList &rows,
                                      bool refresh, bool &completed)
{
    --m_pending;
    if (!info->bSuccess) {
        if (m_table)
            m_table->endLoadingMore();
        emit loadFailed(info->strErrorMsg);
        return;
    }
    if (refresh)
        rows.clear();
    rows.append(listOf<BlogVo>(info->data));
    completed = info->data2.toBool();
    footerAfterLoad(completed);
    emit reloadNeeded();
}

void ProfileContentLists::footerAfterLoad(bool completed)
{
    if (!m_table)
        return;
    m_table->endLoadingMore();
    m_table->setNoMoreData(completed);
}

void ProfileContentLists::loadMore()
{
    if (nBottomListType == ProfileListTypeShares)
        loadShareData(false);
    else if (nBottomListType == ProfileListTypePraised)
        loadPraiseData(false);
    else
        loadCollectionData(false);
}

void ProfileContentLists::segmentedAction(int index)
{
    segmentIndex = index;
    attachFooter(true);
    const double y = m_table ? pageOffset(m_table->contentOffset()) : 0;
    scrollField(nBottomListType) = qint64(y);
    const bool headerVisible = y <= nTableHeaderH + 1;
    if (index != nBottomListType) {
        nBottomListType = index;
        if (!shownRows().isEmpty())
            emit reloadNeeded();
        else
            loadMore();
        if (!headerVisible && m_table) {
            const double target = std::max<double>(scrollField(nBottomListType), nTableHeaderH);
            m_table->setContentOffset(tableOffset(target), false);
        }
    }
    if (m_table)
        m_table->setNoMoreData(completedFlag(nBottomListType));
}

const ProfileContentLists::BlogList &ProfileContentLists::shownRows() const
{
    if (nBottomListType == ProfileListTypeShares)
        return aryShare;
    if (nBottomListType == ProfileListTypePraised)
        return aryPraise;
    return *aryCollection;
}

bool ProfileContentLists::isShownListEmpty() const
{
    if (nBottomListType == ProfileListTypeCollected && isCollectionHidden())
        return true;
    return shownRows().isEmpty();
}

QString ProfileContentLists::emptyTip() const
{
    switch (nBottomListType) {
    case ProfileListTypeShares:
        return QStringLiteral("还没有发表分享");
    case ProfileListTypePraised:
        return QStringLiteral("还没有赞过分享");
    default:
        return isCollectionHidden() ? QStringLiteral("收藏夹未被公开") : QStringLiteral("还没有收藏分享");
    }
}

int ProfileContentLists::rowCount() const
{
    if (nBottomListType == ProfileListTypeCollected)
        return 1;
    return int(shownRows().size());
}

void ProfileContentLists::attachFooter(bool attached)
{
    m_footerAttached = attached;
    if (m_table)
        m_table->setLoadMoreEnabled(attached);
}

qint64 &ProfileContentLists::scrollField(qint64 type)
{
    if (type == ProfileListTypeShares)
        return nShareScrollH;
    if (type == ProfileListTypePraised)
        return nPraiseScrollH;
    return nCollectionScrollH;
}

bool ProfileContentLists::completedFlag(qint64 type) const
{
    if (type == ProfileListTypeShares)
        return bShareCompleted;
    if (type == ProfileListTypePraised)
        return bPraiseCompleted;
    return bCollectCompleted;
}

} // namespace kerav
