#include "notify/NotifyListViewController.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyListCell.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyService.h"
#include "notify/NotifyVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/Routes.h"
#include "ui/views/NoSearchView.h"

#include <QMouseEvent>

namespace kerav {

namespace {

QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}

constexpr double kSwipeDistance = 20;

} // namespace

NotifyListViewController::NotifyListViewController(QWidget *parent) : CommonViewController(parent)
{}

NotifyListViewController::~NotifyListViewController()
{
    if (tableViewNotify)
        tableViewNotify->setDelegate(nullptr);
}

QString NotifyListViewController::titleFor(qint64 mainType)
{
    switch (mainType) {
    case NotifyMainTypeNotice:
        return QStringLiteral("通知");
    case NotifyMainTypeComment:
        return QStringLiteral("赞与评论");
    case NotifyMainTypeReward:
        return QStringLiteral("打赏");
    case NotifyMainTypePrivateMessage:
        return QStringLiteral("私信");
    default:
        return QString();
    }
}

void NotifyListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(titleFor(nNotifyMainType));
    noSearchView =
        new NoSearchView(QRectF(rect()), QStringLiteral("还没有收到%1").arg(titleFor(nNotifyMainType)), this);
    noSearchView->hide();
    rightBtnItemWithTitle(QStringLiteral("编辑"));
    tableViewNotify = new TableView(TableView::Plain, this);
    tableViewNotify->setBackgroundColor(skin("Page_BK_Color"));
    tableViewNotify->setSeparatorColor(skin("Wire_Frame_Color"));
    tableViewNotify->setDelegate(this);
    tableViewNotify->setGeometry(rect());
    tableViewNotify->installEventFilter(this);
    list = new PagedListController(tableViewNotify, this, PagedListController::TotalCount);
    list->setKeepsRowsOnEmptyPage(true);
    const qint64 type = nNotifyMainType;
    list->setFetch([type](int page, ServerResultBlock result) {
        NotifyService::getNotifyListByType(type, page, std::move(result));
    });
    list->setCell<NotifyVo>(
        [this, type](TableView *table, const std::shared_ptr<NotifyVo> &notify, const IndexPath &) {
            auto *cell =
                static_cast<NotifyListCell *>(table->dequeueReusableCell(NotifyListCell::kReuseIdentifier));
            if (!cell) {
                cell = new NotifyListCell;
                connect(cell, &NotifyListCell::deleteRequested, this,
                        [this](const std::shared_ptr<NotifyVo> &n) { deleteSingleNotice(n); });
                connect(cell, &NotifyListCell::readToggleRequested, this,
                        [this](const std::shared_ptr<NotifyVo> &n) {
                            setSingleNoticeToReadOrNot(n, n->nReadState == 0 ? 1 : 0);
                        });
            }
            cell->nNotifyMainType = type;
            cell->setEntity(notify);
            return cell;
        });
    connect(list, &PagedListController::pageLoaded, this, [this] { placeEmptyNote(); });
    connect(tableViewNotify, &TableView::didScroll, this, [this] { closeSwipes(); });
    bRefreshWhenBack = false;
    loadNewData(true);
}

void NotifyListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewNotify)
        tableViewNotify->setGeometry(rect());
    if (noSearchView)
        noSearchView->setGeometry(rect());
}

void NotifyListViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    if (bRefreshWhenBack)
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("RefreshNotifyTypeList"));
}

QList<std::shared_ptr<NotifyVo>> NotifyListViewController::aryNotify() const
{
    return list ? list->records<NotifyVo>() : QList<std::shared_ptr<NotifyVo>>();
}

void NotifyListViewController::loadNewData(bool reload)
{
    if (!list)
        return;
    if (reload)
        list->refresh();
    else
        list->loadMore();
}

void NotifyListViewController::placeEmptyNote()
{
    if (!noSearchView)
        return;
    noSearchView->setVisible(list->count() == 0);
    noSearchView->raise();
}

void NotifyListViewController::markSent()
{
    bRefreshWhenBack = true;
}

void NotifyListViewController::setSingleNoticeToReadOrNot(const std::shared_ptr<NotifyVo> &notify,
                                                          qint64 state)
{
    if (!notify)
        return;
    if (state != 0) {
        // The server would take it as read: the row alone shows unread.
        notify->nReadState = state;
        tableViewNotify->reloadData();
        return;
    }
    markSent();
    NotifyService::setNoticeToReadOrNot(
        notify->strID, state,
        waitingCall(this, [this, notify, state](const std::shared_ptr<ServerReturnInfo> &) {
            notify->nReadState = state;
            tableViewNotify->reloadData();
        }));
}

