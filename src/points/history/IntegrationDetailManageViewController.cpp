/*
 * Hosts the tabs of the points history, one child page per transaction type. viewDidLoad builds
 * the pages from the user's badge, connects tab changes, the moderator total and the notice of
 * moved points, then selects the first tab and asks for the total. A page loads its rows when its
 * tab is first shown, and m_shown remembers which tabs a later notice has to reload.
 */
#include "points/history/IntegrationDetailManageViewController.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "points/PointsTabPager.h"
#include "points/history/IntegrationDetailModel.h"
#include "points/history/IntegrationDetailViewController.h"
#include "points/level/PointsTotalModel.h"
#include "ui/UiNotices.h"

namespace kerav {

IntegrationDetailManageViewController::IntegrationDetailManageViewController(QWidget *parent)
    : CommonViewController(parent)
{}

void IntegrationDetailManageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("积分明细"));
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // Without a user the badge counts as 0, which gives the two common tabs.
    const QStringList titles = IntegrationDetailModel::tabTitles(user ? user->nBadge : 0);
    m_tabs = new PointsTabPager(titles, 44, this);
    m_tabs->setGeometry(rect());
    QList<QWidget *> widgets;
    // The tab position is also the page type sent to the server, so the order of the titles must
    // stay in step with the types.
    for (int type = 0; type < titles.size(); ++type) {
        auto *page = new IntegrationDetailViewController(type);
        addChildViewController(page);
        // Creates the page's labels now, because setModeratorText drops a total that arrives
        // before they exist.
        page->loadViewIfNeeded();
        m_pages << page;
        widgets << page;
    }
    m_tabs->setPages(widgets);
    connect(m_tabs, &PointsTabPager::pageSelected, this,
            &IntegrationDetailManageViewController::segmentedControlChangedValue);
    m_total = new PointsTotalModel(this);
    connect(m_total, &PointsTotalModel::totalChanged, this, [this] {
        // The total goes to every page; those without a moderator header ignore it.
        for (IntegrationDetailViewController *page : std::as_const(m_pages))
            page->setModeratorText(PointsTotalModel::moderatorTotal());
    });
    // A movement is a row of the ledger: the tabs shown load again.
    NotificationCenter::defaultCenter().addObserver(UiNotices::kPointsMoved, this,
                                                    [this](const Notification &) {
                                                        // Tabs not yet shown are left out, as they fetch
                                                        // their rows when first opened.
                                                        for (int index : std::as_const(m_shown))
                                                            m_pages.at(index)->loadNewData(true);
                                                    });
    segmentedControlChangedValue(0);
    m_total->refresh();
}

void IntegrationDetailManageViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_tabs)
        m_tabs->setGeometry(rect());
}

void IntegrationDetailManageViewController::segmentedControlChangedValue(int index)
{
    // Also covers calls made before viewDidLoad, when there are no pages.
    if (index < 0 || index >= m_pages.size())
        return;
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setScrollsToTop(i == index);
    // Each index is kept once, so a notice reloads a tab once however often it was visited.
    if (!m_shown.contains(index))
        m_shown.append(index);
    m_pages.at(index)->refreshData();
}

} // namespace kerav
