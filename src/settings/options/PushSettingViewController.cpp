/*
 * Lists the reminder kinds in a grouped table with a switch per row, and serves as the table's
 * data source and delegate. The model owns the groups: loading fills them, its signal reloads the
 * table, and the row methods read straight from them. A flip travels from the cell's signal to
 * updatePushSetting() and on to the model's save(). A failed save comes back by the same signal
 * that follows a load.
 */
#include "settings/options/PushSettingViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "settings/options/PushSettingCell.h"
#include "settings/options/PushSettingModel.h"
#include "ui/alerts/ScreenCall.h"

#include <QLabel>

namespace kerav {

namespace {
// Makes a wrapped, muted text for above or below the table; it has no parent until it is handed to
// the table.
QLabel *note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(15, 8, 15, 8);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}
} // namespace

PushSettingViewController::PushSettingViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new PushSettingModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &PushSettingModel::groupsChanged, this, [this] {
        if (tableViewPush)
            tableViewPush->reloadData();
    });
}

PushSettingViewController::~PushSettingViewController()
{
    // The table is a child widget and is deleted only in the QWidget base destructor, after this
    // class's own part is gone. Clearing both pointers keeps it from calling back into a
    // half-destroyed screen.
    if (tableViewPush) {
        tableViewPush->setDataSource(nullptr);
        tableViewPush->setDelegate(nullptr);
    }
}

// Returns a copy of the lists, but the records in them are the model's own.
QList<QList<std::shared_ptr<NotifyVo>>> PushSettingViewController::aryData() const
{
    return m_model->groups();
}

void PushSettingViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("推送消息设置"));
    tableViewPush = new TableView(TableView::Grouped, this);
    tableViewPush->setObjectName(QStringLiteral("tableViewPush"));
    tableViewPush->setRowHeight(44);
    tableViewPush->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewPush->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewPush->setDataSource(this);
    tableViewPush->setDelegate(this);
    tableViewPush->setGeometry(rect());
    headerLabel = note(QStringLiteral("选择要推送给你的提醒"));
    headerLabel->resize(int(width()), 36);
    tableViewPush->setTableHeaderView(headerLabel);
    footerLabel = note(QStringLiteral("关闭后，此类提醒不再推送，但仍会出现在消息中"));
    footerLabel->resize(int(width()), 52);
    tableViewPush->setTableFooterView(footerLabel);

    // Comes last, so that the table is ready when the answer makes the model signal.
    m_model->load();
}

void PushSettingViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize may come before viewDidLoad() has made the table.
    if (tableViewPush)
        tableViewPush->setGeometry(rect());
}

void PushSettingViewController::updatePushSetting(const std::shared_ptr<NotifyVo> &changed)
{
    m_model->save(changed);
}

int PushSettingViewController::numberOfSections(TableView *)
{
    return int(m_model->groups().size());
}

int PushSettingViewController::numberOfRows(TableView *, int section)
{
    const auto &groups = m_model->groups();
    // A section outside the groups has no rows, which keeps the at() call below from being reached
    // with a bad index through this count.
    return section >= 0 && section < groups.size() ? int(groups.at(section).size()) : 0;
}

TableViewCell *PushSettingViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on this reuse identifier being used in this table for PushSettingCell alone.
    auto *cell =
        static_cast<PushSettingCell *>(tableView->dequeueReusableCell(PushSettingCell::kReuseIdentifier));
    if (!cell) {
        cell = new PushSettingCell;
        // Connected only when the cell is made. A reused cell keeps its connection, and connecting
        // again on each use would save several times for one flip.
        connect(cell, &PushSettingCell::pushChanged, this, &PushSettingViewController::updatePushSetting);
    }
    // The cell receives the model's own record, not a copy, so its flip is seen by the next
    // save().
    cell->setEntity(m_model->groups().at(indexPath.section).at(indexPath.row));
    return cell;
}

void PushSettingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // A tap on the row changes nothing; only the switch does, so the highlight is removed at once.
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