void NotifyListViewController::deleteSingleNotice(const std::shared_ptr<NotifyVo> &notify)
{
    if (!notify)
        return;
    markSent();
    NotifyService::deleteNoticeByID(
        notify->strID, waitingCall(this, [this, notify](const std::shared_ptr<ServerReturnInfo> &) {
            list->removeRecords<NotifyVo>(
                [&notify](const std::shared_ptr<NotifyVo> &n) { return n == notify; });
        }));
}

void NotifyListViewController::righBarClick()
{
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("全部已读"), QStringLiteral("全部删除")});
    sheet->setObjectName(QStringLiteral("NotifyEditSheet"));
    QPointer<NotifyListViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self)
            return;
        if (index == 1)
            self->setAllRead();
        else if (index == 2)
            self->deleteAll();
    });
    sheet->show(window());
}

void NotifyListViewController::setAllRead()
{
    markSent();
    NotifyService::setNoticeToReadByType(nNotifyMainType,
                                         waitingCall(this, [this](const std::shared_ptr<ServerReturnInfo> &) {
                                             for (const auto &notify : aryNotify())
                                                 notify->nReadState = 0;
                                             tableViewNotify->reloadData();
                                         }));
}

void NotifyListViewController::deleteAll()
{
    // Everything of the category goes on the server: ask first.
    auto *confirm =
        new AlertView(QString(), QStringLiteral("确定删除全部%1？").arg(titleFor(nNotifyMainType)), nullptr,
                      QStringLiteral("取消"), {QStringLiteral("删除")});
    confirm->setObjectName(QStringLiteral("NotifyDeleteAllConfirm"));
    QPointer<NotifyListViewController> self(this);
    connect(confirm, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self || index != 1)
            return;
        self->markSent();
        NotifyService::deleteNoticeByType(
            self->nNotifyMainType, waitingCall(self, [self](const std::shared_ptr<ServerReturnInfo> &) {
                // The empty note waits for the next load.
                self->list->removeRecords<NotifyVo>([](const std::shared_ptr<NotifyVo> &) { return true; });
            }));
    });
    confirm->show(window());
}

bool NotifyListViewController::openTarget(const NotifyVo &notify)
{
    const qint64 sub = notify.notifySubType;
    ViewController *target = nullptr;
    if (sub == 30 || sub == 31)
        target = Routes::shareDetail(notify.strRefID, {}, notify.strTitleID);
    else if (sub == 32 || sub == 42 || sub == 43)
        target = Routes::shareDetail(notify.strRefID);
    else if (sub >= 33 && sub <= 38)
        target = Routes::shareDetail(notify.strRefID, QStringLiteral("qa"));
    else if (sub == 40)
        target = Routes::suggestionDetail(notify.strRefID);
    else if (sub == 39)
        target = Routes::userProfile(notify.strRefID);
    else if (sub == 41)
        target = Routes::pointsDetail();
    else if (notify.notifyMainType == NotifyMainTypeGuessing)
        target = Routes::myLottery();
    else
        return false;
    NavigationController *navigation = navigationController();
    if (!target || !navigation) {
        delete target;
        return false;
    }
    navigation->pushViewController(target, true);
    return true;
}

double NotifyListViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto notify = list ? list->recordAt<NotifyVo>(indexPath.row) : nullptr;
    return notify ? NotifyListCell::heightFor(*notify, nNotifyMainType, tableView->width()) : 70;
}

void NotifyListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto notify = list->recordAt<NotifyVo>(indexPath.row);
    if (!notify)
        return;
    openTarget(*notify);
    // The mark goes out while the target is already showing.
    if (notify->nReadState == 1) {
        notify->nReadState = 0;
        tableView->reloadData();
        setSingleNoticeToReadOrNot(notify, 0);
    }
}

void NotifyListViewController::closeSwipes()
{
    if (!tableViewNotify)
        return;
    for (TableViewCell *cell : tableViewNotify->visibleCells())
        if (auto *row = qobject_cast<NotifyListCell *>(cell))
            row->setSwipeOpen(false);
}

bool NotifyListViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tableViewNotify)
        return CommonViewController::eventFilter(watched, event);
    // A sideways drag on a row reveals (leftwards) or hides its buttons.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent *>(event)->position();
        m_swiped = false;
        break;
    case QEvent::MouseMove: {
        if (!m_pressAt || m_swiped)
            break;
        const QPointF delta = static_cast<QMouseEvent *>(event)->position() - *m_pressAt;
        if (std::abs(delta.x()) < kSwipeDistance || std::abs(delta.x()) < 2 * std::abs(delta.y()))
            break;
        const auto path = tableViewNotify->indexPathForRowAt(*m_pressAt);
        auto *row = path ? qobject_cast<NotifyListCell *>(tableViewNotify->cellForRow(*path)) : nullptr;
        if (!row)
            break;
        m_swiped = true;
        const bool open = delta.x() < 0;
        closeSwipes();
        row->setSwipeOpen(open);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressAt.reset();
        if (m_swiped) {
            m_swiped = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace kerav
