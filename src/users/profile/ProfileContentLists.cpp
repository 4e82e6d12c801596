/*
 * Connects three paged lists to one table through tabs. The tabs ask the model for pages, and the
 * signals that come back are passed on as tableRedrawn only for the list on show. Which list that
 * is lives in the tabs alone, and since the table is shared, its footer must be set again whenever
 * the tab changes.
 */
#include "users/profile/ProfileContentLists.h"

#include "platform/ui/TableView.h"
#include "ui/lists/PagedList.h"
#include "ui/lists/PagedListController.h"
#include "ui/lists/PagedTabs.h"

namespace kerav {

ProfileContentLists::ProfileContentLists(TableView *table, UserProfileModel *model, QWidget *screen)
    : QObject(screen), m_table(table), m_model(model), m_tabs(new PagedTabs(table, screen))
{
    // The order matters: a type doubles as its tab's index in tab(), shownType() and the loader.
    for (qint64 type : {ProfileListTypeShares, ProfileListTypePraised, ProfileListTypeCollected}) {
        PagedListController *tab = m_tabs->addTab(m_model->list(type));
        // A pull stretches the cover; it refreshes nothing.
        tab->setRefreshEnabled(false);
        connect(tab, &PagedListController::pageLoaded, this, [this, type] {
            // A page for a list in the background must not touch the shared footer or move the
            // header.
            if (type != shownType())
                return;
            // An empty collection has nothing to load more.
            if (type == ProfileListTypeCollected && m_model->list(type)->isEmpty())
                attachFooter(false);
            emit tableRedrawn();
        });
        connect(m_model->list(type), &PagedList::recordsChanged, this, [this, type] {
            if (type == shownType())
                emit tableRedrawn();
        });
    }
    // The model asks for a first page, and nothing for a hidden collection.
    m_tabs->setLoader([this](int index) { m_model->loadMore(index); });
    // The page offset 211 becomes 275 in the table's own terms.
    m_tabs->setPinnedOffset(tableOffset(kTableHeaderHeight));
}

PagedListController *ProfileContentLists::tab(qint64 type) const
{
    return m_tabs->tab(int(type));
}

qint64 ProfileContentLists::shownType() const
{
    return m_tabs->currentIndex();
}

void ProfileContentLists::start()
{
    m_tabs->loadCurrent();
    tabShown();
}

void ProfileContentLists::loadMore()
{
    m_model->loadMore(shownType());
}

void ProfileContentLists::segmentedAction(int index)
{
    // Compared before the switch, since shownType() reads the index that setCurrentIndex changes.
    const bool other = index != shownType();
    m_tabs->setCurrentIndex(index);
    tabShown();
    if (other)
        emit tableRedrawn();
}

// Restores the footer that another tab may have detached, and drops it for a hidden collection.
// The end-of-data state is likewise taken from the list now shown.
void ProfileContentLists::tabShown()
{
    attachFooter(!(shownType() == ProfileListTypeCollected && isCollectionHidden()));
    if (m_table)
        m_table->setNoMoreData(m_model->isCompleted(shownType()));
}

bool ProfileContentLists::isShownListEmpty() const
{
    // A hidden collection counts as empty whatever the list holds, so bandHeight() returns 51.5 +
    // 300 = 351.5.
    if (shownType() == ProfileListTypeCollected && isCollectionHidden())
        return true;
    return shownList()->isEmpty();
}

QString ProfileContentLists::emptyTip() const
{
    switch (shownType()) {
    case ProfileListTypeShares:
        return QStringLiteral("还没有发表分享");
    case ProfileListTypePraised:
        return QStringLiteral("还没有赞过分享");
    default:
        return isCollectionHidden() ? QStringLiteral("收藏夹未被公开") : QStringLiteral("还没有收藏分享");
    }
}

void ProfileContentLists::attachFooter(bool attached)
{
    m_footerAttached = attached;
    // The table pointer clears itself if the table is deleted first; the flag is kept either way.
    if (m_table)
        m_table->setLoadMoreEnabled(attached);
}

} // namespace kerav
