#pragma once

#include "platform/ui/TableView.h"
#include "ui/lists/PagedListController.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kerav {

// Several paged lists under tabs over one table (a profile's shares,
// questions and answers): only the current tab's list is the table's data
// source. Each tab keeps where its list was scrolled to, so going back to a
// tab shows the rows where the user left them; a tab shown for the first
// time loads its first page. A tab not shown keeps paging (a page on its way
// still lands) without touching the table.
class PagedTabs : public QObject
{
    Q_OBJECT
public:
    PagedTabs(TableView *table, QWidget *screen);
    ~PagedTabs() override;

    // A tab with a list of its own, or over a list held elsewhere (a
    // screen's model). The first tab added is current, not yet loaded.
    PagedListController *addTab(PagedList::LastPageRule rule);
    PagedListController *addTab(PagedList *list);

    int count() const { return int(m_tabs.size()); }
    PagedListController *tab(int index) const { return m_tabs.value(index).adapter; }
    int currentIndex() const { return m_current; }
    PagedListController *current() const { return tab(m_current); }

    // Shows a tab: the table's offset is kept for the tab left and given
    // back to the tab shown; the first showing of a tab loads it.
    void setCurrentIndex(int index);
    // Loads the current tab if it has not been loaded yet.
    void loadCurrent();
    // Where a tab's list was left (the table's offset for the current tab).
    double offsetOf(int index) const;

signals:
    void currentChanged(int index);

private:
    struct Tab
    {
        PagedListController *adapter = nullptr;
        double offset = 0;
    };
    PagedListController *added(PagedListController *adapter);

    QPointer<TableView> m_table;
    QWidget *m_screen = nullptr;
    QList<Tab> m_tabs;
    int m_current = -1;
};

} // namespace kerav
