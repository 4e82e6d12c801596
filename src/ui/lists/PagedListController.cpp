/*
 * Keeps a PagedList and a TableView in step. Requests go from the table's signals, or from load(),
 * to the list. A page's answer comes back through the list's signals: it first ends the table's
 * waiting, then updates the rows, and is then passed on to the screen. The table can be swapped or
 * absent while the list goes on paging, so m_table is tested before it is used.
 */
#include "ui/lists/PagedListController.h"

#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

PagedListController::PagedListController(TableView *table, QWidget *screen, LastPageRule rule)
    : QObject(screen), m_screen(screen), m_list(new PagedList(rule, this)), m_ownsList(true)
{
    attach();
    attachTable(table);
}

PagedListController::PagedListController(TableView *table, QWidget *screen, PagedList *list)
    : QObject(screen), m_screen(screen), m_list(list)
{
    attach();
    attachTable(table);
}

PagedListController::~PagedListController()
{
    // Another controller may have taken the table over since, and its data source must stay.
    if (m_table && m_table->dataSource() == this)
        m_table->setDataSource(nullptr);
}

void PagedListController::attach()
{
    // The default teller. An empty function set in its place silences the message, while
    // pageFailed is still emitted.
    m_tellFailure = [](int, const QString &message) { Common::tipAlert(message); };
    connect(m_list, &PagedList::requestStarted, this, [this](int pageNumber) {
        // Page 1 replaces the rows: a next page still on its way is stale now.
        if (pageNumber == 1 && m_table)
            m_table->endLoadingMore();
    });
    connect(m_list, &PagedList::pageLoaded, this, [this](int pageNumber) {
        answered();
        if (m_table) {
            m_table->setNoMoreData(m_list->isLastPage());
            // A next page that only added rows leaves the rows held, their
            // heights and cells, as they are.
            if (!m_listRow && m_list->appendedCount() >= 0 && m_table->dataSource() == this)
                m_table->appendRows(0);
            else
                m_table->reloadData();
        }
        // Emitted once the table has its new rows: PagedTabs answers it by setting a scroll offset
        // those rows must already make room for.
        emit pageLoaded(pageNumber);
    });
    connect(m_list, &PagedList::pageFailed, this, [this](int pageNumber, const QString &message) {
        answered();
        if (m_tellFailure)
            m_tellFailure(pageNumber, message);
        emit pageFailed(pageNumber, message);
    });
    // Bound to the end of loading rather than to an answer, so the overlay goes whichever way the
    // request finished.
    connect(m_list, &PagedList::loadingChanged, this, [this](bool loading) {
        if (!loading)
            hideOverlay();
    });
    connect(m_list, &PagedList::recordsChanged, this, [this] {
        if (m_table)
            m_table->reloadData();
    });
}

void PagedListController::setTable(TableView *table)
{
    if (table == m_table)
        return;
    attachTable(table);
    if (table)
        table->reloadData();
}

TableView *PagedListController::table() const
{
    return m_table;
}

void PagedListController::attachTable(TableView *table)
{
    // Without this a table given away would go on refreshing and paging this list too.
    for (const auto &connection : std::as_const(m_tableConnections))
        disconnect(connection);
    m_tableConnections.clear();
    if (m_table) {
        // The table goes to another list: nothing of this one may keep it waiting.
        m_table->endRefreshing();
        m_table->endLoadingMore();
        if (m_table->dataSource() == this)
            m_table->setDataSource(nullptr);
    }
    m_table = table;
    if (!table)
        return;
    table->setDataSource(this);
    table->setRefreshEnabled(m_refreshEnabled);
    table->setLoadMoreEnabled(true);
    // The flag belongs to the list, not the table: the table may still carry that of the list it
    // showed before.
    table->setNoMoreData(m_list->isLastPage());
    m_tableConnections << connect(table, &TableView::refreshRequested, this, &PagedListController::refresh)
                       << connect(table, &TableView::loadMoreRequested, this, &PagedListController::loadMore);
}

void PagedListController::setRefreshEnabled(bool enabled)
{
    m_refreshEnabled = enabled;
    if (m_table)
        m_table->setRefreshEnabled(enabled);
}

void PagedListController::load()
{
    // A second load() under a visible overlay adds no other, so the single hide in hideOverlay()
    // matches a single show.
    if (m_screen && !m_overlay) {
        Common::showProgressView(QString(), m_screen, false);
        m_overlay = true;
    }
    m_list->refresh();
}

void PagedListController::refresh()
{
    m_list->refresh();
}

void PagedListController::loadMore()
{
    bool started = false;
    // Page number 0 means no page has come yet. With the pull disabled, the footer's request then
    // becomes one for page 1.
    if (!m_refreshEnabled && m_list->pageNumber() == 0 && !m_list->isLoading()) {
        m_list->refresh();
        started = true;
    } else {
        started = m_list->loadMore();
    }
    // The table's footer may have asked: it must not wait for a page that
    // is not coming. A next page on its way ends it when it comes.
    if (!started && m_table && !m_list->isLoadingMore())
        m_table->endLoadingMore();
}

void PagedListController::answered()
{
    if (m_table) {
        m_table->endRefreshing();
        m_table->endLoadingMore();
    }
}

void PagedListController::hideOverlay()
{
    if (!m_overlay)
        return;
    m_overlay = false;
    if (m_screen)
        Common::hideProgressView(m_screen);
}

int PagedListController::numberOfRows(TableView *, int)
{
    return m_listRow ? 1 : m_list->count();
}

TableViewCell *PagedListController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (m_listRow)
        return indexPath.row == 0 ? m_listRow(tableView) : nullptr;
    // A row outside the records, or a list whose cell maker is not set yet, gives no cell instead
    // of reading past the end.
    if (!m_cell || indexPath.row < 0 || indexPath.row >= m_list->count())
        return nullptr;
    return m_cell(tableView, m_list->rawRecords().at(indexPath.row), indexPath);
}

} // namespace kerav
