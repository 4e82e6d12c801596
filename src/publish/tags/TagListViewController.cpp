/*
 * Shows a list of tags with check marks and hands the checked ones to a delegate. The model holds
 * all the state: a tap only asks it to toggle a row, its changed signal runs render(), and
 * render() reloads the table and asks again whether the right bar button may be used. That signal
 * is connected in the constructor, before the views exist, so render() tests for the button and
 * the table first.
 */
#include "publish/tags/TagListViewController.h"

#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLabel>

namespace kerav {

namespace {
const QString kIdentifier = QStringLiteral("TagListCell");
}

TagListViewController::TagListViewController(QWidget *parent) : CommonViewController(parent)
{
    connect(&m_model, &TagListModel::changed, this, &TagListViewController::render);
    followModelCalls(&m_model, this);
}

void TagListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("添加标签"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    m_tableViewTag = new TableView(TableView::Plain, view());
    m_tableViewTag->setObjectName(QStringLiteral("tableViewTag"));
    m_tableViewTag->setRowHeight(kRowHeight);
    m_tableViewTag->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tableViewTag->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_tableViewTag->setDataSource(this);
    m_tableViewTag->setDelegate(this);
    // Sets the button and table from the model as it stands before the load; later changes come in
    // through the changed signal.
    render();
    m_model.load();
}

void TagListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_tableViewTag)
        m_tableViewTag->setGeometry(rect());
}

void TagListViewController::render()
{
    if (rightBtnItem())
        rightBtnItem()->setEnabled(m_model.canFinish());
    if (m_tableViewTag)
        m_tableViewTag->reloadData();
}

TableViewCell *TagListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(kIdentifier);
    // Colors are set once, when a cell is made. Text and image are set on each call, because a
    // dequeued cell still carries those of the row it last showed.
    if (!cell) {
        cell = new TableViewCell(kIdentifier);
        cell->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
        cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
        QPalette palette = cell->textLabel()->palette();
        palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        cell->textLabel()->setPalette(palette);
    }
    const auto tag = m_model.tags().at(indexPath.row);
    cell->textLabel()->setText(tag->strTagName);
    // The check mark at its own size, as every list draws it, not stretched
    // to the row.
    cell->imageView()->setContentMode(ImageView::Center);
    cell->imageView()->setImage(SkinManage::imageNamed(tag->bChecked ? QStringLiteral("list_selected")
                                                                     : QStringLiteral("list_unselected")));
    return cell;
}

void TagListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // No cell is changed here: the new check mark appears when the model's changed signal makes
    // render() reload the table.
    m_model.toggle(indexPath.row);
}

void TagListViewController::righBarClick()
{
    // This method is public, so the disabled button alone would not keep an unfinished choice from
    // reaching the delegate.
    if (!m_model.canFinish())
        return;
    if (delegate)
        delegate->completeChooseTagAction(m_model.chosen());
    backForePage();
}

} // namespace kerav
