/*
 * Keeps one table in step with three separately paged lists. A band choice saves the current
 * list's offset, switches nBottomListType and then either reloads rows already held or asks the
 * model for a page. Page results come back through the lists' signals, which settle the footer and
 * emit reloadNeeded for the page to act on. The table is held weakly, so the list state goes on
 * working once the table is gone.
 */
#include "users/ProfileContentLists.h"

#include "core/model/BlogVo.h"
#include "platform/ui/TableView.h"
#include "ui/lists/PagedList.h"

#include <algorithm>

namespace kerav {

ProfileContentLists::ProfileContentLists(TableView *table, UserProfileModel *model, QObject *parent)
    : QObject(parent), m_table(table), m_model(model)
{
    for (qint64 type : {ProfileListTypeShares, ProfileListTypePraised, ProfileListTypeCollected}) {
        PagedList *list = m_model->list(type);
        connect(list, &PagedList::pageLoaded, this, [this, type] { pageArrived(type); });
        connect(list, &PagedList::pageFailed, this, [this](int, const QString &m) { pageFailed(m); });
        // The collected shares' row redraws itself when it takes one out.
        if (type != ProfileListTypeCollected)
            connect(list, &PagedList::recordsChanged, this, &ProfileContentLists::reloadNeeded);
    }
}

void ProfileContentLists::start()
{
    // A list type other than the band's index makes the call switch and load.
    nBottomListType = ProfileListTypePraised;
    // Everything start needs, from the footer to the first page request, happens in this call.
    segmentedAction(segmentIndex);
}

void ProfileContentLists::pageArrived(qint64 type)
{
    if (m_table) {
        m_table->endLoadingMore();
        m_table->setNoMoreData(m_model->list(type)->isLastPage());
    }
    emit reloadNeeded();
    if (type == ProfileListTypeCollected && m_model->list(type)->isEmpty())
        attachFooter(false);
}

void ProfileContentLists::pageFailed(const QString &message)
{
    if (m_table)
        m_table->endLoadingMore();
    emit loadFailed(message);
}

void ProfileContentLists::loadMore()
{
    // A hidden collection is never requested: the reload shows its tip, and the footer goes so
    // that it cannot ask again.
    if (nBottomListType == ProfileListTypeCollected && isCollectionHidden()) {
        emit reloadNeeded();
        attachFooter(false);
        return;
    }
    m_model->loadMore(nBottomListType);
}

// Band indexes and list types share one numbering, so the index is stored directly as the type.
// Choosing the shown list again only saves its offset and refreshes the footer.
void ProfileContentLists::segmentedAction(int index)
{
    segmentIndex = index;
    // Must come before loadMore, which may take the footer away again for a hidden collection.
    attachFooter(true);
    const double y = m_table ? pageOffset(m_table->contentOffset()) : 0;
    // Saved under the old type, so this has to run before nBottomListType changes.
    scrollField(nBottomListType) = qint64(y);
    const bool headerVisible = y <= nTableHeaderH + 1;
    if (index != nBottomListType) {
        nBottomListType = index;
        if (!shownList()->isEmpty())
            emit reloadNeeded();
        else
            loadMore();
        if (!headerVisible && m_table) {
            // With the header scrolled away, the new list starts no higher than its first row. For
            // a header of 211 and a saved offset of 0 the target is 211, which is 275 in the
            // table's terms; a saved 500 is restored as it is.
            const double target = std::max<double>(scrollField(nBottomListType), nTableHeaderH);
            m_table->setContentOffset(tableOffset(target), false);
        }
    }
    if (m_table)
        m_table->setNoMoreData(m_model->isCompleted(nBottomListType));
}

ProfileContentLists::BlogList ProfileContentLists::shownRows() const
{
    return shownList()->records<BlogVo>();
}

bool ProfileContentLists::isShownListEmpty() const
{
    // Hidden counts as empty whatever the list holds, which makes bandHeight 351.5 and leaves room
    // for the tip.
    if (nBottomListType == ProfileListTypeCollected && isCollectionHidden())
        return true;
    return shownList()->isEmpty();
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
    // The collected shares sit together in a single table row, which exists even when there are
    // none.
    if (nBottomListType == ProfileListTypeCollected)
        return 1;
    return shownList()->count();
}

void ProfileContentLists::attachFooter(bool attached)
{
    m_footerAttached = attached;
    if (m_table)
        m_table->setLoadMoreEnabled(attached);
}

// Returns a reference so that segmentedAction can both store and read an offset through it.
qint64 &ProfileContentLists::scrollField(qint64 type)
{
    if (type == ProfileListTypeShares)
        return nShareScrollH;
    if (type == ProfileListTypePraised)
        return nPraiseScrollH;
    return nCollectionScrollH;
}

} // namespace kerav
