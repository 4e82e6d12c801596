#include "chat/sessions/ChatListViewController.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatModule.h"
#include "chat/ChatNotices.h"
#include "chat/ChatSearch.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/sessions/ChatListCell.h"
#include "chat/sessions/ChatListModel.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderChat.h"
#include "people/PeopleNotices.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/Utils.h"
#include "ui/alerts/ScreenCall.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kerav {

bool ChatListViewController::popBackTo(NavigationController *navigation)
{
    if (!navigation)
        return false;
    const auto stack = navigation->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (qobject_cast<ChatListViewController *>(*it)) {
            navigation->popToViewController(*it, true);
            return true;
        }
    return false;
}

ChatListViewController::ChatListViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ChatListModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &ChatListModel::rowsChanged, this, &ChatListViewController::reloadTables);
    connect(m_model, &ChatListModel::searchingChanged, this, &ChatListViewController::showSearch);
}

ChatListViewController::~ChatListViewController()
{
    for (TableView *table : {m_tableChat, m_tableSearch})
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ChatListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("聊天"));
    Views::setBackgroundColor(view(), SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setRightBarButton(Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("chat_start")),
                                             Utils::getNavRightBtnFrame(QSizeF(86, 66)), this,
                                             [this] { righBarClick(); }));

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(ChatNotices::kPushRefreshChatList, this,
                       [this](const Notification &) { getHistoryChatUserAndGroupListTask(); });
    center.addObserver(ChatNotices::kRefreshChatList, this, [this](const Notification &n) {
        if (n.object.toMap().value(ChatNotices::kRefreshPara).toString() == ChatNotices::kFromServer)
            getHistoryChatUserAndGroupListTask();
        else
            reloadTables();
    });
    center.addObserver(PeopleNotices::kCompleteChooseAndStartChat, this,
                       [this](const Notification &) { completeChooseAndStartChat(); });
    center.addObserver(ChatNotices::kCreateDiscussion, this,
                       [this](const Notification &) { completeChooseAndStartChat(); });
    center.addObserver(ChatNotices::kUnreadChanged, this, [this](const Notification &n) {
        if (n.object.isValid())
            m_model->setNeedsReload(true);
    });

    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    m_searchBar = ChatSearch::makeField(view());
    connect(m_searchBar, &QLineEdit::textEdited, this, &ChatListViewController::searchTextDidChange);
    m_btnCancelSearch = ChatSearch::makeCancelButton(view());
    connect(m_btnCancelSearch, &QPushButton::clicked, this, &ChatListViewController::endSearch);

    auto makeTable = [&] {
        auto *table = new TableView(TableView::Plain, view());
        table->setSeparatorStyle(TableView::SeparatorNone);
        table->setBackgroundColor(page);
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    };
    m_tableChat = makeTable();
    m_tableChat->setRefreshEnabled(true);
    connect(m_tableChat, &TableView::refreshRequested, this, [this] {
        getHistoryChatUserAndGroupListTask([table = QPointer<TableView>(m_tableChat)] {
            if (table)
                table->endRefreshing();
        });
    });
    m_tableSearch = makeTable();
    m_tableSearch->setScrollsToTop(false);
    m_tableSearch->hide();
    for (TableView *table : {m_tableChat, m_tableSearch})
        connect(table, &TableView::willBeginDragging, m_searchBar, &QWidget::clearFocus);
    layoutViews();

    m_model->firstLoad();
}

void ChatListViewController::layoutViews()
{
    if (!m_searchBar)
        return;
    const double w = width() > 0 ? width() : kScreenWidth;
    const double h = height() > 0 ? height() : kScreenHeight;
    ChatSearch::layout(m_searchBar, m_btnCancelSearch, m_model->isSearching(), NAV_BAR_HEIGHT, w);
    const QRectF list(0, NAV_BAR_HEIGHT + 44, w, h - NAV_BAR_HEIGHT - 44);
    Views::setFrame(m_tableChat, list);
    Views::setFrame(m_tableSearch, list);
}

void ChatListViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    layoutViews();
}

