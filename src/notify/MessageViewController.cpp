#include "notify/MessageViewController.h"

#include "notify/MenuMessageCell.h"
#include "notify/MessageModel.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyTypeVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "ui/screens/Routes.h"

namespace kerav {

MessageViewController::MessageViewController(QWidget *parent)
    : MenuTabViewController(parent), m_model(new MessageModel(this))
{
    // The pull's spinner turns while counts are asked for.
    connect(m_model, &MessageModel::busyChanged, this, [this](bool busy) {
        if (!busy && menuTable())
            menuTable()->endRefreshing();
    });
    connect(m_model, &MessageModel::countsChanged, this, [this] {
        if (menuTable())
            menuTable()->reloadData();
    });
}

void MessageViewController::viewDidLoad()
{
    MenuTabViewController::viewDidLoad();
    setTitle(QStringLiteral("消息"));
    NotificationCenter::defaultCenter().addObserver(NotifyNotices::kRefreshNotifyTypeList, this,
                                                    [this](const Notification &) { updateNoticeNum(false); });
    menuTable()->setRefreshEnabled(true);
    connect(menuTable(), &TableView::refreshRequested, this, [this] { updateNoticeNum(false); });
    menuTable()->reloadData();
}

void MessageViewController::updateNoticeNum(bool fromTabSwitch)
{
    m_model->load(fromTabSwitch);
}

QDateTime MessageViewController::lastNoticeLoad() const
{
    return m_model->lastLoad();
}

int MessageViewController::numberOfRows(TableView *, int)
{
    return int(m_model->rows().size());
}

TableViewCell *MessageViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MenuMessageCell *>(tableView->dequeueReusableCell(MenuMessageCell::kReuseIdentifier));
    if (!cell)
        cell = new MenuMessageCell;
    cell->setEntity(m_model->rowAt(indexPath.row));
    return cell;
}

double MessageViewController::heightForRow(TableView *, const IndexPath &)
{
    return MenuMessageCell::kHeight;
}

void MessageViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto entry = m_model->rowAt(indexPath.row);
    if (!entry)
        return;
    switch (MessageModel::targetOf(indexPath.row)) {
    case MessageModel::Target::ChatList:
        pushScreen(Routes::chatList());
        break;
    case MessageModel::Target::PrivateMessages:
        pushScreen(Routes::mainMessageList(1));
        break;
    case MessageModel::Target::NotifyList:
        pushScreen(Routes::notifyList(entry->notifyMainType));
        break;
    }
}

QString MessageViewController::notifyNum(int row) const
{
    return m_model->notifyNum(row);
}

} // namespace kerav
