#pragma once

#include "platform/ui/TableView.h"
#include "ui/lists/PagedListController.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace kerav {

// Several paged lists under tabs over one table (a profile's shares,
// questions and answers): only the current tab's list is the table's data
// source. Each tab keeps where its list was scrolled to, so going back to a
// tab shows the rows where the user left them; a tab shown for the first
// time loads its first page. A tab not shown keeps paging (a page on its way
// still lands) without touching the table. An offset the table cannot take
// yet, as the rows of the tab shown are on their way, is taken when its page
// is shown.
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

    // How a tab without a page yet is loaded when it is shown: by default by
    // its adapter's load(), under the waiting overlay. A model that decides
    // for itself (a hidden list asks for nothing) loads it here instead.
    void setLoader(std::function<void(int index)> loader) { m_loader = std::move(loader); }
    // Tabs under a table header whose band stays pinned once the header is
    // scrolled away (a profile). While the header is in sight (the table's
    // offset at most the pinned one + 1) a switch leaves the table where it
    // is; once it is away the tab shown goes to the larger of its kept
    // offset and the pinned one.
    void setPinnedOffset(double offset) { m_pinned = offset; }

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
    void pageShown(PagedListController *adapter);

    QPointer<TableView> m_table;
    QWidget *m_screen = nullptr;
    QList<Tab> m_tabs;
    int m_current = -1;
    std::function<void(int)> m_loader;
    std::optional<double> m_pinned;
    // Where the table goes once the current tab's page is shown.
    std::optional<double> m_pendingOffset;
};

} // namespace kerav
