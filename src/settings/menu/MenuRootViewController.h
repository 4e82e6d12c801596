#pragma once

#include "ui/screens/MenuTabViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class MenuVo;

// A home tab root showing a fixed grouped menu of MenuViewCell rows, built
// once at load; a tap is dispatched on the row's strID.
class MenuRootViewController : public MenuTabViewController
{
    Q_OBJECT
public:
    // The page's gap above each group of rows: small enough for the longest
    // menu to show whole between the bar and the tab bar.
    static constexpr double kSectionGap = 12;

    using Section = QList<std::shared_ptr<MenuVo>>;

    explicit MenuRootViewController(QWidget *parent = nullptr);

    // The menu shown, by section.
    QList<Section> menuSections() const { return aryMenuSection; }
    // The row with the id, or nullptr.
    std::shared_ptr<MenuVo> menuWithID(const QString &strID) const;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

    // The menu's sections, built once at load.
    virtual QList<Section> initData() = 0;
    // The action of a tapped row.
    virtual void menuSelected(const MenuVo &menu) = 0;

    static std::shared_ptr<MenuVo> menu(const QString &strID, const QString &strName,
                                        const QString &strImageName);

private:
    QList<Section> aryMenuSection;
};

} // namespace kerav
