/*
 * Shows one category's reminds in a table and passes reads and deletes to NotifyListModel, which
 * makes the server calls. The main type has to be set before viewDidLoad, which builds the empty
 * note, the table and its cells' factory and starts the first load. Loaded pages are reported by
 * PagedListController, changed read marks by rowsChanged. An event filter on the table turns
 * sideways drags into opened or closed row buttons, with m_pressAt and m_swiped carrying the drag
 * from event to event.
 */
#include "notify/NotifyListViewController.h"

#include "core/model/PostKind.h"
#include "core/skin/SkinManage.h"
#include "notify/NotifyListCell.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyNotices.h"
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

// The least sideways travel of a swipe, in the table's coordinates; eventFilter also demands a
// mostly horizontal drag.
constexpr double kSwipeDistance = 20;

} // namespace

NotifyListViewController::NotifyListViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new NotifyListModel(0, this))
{
    followModelCalls(m_model, this);
    connect(m_model, &NotifyListModel::rowsChanged, this, [this] {
        // The connection is older than the table, which viewDidLoad creates.
        if (m_table)
            m_table->reloadData();
    });
}

NotifyListViewController::~NotifyListViewController()
{
    // The table is a child widget, destroyed by QWidget's destructor after this class's own part
    // is gone. Without the reset it would hold a dead delegate during that time.
    if (m_table)
        m_table->setDelegate(nullptr);
}

void NotifyListViewController::setNotifyMainType(qint64 mainType)
{
    m_model->setMainType(mainType);
}

QString NotifyListViewController::titleFor(qint64 mainType)
{
    return NotifyListModel::titleFor(mainType);
}

void NotifyListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->title());
    m_emptyNote = new NoSearchView(QRectF(rect()), m_model->emptyText(), this);
    m_emptyNote->hide();
    rightBtnItemWithTitle(QStringLiteral("编辑"));
    m_table = new TableView(TableView::Plain, this);
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorColor(skin("Wire_Frame_Color"));
    m_table->setDelegate(this);
    m_table->setGeometry(rect());
    m_table->installEventFilter(this);
    m_list = new PagedListController(m_table, this, m_model->list());
    // The title, the empty text and this copy for the cells are taken once. A main type set later
    // would reach the next fetch and the row heights but not these.
    const qint64 type = m_model->mainType();
    m_list->setCell<NotifyVo>(
        [this, type](TableView *table, const std::shared_ptr<NotifyVo> &notify, const IndexPath &) {
            auto *cell =
                static_cast<NotifyListCell *>(table->dequeueReusableCell(NotifyListCell::kReuseIdentifier));
            // Only a new cell is connected. A reused one keeps its connections, and connecting it
            // again would run remove or toggleRead twice for one click.
            if (!cell) {
                cell = new NotifyListCell;
                connect(cell, &NotifyListCell::deleteRequested, m_model, &NotifyListModel::remove);
                connect(cell, &NotifyListCell::readToggleRequested, m_model, &NotifyListModel::toggleRead);
            }
            cell->nNotifyMainType = type;
            cell->setEntity(notify);
            return cell;
        });
    connect(m_list, &PagedListController::pageLoaded, this, [this] { placeEmptyNote(); });
    connect(m_table, &TableView::didScroll, this, [this] { closeSwipes(); });
    // Comes last because loadNewData does nothing until m_list exists, and the handlers above
    // should be in place when the first page arrives.
    loadNewData(true);
}

void NotifyListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_table)
        m_table->setGeometry(rect());
    if (m_emptyNote)
        m_emptyNote->setGeometry(rect());
}

void NotifyListViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    // A remind set to unread changes only this device and leaves the flag alone, so it causes no
    // recount.
    if (m_model->changedOnServer())
        NotificationCenter::defaultCenter().postNotification(NotifyNotices::kRefreshNotifyTypeList);
}

void NotifyListViewController::loadNewData(bool reload)
{
    if (m_list)
        m_model->load(reload);
}

void NotifyListViewController::placeEmptyNote()
{
    if (!m_emptyNote)
        return;
    m_emptyNote->setVisible(m_model->list()->isEmpty());
    // The note was created before the table and would lie beneath it without this.
    m_emptyNote->raise();
}

void NotifyListViewController::setSingleNoticeToReadOrNot(const std::shared_ptr<NotifyVo> &notify,
                                                          qint64 state)
{
    m_model->setReadState(notify, state);
}

void NotifyListViewController::deleteSingleNotice(const std::shared_ptr<NotifyVo> &notify)
{
    m_model->remove(notify);
}

