#include "settings/options/PushSettingViewController.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyService.h"
#include "notify/NotifyVo.h"
#include "platform/ui/TableView.h"
#include "settings/options/PushSettingCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace kerav {

namespace {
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

PushSettingViewController::PushSettingViewController(QWidget *parent) : CommonViewController(parent)
{}

PushSettingViewController::~PushSettingViewController()
{
    if (tableViewPush) {
        tableViewPush->setDataSource(nullptr);
        tableViewPush->setDelegate(nullptr);
    }
}

QJsonArray PushSettingViewController::switchedOn(const QList<QList<std::shared_ptr<NotifyVo>>> &groups)
{
    QJsonArray on;
    for (const auto &group : groups)
        for (const auto &row : group)
            if (row->nPush == 1)
                on.append(QJsonObject{{QStringLiteral("subclassId"), row->notifySubType}});
    return on;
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

    m_aryData.clear();
    NotifyService::getPushSwitchSettingList(
        waitingCall(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_aryData += info->data.value<QList<QList<std::shared_ptr<NotifyVo>>>>();
            tableViewPush->reloadData();
        }));
}

void PushSettingViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewPush)
        tableViewPush->setGeometry(rect());
}

void PushSettingViewController::updatePushSetting(const std::shared_ptr<NotifyVo> &changed)
{
    Common::showProgressView(QString(), this, false);
    NotifyService::updatePushSwitchSetting(
        switchedOn(m_aryData), guarded(this, [this, changed](const std::shared_ptr<ServerReturnInfo> &info) {
            Common::hideProgressView(this);
            if (info->bSuccess)
                return;
            // Only the row this request was for goes back.
            changed->nPush = changed->nPush == 1 ? 0 : 1;
            tableViewPush->reloadData();
            Common::tipAlert(info->strErrorMsg);
        }));
}

int PushSettingViewController::numberOfSections(TableView *)
{
    return int(m_aryData.size());
}

int PushSettingViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < m_aryData.size() ? int(m_aryData.at(section).size()) : 0;
}

TableViewCell *PushSettingViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<PushSettingCell *>(tableView->dequeueReusableCell(PushSettingCell::kReuseIdentifier));
    if (!cell) {
        cell = new PushSettingCell;
        connect(cell, &PushSettingCell::pushChanged, this, &PushSettingViewController::updatePushSetting);
    }
    cell->setEntity(m_aryData.at(indexPath.section).at(indexPath.row));
    return cell;
}

void PushSettingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
