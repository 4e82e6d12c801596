#pragma once

#include "ui/screens/CommonViewController.h"

#include <QList>

namespace kerav {

class IntegrationDetailViewController;
class PointsTabPager;

// "积分明细": the points received, spent and, for a moderator, earned as
// moderator, each in a tab that loads when first shown.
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
    QList<IntegrationDetailViewController *> m_pages;
};

} // namespace kerav
