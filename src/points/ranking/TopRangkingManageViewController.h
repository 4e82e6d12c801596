/*
 * Declares the rankings screen, which keeps a pager and its list pages side by side; the index
 * given to segmentedControlChangedValue selects the page to load from m_lists.
 */
#pragma once

#include "ui/screens/CommonViewController.h"

#include <QList>

namespace kerav {

class PointsTabPager;
class TopRankingViewController;

// "排行榜": five leaderboards under one bar of tabs, each loaded when first
// shown.
class TopRangkingManageViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit TopRangkingManageViewController(QWidget *parent = nullptr);

    PointsTabPager *tabs() const { return m_tabs; }
    QList<TopRankingViewController *> lists() const { return m_lists; }

    void segmentedControlChangedValue(int index);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null until viewDidLoad creates it, so tabs() can answer null before then.
    PointsTabPager *m_tabs = nullptr;
    QList<TopRankingViewController *> m_lists;
};

} // namespace kerav
