/*
 * Turns the sections a subclass returns from initData into table rows, and a tap back into a
 * menuSelected call. The sections are built in viewDidLoad and then read by the table's callbacks,
 * so counts, cells and taps share one list.
 */
#include "settings/menu/MenuRootViewController.h"

#include "core/model/MenuVo.h"
#include "platform/ui/TableView.h"
#include "settings/menu/MenuViewCell.h"

namespace kerav {

MenuRootViewController::MenuRootViewController(QWidget *parent) : MenuTabViewController(parent)
{}

std::shared_ptr<MenuVo> MenuRootViewController::menu(const QString &strID, const QString &strName,
                                                     const QString &strImageName)
{
    auto row = std::make_shared<MenuVo>();
    row->strID = strID;
    row->strName = strName;
    row->strImageName = strImageName;
    return row;
}

std::shared_ptr<MenuVo> MenuRootViewController::menuWithID(const QString &strID) const
{
    for (const Section &section : aryMenuSection)
        for (const auto &row : section)
            if (row->strID == strID)
                return row;
    return nullptr;
}

void MenuRootViewController::viewDidLoad()
{
    // The base runs first because the table is used right after it. initData is called here and
    // not in the constructor, where a virtual call would not reach the subclass's override. The
    // reload follows the assignment so that the table reads the new sections.
    MenuTabViewController::viewDidLoad();
    menuTable()->setRowHeight(MenuViewCell::kHeight);
    aryMenuSection = initData();
    menuTable()->reloadData();
}

int MenuRootViewController::numberOfSections(TableView *)
{
    return int(aryMenuSection.size());
}

int MenuRootViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < aryMenuSection.size() ? int(aryMenuSection.at(section).size()) : 0;
}

TableViewCell *MenuRootViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // No range check here: the path must lie within the counts given by numberOfSections and
    // numberOfRows.
    return MenuViewCell::dequeue(tableView, aryMenuSection.at(indexPath.section).at(indexPath.row));
}

void MenuRootViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.section < 0 || indexPath.section >= aryMenuSection.size())
        return;
    const Section &section = aryMenuSection.at(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= section.size())
        return;
    // The copied pointer keeps the row alive while menuSelected runs, whatever happens to the
    // list.
    const std::shared_ptr<MenuVo> row = section.at(indexPath.row);
    menuSelected(*row);
}

double MenuRootViewController::heightForHeader(TableView *, int)
{
    return kSectionGap;
}

QWidget *MenuRootViewController::viewForHeader(TableView *, int)
{
    return nullptr;
}

} // namespace kerav
