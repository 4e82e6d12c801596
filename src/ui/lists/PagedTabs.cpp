/*
 * Shares one table among several PagedListControllers by handing it from the tab left to the tab
 * shown. A switch saves the old offset, moves the table, restores the new offset and then loads
 * the tab if it has no page. An offset the table does not take while the tab loads waits in
 * m_pendingOffset until pageShown().
 */
#include "ui/lists/PagedTabs.h"

#include "platform/ui/TableView.h"

#include <algorithm>

namespace kerav {

PagedTabs::PagedTabs(TableView *table, QWidget *screen) : QObject(screen), m_table(table), m_screen(screen)
{}

PagedTabs::~PagedTabs() = default;

PagedListController *PagedTabs::addTab(PagedList::LastPageRule rule)
{
    return added(new PagedListController(nullptr, m_screen, rule));
}

PagedListController *PagedTabs::addTab(PagedList *list)
{
    return added(new PagedListController(nullptr, m_screen, list));
}

PagedListController *PagedTabs::added(PagedListController *adapter)
{
    // The adapter was made with the screen as its parent; from here it lives and dies with the
    // tabs.
    adapter->setParent(this);
    connect(adapter, &PagedListController::pageLoaded, this, [this, adapter] { pageShown(adapter); });
    connect(adapter, &PagedListController::pageFailed, this, [this, adapter] {
        // A failed page brings no rows to scroll to, and a kept offset would make some later page
        // jump.
        if (adapter == current())
            m_pendingOffset.reset();
    });
    m_tabs.append(Tab{adapter, 0});
    if (m_current < 0) {
        m_current = 0;
        adapter->setTable(m_table);
    }
    return adapter;
}

void PagedTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_current)
        return;
    m_pendingOffset.reset();
    // Read before the table changes hands, as the reload for the other list may move it.
    const double leftAt = m_table ? m_table->contentOffset() : 0;
    if (m_current >= 0) {
        Tab &left = m_tabs[m_current];
        if (m_table)
            left.offset = m_table->contentOffset();
        left.adapter->setTable(nullptr);
    }
    m_current = index;
    const Tab &shown = m_tabs.at(index);
    shown.adapter->setTable(m_table);
    std::optional<double> target = shown.offset;
    // With 200 pinned: left at 150, the table stays put; left at 500, a tab kept at 0 goes to 200
    // and one kept at 350 goes to 350.
    if (m_pinned)
        target = leftAt <= *m_pinned + 1 ? std::nullopt : std::optional(std::max(shown.offset, *m_pinned));
    if (m_table && target)
        m_table->setContentOffset(*target);
    loadCurrent();
    // Compared after loadCurrent(), so that a first load started just now counts as loading.
    if (m_table && target && m_table->contentOffset() != *target && shown.adapter->isLoading())
        m_pendingOffset = target;
    emit currentChanged(index);
}

void PagedTabs::loadCurrent()
{
    PagedListController *adapter = current();
    // With no tab added, m_current is -1 and current() is null.
    if (!adapter || adapter->pageNumber() != 0 || adapter->isLoading())
        return;
    if (m_loader)
        m_loader(m_current);
    else
        adapter->load();
}

void PagedTabs::pageShown(PagedListController *adapter)
{
    if (adapter != current())
        return;
    if (m_pendingOffset && m_table)
        m_table->setContentOffset(*m_pendingOffset);
    m_pendingOffset.reset();
}

double PagedTabs::offsetOf(int index) const
{
    if (index == m_current && m_table)
        return m_table->contentOffset();
    return m_tabs.value(index).offset;
}

} // namespace kerav
