/*
 * Shows the tag list as a table and lets the user mark rows without a limit. The marks live in the
 * TagListModel: a tap changes the model, its changed signal reloads the table, and the cells read
 * the marks back from the records. The done button passes the marked tags to the delegate and then
 * leaves the screen.
 */
#include "publish/tags/ChooseTagViewController.h"

#include "core/Globals.h"
#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "publish/tags/ChooseTagCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

ChooseTagViewController::ChooseTagViewController(QWidget *parent) : QNavigationViewController(parent)
{
    m_model.setUnlimited(true);
    // Connected before the table exists, because binding earlier choices can already emit changed.
    connect(&m_model, &TagListModel::changed, this, &ChooseTagViewController::render);
    followModelCallsSmall(&m_model, this);
}

void ChooseTagViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("添加话题"));
    Views::setBackgroundColor(view(), SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    auto *doneButton = new Button(view());
    doneButton->setTitle(QStringLiteral("完成"));
    doneButton->setTitleColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Color")));
    connect(doneButton, &Button::clicked, this, &ChooseTagViewController::done);
    setRightBarButton(doneButton);

    m_tableViewTag = new TableView(TableView::Plain, view());
    m_tableViewTag->setObjectName(QStringLiteral("tableViewTag"));
    Views::setFrame(m_tableViewTag, QRectF(0, NAV_BAR_HEIGHT, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT));
    m_tableViewTag->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_tableViewTag->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_tableViewTag->setDataSource(this);
    m_tableViewTag->setDelegate(this);
    // The top bar's overlay stays above the table.
    if (viewTop)
        viewTop->raise();
    // Loading starts once the table has its data source and delegate, so a reply finds them ready
    // to show the rows.
    m_model.load();
}

void ChooseTagViewController::render()
{
    // Null until viewDidLoad; a change before that needs no drawing.
    if (m_tableViewTag)
        m_tableViewTag->reloadData();
}

TableViewCell *ChooseTagViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds only while this identifier is used for ChooseTagCell alone.
    auto *cell = static_cast<ChooseTagCell *>(tableView->dequeueReusableCell(ChooseTagCell::kIdentifier));
    if (!cell)
        cell = new ChooseTagCell;
    cell->setTag(*m_model.tags().at(indexPath.row));
    return cell;
}

double ChooseTagViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    return ChooseTagCell::calculateCellHeight(m_model.tags().at(indexPath.row)->strTagName);
}

void ChooseTagViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The cell is not touched here: toggle emits changed, and the reload redraws the check mark.
    m_model.toggle(indexPath.row);
}

void ChooseTagViewController::done()
{
    // With the limit off, canFinish depends only on the list being loaded, so an empty choice is
    // also delivered.
    if (!m_model.canFinish())
        return;
    if (m_delegate)
        m_delegate->completeChooseTagAction(m_model.chosen());
    backButtonClicked();
}

} // namespace kerav
