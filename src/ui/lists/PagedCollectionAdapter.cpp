/*
 * Connects a PagedList to a collection view in both directions: scrolling and releasing the view
 * become page requests, and the list's signals become reloads, tips and the end of the waiting
 * overlay. The list reports the end of loading before the result of the page, so the overlay is
 * gone by the time a tip or a reload follows. View and screen are weak pointers because either can
 * be destroyed while the adapter still exists.
 */
#include "ui/lists/PagedCollectionAdapter.h"

#include "platform/ui/CollectionView.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

PagedCollectionAdapter::PagedCollectionAdapter(CollectionView *view, QWidget *screen,
                                               PagedList::LastPageRule rule)
    : QObject(screen), m_view(view), m_screen(screen), m_list(new PagedList(rule, this)), m_ownsList(true)
{
    // This list is a child of the adapter, and setCell also sets its record type; a list passed in
    // keeps the type its holder gave it.
    attach();
}

PagedCollectionAdapter::PagedCollectionAdapter(CollectionView *view, QWidget *screen, PagedList *list)
    : QObject(screen), m_view(view), m_screen(screen), m_list(list)
{
    attach();
}

PagedCollectionAdapter::~PagedCollectionAdapter()
{
    // Another data source may have been set since, and that one must stay.
    if (m_view && m_view->dataSource() == this)
        m_view->setDataSource(nullptr);
}

void PagedCollectionAdapter::attach()
{
    connect(m_list, &PagedList::loadingChanged, this, [this](bool loading) {
        if (!loading)
            hideOverlay();
    });
    connect(m_list, &PagedList::pageLoaded, this, [this](int pageNumber) {
        // The reload comes before the signal, so listeners find the view already showing the new
        // count.
        if (m_view)
            m_view->reloadData();
        emit pageLoaded(pageNumber);
    });
    connect(m_list, &PagedList::pageFailed, this, [this](int pageNumber, const QString &message) {
        Common::tipAlert(message);
        emit pageFailed(pageNumber, message);
    });
    connect(m_list, &PagedList::recordsChanged, this, [this] {
        if (m_view)
            m_view->reloadData();
    });
    if (!m_view)
        return;
    m_view->setDataSource(this);
    m_view->setAlwaysBounceVertical(true);
    connect(m_view, &ScrollView::didScroll, this, &PagedCollectionAdapter::scrolled);
    connect(m_view, &ScrollView::didEndDragging, this, &PagedCollectionAdapter::released);
}

void PagedCollectionAdapter::load()
{
    if (m_screen && !m_overlay) {
        Common::showProgressView(QString(), m_screen, false);
        // Set before the refresh, because a fetch that answers at once ends the loading inside
        // that call. The flag also keeps a second load from showing another overlay.
        m_overlay = true;
    }
    m_list->refresh();
}

void PagedCollectionAdapter::scrolled()
{
    // Reaching the end of items taller than the view asks for the next page.
    const double height = m_view->height();
    const double content = m_view->contentSize().height();
    // With a height of 600 and content of 1000, this asks from offset 399 on. Scrolling reports
    // many times near the end, but loadMore refuses while a request runs.
    if (!m_list->isEmpty() && content > height && m_view->contentOffset().y() + height >= content - 1)
        m_list->loadMore();
}

void PagedCollectionAdapter::released()
{
    // Pulling down makes the offset negative; exactly -60 does not refresh yet.
    if (m_view->contentOffset().y() < -kPullToRefresh)
        m_list->refresh();
}

void PagedCollectionAdapter::hideOverlay()
{
    if (!m_overlay)
        return;
    m_overlay = false;
    if (m_screen)
        Common::hideProgressView(m_screen);
}

int PagedCollectionAdapter::numberOfItems(CollectionView *)
{
    return m_list->count();
}

CollectionViewCell *PagedCollectionAdapter::cellForItem(CollectionView *collectionView, int item)
{
    if (!m_cell || item < 0 || item >= m_list->count())
        return nullptr;
    return m_cell(collectionView, m_list->rawRecords().at(item), item);
}

} // namespace kerav
