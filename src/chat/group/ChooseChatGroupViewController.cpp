/*
 * Shows the model's groups in a table and passes the tapped one on. Opening the screen and pulling
 * the table down both lead to refreshView, which starts a load; the model's loaded signal then
 * ends the pull and redraws the rows. The rows are read straight from the model, so the screen
 * keeps no list of its own.
 */
#include "chat/group/ChooseChatGroupViewController.h"

#include "chat/group/ChooseChatGroupCell.h"
#include "chat/group/ChooseChatGroupModel.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

ChooseChatGroupViewController::ChooseChatGroupViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new ChooseChatGroupModel(this))
{
    connect(m_model, &ChooseChatGroupModel::loaded, this, [this] {
        // The table is used unchecked here, so a load must not start before viewDidLoad has made
        // it.
        tableViewGroup->endRefreshing();
        tableViewGroup->reloadData();
    });
}

ChooseChatGroupViewController::~ChooseChatGroupViewController()
{
    // The table may be destroyed later than this part of the object, so it must not call back into
    // it. It is null if the view was never loaded.
    if (tableViewGroup) {
        tableViewGroup->setDataSource(nullptr);
        tableViewGroup->setDelegate(nullptr);
    }
}

void ChooseChatGroupViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    Views::setBackgroundColor(view(), skin("Function_BK_Color"));
    setTitle(QStringLiteral("选择一个群"));
    tableViewGroup = new TableView(TableView::Plain, view());
    tableViewGroup->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewGroup->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewGroup->setRefreshEnabled(true);
    tableViewGroup->setDataSource(this);
    tableViewGroup->setDelegate(this);
    tableViewGroup->setGeometry(view()->rect());
    connect(tableViewGroup, &TableView::refreshRequested, this, &ChooseChatGroupViewController::refreshView);
    // Connected before the first load, so that load's calls are followed as well.
    followModelCalls(m_model, view());
    refreshView();
}

void ChooseChatGroupViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad has made the table.
    if (tableViewGroup)
        tableViewGroup->setGeometry(view()->rect());
}

void ChooseChatGroupViewController::refreshView()
{
    m_model->load();
}

const QList<std::shared_ptr<GroupVo>> &ChooseChatGroupViewController::groups() const
{
    return m_model->groups();
}

int ChooseChatGroupViewController::numberOfRows(TableView *, int)
{
    return int(m_model->groups().size());
}

TableViewCell *ChooseChatGroupViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because cells under this identifier are made below as ChooseChatGroupCell.
    auto *cell = static_cast<ChooseChatGroupCell *>(
        tableView->dequeueReusableCell(ChooseChatGroupCell::kReuseIdentifier));
    if (!cell)
        cell = new ChooseChatGroupCell;
    cell->setEntity(m_model->groupAt(indexPath.row));
    return cell;
}

double ChooseChatGroupViewController::heightForRow(TableView *, const IndexPath &)
{
    return ChooseChatGroupCell::kHeight;
}

void ChooseChatGroupViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The local pointer keeps the group alive even if the delegate closes this screen during the
    // call. Nothing of the screen is touched afterwards.
    const auto group = m_model->groupAt(indexPath.row);
    if (delegate && group)
        delegate->completeChooseChatGroup(group);
}

} // namespace kerav
