#pragma once

#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/HomeTabRoot.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace kerav {

class MenuVo;
class TableView;

// A home tab root showing a fixed grouped menu of MenuViewCell rows, built
// once at load; a tap is dispatched on the row's strID. Before it pushes a
// screen it hides the home screen's tab bar, and shows it again whenever it
// has appeared.
class MenuRootViewController : public CommonViewController,
                               public HomeTabRoot,
                               public TableViewDataSource,
                               public TableViewDelegate
{
    Q_OBJECT
public:
    using Section = QList<std::shared_ptr<MenuVo>>;

    explicit MenuRootViewController(QWidget *parent = nullptr);
    ~MenuRootViewController() override;

    void setHomeViewController(TabBarController *home) override { homeViewController = home; }
    QPointer<TabBarController> homeViewController;

    TableView *tableViewMenu = nullptr;
    QList<Section> aryMenuSection;

    // The row with the id, or nullptr.
    std::shared_ptr<MenuVo> menuWithID(const QString &strID) const;
    virtual void refreshSkin();

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    // The menu's sections, built once at load.
    virtual QList<Section> initData() = 0;
    // The action of a tapped row.
    virtual void menuSelected(const MenuVo &menu) = 0;
    virtual void layoutMenu();

    // Hides the tab bar and pushes the screen, animated, on this tab.
    void pushScreen(ViewController *screen);
    // The screen made by its layout and identifier, pushed as above.
    void pushScreen(const QString &module, const QString &identifier, const QVariantMap &parameters = {});
    void applyBarColors();

    static std::shared_ptr<MenuVo> menu(const QString &strID, const QString &strName,
                                        const QString &strImageName);
};

} // namespace kerav