void NotifyListViewController::righBarClick()
{
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("全部已读"), QStringLiteral("全部删除")});
    sheet->setObjectName(QStringLiteral("NotifyEditSheet"));
    QPointer<NotifyListViewController> self(this);
    // 1 and 2 are the two titles in the order given above; any other index does nothing.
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
    m_model->markAllRead();
}

void NotifyListViewController::deleteAll()
{
    // Everything of the category goes on the server: ask first.
    auto *confirm = new AlertView(QString(), m_model->deleteAllQuestion(), nullptr, QStringLiteral("取消"),
                                  {QStringLiteral("删除")});
    confirm->setObjectName(QStringLiteral("NotifyDeleteAllConfirm"));
    QPointer<NotifyListModel> model(m_model);
    connect(confirm, &AlertView::clickedButtonAtIndex, this, [model](int index) {
        // The empty note waits for the next load.
        if (model && index == 1)
            model->removeAll();
    });
    confirm->show(window());
}

bool NotifyListViewController::openTarget(const NotifyVo &notify)
{
    ViewController *target = nullptr;
    switch (NotifyListModel::targetOf(notify)) {
    case NotifyListModel::Target::ShareComment:
        // strTitleID names the comment to scroll to; ShareDetail below opens the same screen
        // without one.
        target = Routes::shareDetail(notify.strRefID, {}, notify.strTitleID);
        break;
    case NotifyListModel::Target::ShareDetail:
        target = Routes::shareDetail(notify.strRefID);
        break;
    case NotifyListModel::Target::ShareAnswer:
        target = Routes::shareDetail(notify.strRefID, postKindWord(PostKind::Question));
        break;
    case NotifyListModel::Target::SuggestionDetail:
        target = Routes::suggestionDetail(notify.strRefID);
        break;
    case NotifyListModel::Target::UserProfile:
        target = Routes::userProfile(notify.strRefID);
        break;
    case NotifyListModel::Target::PointsDetail:
        target = Routes::pointsDetail();
        break;
    case NotifyListModel::Target::MyLottery:
        target = Routes::myLottery();
        break;
    case NotifyListModel::Target::None:
        return false;
    }
    NavigationController *navigation = navigationController();
    if (!target || !navigation) {
        // No navigation controller has taken the screen, so it must be freed here. Deleting a null
        // target does nothing.
        delete target;
        return false;
    }
    navigation->pushViewController(target, true);
    return true;
}

double NotifyListViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto notify = m_model->notifyAt(indexPath.row);
    // Without a remind there is nothing to measure, so the row gets a fixed 70.
    return notify ? NotifyListCell::heightFor(*notify, m_model->mainType(), tableView->width()) : 70;
}

void NotifyListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto notify = m_model->notifyAt(indexPath.row);
    if (!notify)
        return;
    // The result is not used: a remind that leads nowhere is still marked read below.
    openTarget(*notify);
    // The mark goes out while the target is already showing.
    m_model->opened(notify);
}

void NotifyListViewController::closeSwipes()
{
    if (!m_table)
        return;
    // Reaches just the rows on screen, and the cast passes over cells of other classes.
    for (TableViewCell *cell : m_table->visibleCells())
        if (auto *row = qobject_cast<NotifyListCell *>(cell))
            row->setSwipeOpen(false);
}

bool NotifyListViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table)
        return CommonViewController::eventFilter(watched, event);
    // A sideways drag on a row reveals (leftwards) or hides its buttons.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent *>(event)->position();
        m_swiped = false;
        break;
    case QEvent::MouseMove: {
        // One press gives at most one swipe; later moves of the same drag go on to the table.
        if (!m_pressAt || m_swiped)
            break;
        const QPointF delta = static_cast<QMouseEvent *>(event)->position() - *m_pressAt;
        // 25 left and 10 down is a swipe, as 25 is at least 20 and at least 2 * 10. 25 left and 15
        // down is not, as 25 is less than 30, and stays free for scrolling.
        if (std::abs(delta.x()) < kSwipeDistance || std::abs(delta.x()) < 2 * std::abs(delta.y()))
            break;
        // Looks up the row where the press began, not the one now under the pointer.
        const auto path = m_table->indexPathForRowAt(*m_pressAt);
        auto *row = path ? qobject_cast<NotifyListCell *>(m_table->cellForRow(*path)) : nullptr;
        if (!row)
            break;
        m_swiped = true;
        const bool open = delta.x() < 0;
        // Closing the visible rows first leaves at most one of them open. After a rightward drag,
        // none is.
        closeSwipes();
        row->setSwipeOpen(open);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Forgotten here so that a move without a button held is not measured against an old
        // press.
        m_pressAt.reset();
        // The release that ends a swipe is kept from the table, which therefore cannot take it for
        // the end of a click on the row.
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
