/*
 * Builds the rankings screen: one pager holding a list page for each leaderboard type. Picking a
 * tab runs segmentedControlChangedValue, which gives the status-bar scroll to that page alone and
 * asks it for its rows, so a leaderboard is requested only once it is picked. Appearing and
 * disappearing set the current page name and open and close the analytics page view.
 */
#include "points/ranking/TopRangkingManageViewController.h"

#include "analytics/VirIvovurere.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "points/PointsTabPager.h"
#include "points/PointsViews.h"
#include "points/ranking/TopRankingModel.h"
#include "points/ranking/TopRankingViewController.h"
#include "ui/AppState.h"

namespace kerav {

namespace {

const QString kPage = QStringLiteral("rankingPage");

} // namespace

TopRangkingManageViewController::TopRangkingManageViewController(QWidget *parent)
    : CommonViewController(parent)
{}

void TopRangkingManageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    setTitle(QStringLiteral("排行榜"));
    m_tabs = new PointsTabPager(TopRankingModel::segmentTitles(), 45, this);
    m_tabs->setGeometry(rect());
    QList<QWidget *> widgets;
    for (int type = 0; type < TopRankingModel::TypeCount; ++type) {
        // Pages are made in type order, so a page's place in m_lists, its tab index and its
        // leaderboard type are the same number.
        auto *list = new TopRankingViewController(type);
        list->setHomeViewController(this);
        addChildViewController(list);
        // The table has to exist before the first tab change below, because setScrollsToTop does
        // nothing on a page without one.
        list->loadViewIfNeeded();
        m_lists << list;
        widgets << list;
    }
    m_tabs->setPages(widgets);
    connect(m_tabs, &PointsTabPager::pageSelected, this,
            &TopRangkingManageViewController::segmentedControlChangedValue);
    // Loads page 0 directly instead of relying on the pager to signal its initial page.
    segmentedControlChangedValue(0);
}

void TopRangkingManageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    AppState::setCurrentPageName(AppState::PAGE_TOP_RANKING);
    VirIvovurere::beginLogPageView(kPage);
}

void TopRangkingManageViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    VirIvovurere::endLogPageView(kPage);
}

void TopRangkingManageViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the pager.
    if (m_tabs)
        m_tabs->setGeometry(rect());
}

void TopRangkingManageViewController::segmentedControlChangedValue(int index)
{
    if (index < 0 || index >= m_lists.size())
        return;
    for (int i = 0; i < m_lists.size(); ++i)
        m_lists.at(i)->setScrollsToTop(i == index);
    m_lists.at(index)->refreshData();
}

} // namespace kerav