void ChatListViewController::viewWillAppear(bool animated)
{
    QNavigationViewController::viewWillAppear(animated);
    AppState::setCurrentPageName(AppState::PAGE_CHAT_LIST);
    if (m_model->needsReload())
        getHistoryChatUserAndGroupListTask();
}

void ChatListViewController::viewWillDisappear(bool animated)
{
    QNavigationViewController::viewWillDisappear(animated);
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
}

void ChatListViewController::getHistoryChatUserAndGroupListTask(std::function<void()> completion)
{
    m_model->reload(std::move(completion));
}

void ChatListViewController::reloadTables()
{
    m_tableChat->reloadData();
    if (m_model->isSearching())
        m_tableSearch->reloadData();
}

bool ChatListViewController::isSearching() const
{
    return m_model->isSearching();
}

void ChatListViewController::searchTextDidChange(const QString &text)
{
    m_model->setSearchText(text);
}

void ChatListViewController::endSearch()
{
    m_searchBar->clear();
    m_searchBar->clearFocus();
    m_model->endSearch();
}

void ChatListViewController::showSearch(bool searching)
{
    if (!m_tableSearch)
        return;
    m_tableSearch->setVisible(searching);
    if (searching)
        m_tableSearch->raise();
    // A search is a filter over the list: Escape ends it before leaving.
    Sheets::setOpen(m_searchBar, searching, [this] { endSearch(); });
    layoutViews();
}

const QList<std::shared_ptr<ChatObjectVo>> &ChatListViewController::rowsOf(TableView *tableView) const
{
    return tableView == m_tableSearch ? m_model->found() : m_model->sessions();
}

int ChatListViewController::numberOfRows(TableView *tableView, int)
{
    return int(rowsOf(tableView).size());
}

TableViewCell *ChatListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ChatListCell *>(tableView->dequeueReusableCell(ChatListCell::kReuseIdentifier));
    if (!cell) {
        cell = new ChatListCell;
        cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    }
    cell->setParentView(this);
    cell->initWithChatObjectVo(rowsOf(tableView).at(indexPath.row));
    return cell;
}

double ChatListViewController::heightForRow(TableView *, const IndexPath &)
{
    return ChatListCell::calculateCellHeight();
}

void ChatListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const auto &list = rowsOf(tableView);
    if (indexPath.row < list.size()) {
        auto *screen = new ChatContentViewController;
        screen->setM_chatObjectVo(list.at(indexPath.row));
        if (navigationController())
            navigationController()->pushViewController(screen, true);
        else
            delete screen;
    }
    tableView->deselectRow(indexPath, true);
}

void ChatListViewController::openSession(int row)
{
    didSelectRow(m_model->isSearching() ? m_tableSearch : m_tableChat, IndexPath{0, row});
}

bool ChatListViewController::canDeleteRow(TableView *, const IndexPath &)
{
    return true;
}

void ChatListViewController::commitDeleteRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto &list = rowsOf(tableView);
    if (indexPath.row < list.size())
        deleteSession(list.at(indexPath.row));
}

void ChatListViewController::deleteSession(int row)
{
    const auto &shown = m_model->found();
    if (row >= 0 && row < shown.size())
        deleteSession(shown.at(row));
}

void ChatListViewController::deleteSession(const std::shared_ptr<ChatObjectVo> &session)
{
    m_model->deleteSession(session);
}

void ChatListViewController::righBarClick()
{
    m_model->clearChoice();
    ChooseUserViewController *picker = ChatModule::makeUserPicker(this, ChooseUserTypeNewChat);
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

void ChatListViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                      const std::shared_ptr<GroupVo> &group)
{
    m_model->choose(users, group);
}

void ChatListViewController::completeChooseAndStartChat()
{
    const std::shared_ptr<ChatObjectVo> chat = m_model->takeChosenChat();
    if (!chat)
        return;
    auto *screen = new ChatContentViewController;
    screen->setM_chatObjectVo(chat);
    if (navigationController())
        navigationController()->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace kerav
