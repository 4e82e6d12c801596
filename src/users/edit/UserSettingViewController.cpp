/*
 * Shows the current user's profile fields in a grouped table and opens an editor for the row
 * tapped. The rows are built once, when the view loads, and the table then reads them by section
 * and row. An editor receives the same shared row object the table draws, so after the refresh
 * notice a reload is enough to show the new value.
 */
#include "users/edit/UserSettingViewController.h"

#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "users/UsersNotices.h"
#include "users/edit/EditUserHeaderViewController.h"
#include "users/edit/UserEditViewController.h"
#include "users/edit/UserSettingCell.h"
#include "users/edit/UserSettingRows.h"

namespace kerav {

UserSettingViewController::UserSettingViewController(QWidget *parent) : CommonViewController(parent)
{}

UserSettingViewController::~UserSettingViewController()
{
    // The table is a child widget, so it is deleted only after this class's part of the object is
    // gone. Clearing both pointers here keeps it from calling back into a half-destroyed screen.
    // It is null if the view never loaded.
    if (tableViewUserInfo) {
        tableViewUserInfo->setDataSource(nullptr);
        tableViewUserInfo->setDelegate(nullptr);
    }
}

void UserSettingViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("个人资料设置"));
    Views::setBackgroundColor(this, skin("Function_BK_Color"));
    tableViewUserInfo = new TableView(TableView::Grouped, this);
    tableViewUserInfo->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewUserInfo->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewUserInfo->setDataSource(this);
    tableViewUserInfo->setDelegate(this);
    tableViewUserInfo->setGeometry(rect());
    NotificationCenter::defaultCenter().addObserver(UsersNotices::kRefreshUserDetail, this,
                                                    [this](const auto &) { refreshUserInfo(); });
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // Without a current user the rows come from a default record, so the table keeps its four
    // sections. The rows must be in place before the reload below, which reads them.
    arySection = UserSettingRows::rowsFor(user ? *user : UserVo());
    tableViewUserInfo->reloadData();
}

void UserSettingViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the table.
    if (tableViewUserInfo)
        tableViewUserInfo->setGeometry(rect());
}

void UserSettingViewController::refreshUserInfo()
{
    if (tableViewUserInfo)
        tableViewUserInfo->reloadData();
}

int UserSettingViewController::numberOfSections(TableView *)
{
    return int(arySection.size());
}

int UserSettingViewController::numberOfRows(TableView *, int section)
{
    // value() gives an empty list for a section out of range, hence 0 rows.
    return int(arySection.value(section).size());
}

TableViewCell *UserSettingViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because the cells made below are UserSettingCell objects with this same reuse
    // identifier. Another cell class in this table would need an identifier of its own.
    auto *cell =
        static_cast<UserSettingCell *>(tableView->dequeueReusableCell(UserSettingCell::kReuseIdentifier));
    if (!cell)
        cell = new UserSettingCell;
    // setEntity replaces the content of a reused cell, and an index out of range arrives as a null
    // row, which it accepts.
    cell->setEntity(arySection.value(indexPath.section).value(indexPath.row));
    return cell;
}

double UserSettingViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto row = arySection.value(indexPath.section).value(indexPath.row);
    // 44 matches the height of a plain text row, for an index without a row.
    return row ? UserSettingCell::heightFor(*row) : 44;
}

void UserSettingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto row = arySection.value(indexPath.section).value(indexPath.row);
    // Leaving before an editor is created matters: it has no parent, and nothing here would delete
    // it.
    if (!row || !navigationController())
        return;
    if (row->strKey == QLatin1String("headerImage")) {
        auto *editor = new EditUserHeaderViewController;
        // The row goes in before the push, because the editor needs it when its view loads.
        editor->setMenuVo(row);
        navigationController()->pushViewController(editor, true);
    } else {
        auto *editor = new UserEditViewController;
        editor->setMenuVo(row);
        navigationController()->pushViewController(editor, true);
    }
}

} // namespace kerav
