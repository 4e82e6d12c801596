#pragma once

#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/HomeTabRoot.h"

#include <QPointer>
#include <QVariantMap>

namespace kerav {

class TableView;

// A home tab root whose page is one grouped menu table, skinned and
// re-skinned on "NOTIFY_REFRESH_SKIN". Before it pushes a screen it hides
// the home screen's tab bar, and shows it again whenever it has appeared.
class MenuTabViewController : public CommonViewController,
                              public HomeTabRoot,
                              public TableViewDataSource,
                              public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MenuTabViewController(QWidget *parent = nullptr);
    ~MenuTabViewController() override;

    void setHomeViewController(TabBarController *home) override { m_homeViewController = home; }
    TabBarController *homeViewController() const { return m_homeViewController; }
    TableView *menuTable() const { return tableViewMenu; }

    virtual void refreshSkin();

protected:
    // Makes the table, this screen its source and delegate.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    // The table over the whole page.
    virtual void layoutMenu();
    void applyBarColors();

    // Hides the tab bar and pushes the screen, animated, on this tab; a
    // missing screen or container pushes nothing.
    void pushScreen(ViewController *screen);

private:
    TableView *tableViewMenu = nullptr;

    QPointer<TabBarController> m_homeViewController;
};

} // namespace kerav
