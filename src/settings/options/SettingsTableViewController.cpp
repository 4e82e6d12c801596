/*
 * Feeds a grouped table from arySetting, a list of sections of shared MenuVo rows, and hands
 * selections on to a subclass. viewDidLoad makes the table; the subclass then sets the sections
 * and reloads. Each cell passes through configureCell, and a tap ends in rowSelected. The table's
 * place comes from the virtual tableFrame, asked on load and again on a resize.
 */
#include "settings/options/SettingsTableViewController.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "settings/options/SettingViewCell.h"

namespace kerav {

SettingsTableViewController::SettingsTableViewController(QWidget *parent) : CommonViewController(parent)
{}

SettingsTableViewController::~SettingsTableViewController()
{
    // Qt deletes the child table in the QWidget destructor, after this class's part is gone, so
    // the table must not keep pointers to it.
    if (tableViewSetting) {
        tableViewSetting->setDataSource(nullptr);
        tableViewSetting->setDelegate(nullptr);
    }
}

std::shared_ptr<MenuVo> SettingsTableViewController::row(const QString &strID, const QString &strName,
                                                         const QString &strRemark, bool bBoolValue)
{
    auto menu = std::make_shared<MenuVo>();
    menu->strID = strID;
    menu->strName = strName;
    menu->strRemark = strRemark;
    menu->bBoolValue = bBoolValue;
    return menu;
}

// Takes the first match, section by section. The object returned is the table's own, so writing to
// it changes the row, though only a reload shows it.
std::shared_ptr<MenuVo> SettingsTableViewController::rowWithID(const QString &strID) const
{
    for (const Section &section : arySetting)
        for (const auto &menu : section)
            if (menu->strID == strID)
                return menu;
    return nullptr;
}

void SettingsTableViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    tableViewSetting = new TableView(TableView::Grouped, this);
    tableViewSetting->setRowHeight(SettingViewCell::kHeight);
    tableViewSetting->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewSetting->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewSetting->setDataSource(this);
    tableViewSetting->setDelegate(this);
    tableViewSetting->setGeometry(tableFrame().toRect());
}

QRectF SettingsTableViewController::tableFrame() const
{
    return QRectF(rect());
}

void SettingsTableViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewSetting)
        tableViewSetting->setGeometry(tableFrame().toRect());
}

int SettingsTableViewController::numberOfSections(TableView *)
{
    return int(arySetting.size());
}

int SettingsTableViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < arySetting.size() ? int(arySetting.at(section).size()) : 0;
}

TableViewCell *SettingsTableViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // There is no range check here: the path must lie within the counts given above. configureCell
    // comes last, so an override can read the row the cell was dequeued for.
    SettingViewCell *cell =
        SettingViewCell::dequeue(tableView, arySetting.at(indexPath.section).at(indexPath.row));
    configureCell(cell);
    return cell;
}

void SettingsTableViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.section < 0 || indexPath.section >= arySetting.size())
        return;
    const Section &section = arySetting.at(indexPath.section);
    // The row goes out by reference and is owned by arySetting, so an override that sets new
    // sections may free it while still using it.
    if (indexPath.row >= 0 && indexPath.row < section.size())
        rowSelected(*section.at(indexPath.row));
}

} // namespace kerav
