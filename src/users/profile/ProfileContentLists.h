#pragma once

#include "users/profile/UserProfileModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace kerav {

class PagedList;
class PagedListController;
class PagedTabs;
class TableView;

// The table side of the three lists under a profile's header (shares,
// praised shares, collected shares), which the model pages: one tab each
// over the page's table, with its scroll offset kept while another is
// shown, the footer's rules, and what the section band shows. The page says
// how a tab's rows are made. Offsets are those of the profile page: -64 at
// rest.
class ProfileContentLists : public QObject
{
    Q_OBJECT
public:
    static constexpr double kBandHeight = 51.5;
    static constexpr double kEmptyViewHeight = 300;
    // The offset beyond which the header is scrolled away and the band
    // pinned under the bar.
    static constexpr double kTableHeaderHeight = 211;

    // The page's table and the model that pages the lists; the screen
    // carries the adapters.
    ProfileContentLists(TableView *table, UserProfileModel *model, QWidget *screen);

    // The adapter of a ProfileListType, for its rows.
    PagedListController *tab(qint64 type) const;
    // The ProfileListType shown (also the band's index).
    qint64 shownType() const;

    // After the record arrives: shows the band's list and loads its first
    // page.
    void start();

    // The footer's load-more: the list shown.
    void loadMore();
    // The band's choice.
    void segmentedAction(int index);

    bool isCollectionHidden() const { return m_model->isCollectionHidden(); }
    PagedList *shownList() const { return m_model->list(shownType()); }
    bool isShownListEmpty() const;
    QString emptyTip() const;
    double bandHeight() const { return isShownListEmpty() ? kBandHeight + kEmptyViewHeight : kBandHeight; }
    bool isFooterAttached() const { return m_footerAttached; }
    // Page requests not answered yet.
    int pendingLoads() const { return m_model->pendingLoads(); }

    // The page offset <-> the table's offset (the table starts under the bar).
    static double pageOffset(double tableOffset) { return tableOffset - 64; }
    static double tableOffset(double pageOffset) { return pageOffset + 64; }

signals:
    // The table was redrawn (a page, a removal, another list): the header
    // follows its offset.
    void tableRedrawn();

private:
    void tabShown();
    void attachFooter(bool attached);

    QPointer<TableView> m_table;
    UserProfileModel *m_model;
    PagedTabs *m_tabs = nullptr;
    bool m_footerAttached = true;
};

} // namespace kerav
