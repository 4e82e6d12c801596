#pragma once

#include "ui/screens/CommonViewController.h"

#include <QList>

namespace kerav {

class IntegrationDetailViewController;
class PointsTabPager;
class PointsTotalModel;

// "积分明细": the points received, spent and, for a moderator, earned as
// moderator, each in a tab that loads when first shown and again after a
// movement of the points; the moderator's total read as the screen opens.
class IntegrationDetailManageViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit IntegrationDetailManageViewController(QWidget *parent = nullptr);

    PointsTabPager *tabs() const { return m_tabs; }
    QList<IntegrationDetailViewController *> pages() const { return m_pages; }

    // Shows the tab's page, loading it the first time.
    void segmentedControlChangedValue(int index);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PointsTabPager *m_tabs = nullptr;
    PointsTotalModel *m_total = nullptr;
    // The tabs shown at least once.
    QList<int> m_shown;
    QList<IntegrationDetailViewController *> m_pages;
};

} // namespace kerav
