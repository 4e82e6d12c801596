#include "notify/MessageViewController.h"

#include "notify/MenuMessageCell.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyService.h"
#include "notify/NotifyTypeVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "platform/ui/TableView.h"
#include "ui/screens/Routes.h"

namespace kerav {

namespace {

struct NoticeClock
{
    MessageViewController::Clock clock;
};

NoticeClock &noticeClock()
{
    static NoticeClock instance;
    return instance;
}

const ResetRegistry::Entry messageViewControllerReset("MessageViewController", [] { noticeClock() = {}; });

QDateTime now()
{
    return noticeClock().clock ? noticeClock().clock() : QDateTime::currentDateTimeUtc();
}

constexpr qint64 kFreshMs = 15000;

std::shared_ptr<NotifyTypeVo> row(qint64 type, const QString &name, const QString &image)
{
    auto vo = std::make_shared<NotifyTypeVo>();
    vo->notifyMainType = type;
    vo->strNotifyTypeName = name;
    vo->strNoticeImage = image;
    vo->strNotifyNum = QStringLiteral("");
    return vo;
}

} // namespace

MessageViewController::MessageViewController(QWidget *parent) : MenuTabViewController(parent)
{}

void MessageViewController::setClock(Clock clock)
{
    noticeClock().clock = std::move(clock);
}

void MessageViewController::viewDidLoad()
{
    MenuTabViewController::viewDidLoad();
    setTitle(QStringLiteral("消息"));
    NotificationCenter::defaultCenter().addObserver(NotifyNotices::kRefreshNotifyTypeList, this,
                                                    [this](const Notification &) { updateNoticeNum(false); });
    menuTable()->setRefreshEnabled(true);
    connect(menuTable(), &TableView::refreshRequested, this, [this] { updateNoticeNum(false); });
    aryMenu = {
        row(NotifyMainTypeNotice, QStringLiteral("通知"), QStringLiteral("menu_notify")),
        row(NotifyMainTypeComment, QStringLiteral("赞与评论"), QStringLiteral("menu_comment")),
        row(NotifyMainTypeReward, QStringLiteral("打赏"), QStringLiteral("menu_reward")),
        row(NotifyMainTypeChat, QStringLiteral("聊天"), QStringLiteral("menu_chat")),
        row(NotifyMainTypePrivateMessage, QStringLiteral("私信"), QStringLiteral("menu_private_msg")),
    };
    menuTable()->reloadData();
}

void MessageViewController::updateNoticeNum(bool fromTabSwitch)
{
    if (fromTabSwitch && m_lastNoticeLoad.isValid() && m_lastNoticeLoad.msecsTo(now()) <= kFreshMs)
        return;
    NotifyService::getAllNotifyTypeUnreadNum(
        guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (menuTable())
                menuTable()->endRefreshing();
            if (!info->bSuccess)
                return;
            m_lastNoticeLoad = now();
            const QStringList counts = info->data.toStringList();
            // Element 0 is the total, which no row shows.
            if (counts.size() == 5 && aryMenu.size() == 5) {
                aryMenu[0]->strNotifyNum = counts.at(1);
                aryMenu[1]->strNotifyNum = counts.at(2);
                aryMenu[2]->strNotifyNum = counts.at(3);
                aryMenu[4]->strNotifyNum = counts.at(4);
            }
            if (menuTable())
                menuTable()->reloadData();
        }));
}

int MessageViewController::numberOfRows(TableView *, int)
{
    return int(aryMenu.size());
}

TableViewCell *MessageViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MenuMessageCell *>(tableView->dequeueReusableCell(MenuMessageCell::kReuseIdentifier));
    if (!cell)
        cell = new MenuMessageCell;
    cell->setEntity(aryMenu.value(indexPath.row));
    return cell;
}

double MessageViewController::heightForRow(TableView *, const IndexPath &)
{
    return MenuMessageCell::kHeight;
}

void MessageViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= aryMenu.size())
        return;
    // The choice goes by position, not by category.
    if (indexPath.row == 3) {
        pushScreen(Routes::chatList());
    } else if (indexPath.row == 4) {
        pushScreen(Routes::mainMessageList(1));
    } else {
        pushScreen(Routes::notifyList(aryMenu.at(indexPath.row)->notifyMainType));
    }
}

QString MessageViewController::notifyNum(int row) const
{
    const auto entry = aryMenu.value(row);
    return entry ? entry->strNotifyNum : QString();
}

} // namespace kerav
