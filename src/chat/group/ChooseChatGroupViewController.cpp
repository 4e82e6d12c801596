#include "chat/group/ChooseChatGroupViewController.h"

#include "chat/group/ChooseChatGroupCell.h"
#include "core/model/GroupVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

ChooseChatGroupViewController::ChooseChatGroupViewController(QWidget *parent) : CommonViewController(parent)
{}

ChooseChatGroupViewController::~ChooseChatGroupViewController()
{
    if (tableViewGroup) {
        tableViewGroup->setDataSource(nullptr);
        tableViewGroup->setDelegate(nullptr);
    }
}

void ChooseChatGroupViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    Views::setBackgroundColor(view(), Qt::white);
    setTitle(QStringLiteral("选择一个群"));
    tableViewGroup = new TableView(TableView::Plain, view());
    tableViewGroup->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewGroup->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewGroup->setRefreshEnabled(true);
    tableViewGroup->setDataSource(this);
    tableViewGroup->setDelegate(this);
    tableViewGroup->setGeometry(view()->rect());
    connect(tableViewGroup, &TableView::refreshRequested, this, &ChooseChatGroupViewController::refreshView);
    refreshView();
}

void ChooseChatGroupViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewGroup)
        tableViewGroup->setGeometry(view()->rect());
}

void ChooseChatGroupViewController::refreshView()
{
    Common::showProgressView(QString(), view(), false);
    ServerProvider::getJoinedChatGroupList(guarded(this, [this](std::shared_ptr<ServerReturnInfo> info) {
        Common::hideProgressView(view());
        tableViewGroup->endRefreshing();
        if (!info->bSuccess) {
            Common::tipAlert(info->strErrorMsg);
            return;
        }
        aryGroup = listOf<GroupVo>(info->data);
        tableViewGroup->reloadData();
    }));
}

int ChooseChatGroupViewController::numberOfRows(TableView *, int)
{
    return int(aryGroup.size());
}

TableViewCell *ChooseChatGroupViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ChooseChatGroupCell *>(
        tableView->dequeueReusableCell(ChooseChatGroupCell::kReuseIdentifier));
    if (!cell)
        cell = new ChooseChatGroupCell;
    cell->setEntity(aryGroup.at(indexPath.row));
    return cell;
}

double ChooseChatGroupViewController::heightForRow(TableView *, const IndexPath &)
{
    return ChooseChatGroupCell::kHeight;
}

void ChooseChatGroupViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (delegate && indexPath.row < aryGroup.size())
        delegate->completeChooseChatGroup(aryGroup.at(indexPath.row));
}

} // namespace kerav
