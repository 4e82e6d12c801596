#include "chat/ChatListViewController.h"

#include "chat/ChatContentViewController.h"
#include "chat/ChatCountDao.h"
#include "chat/ChatListCell.h"
#include "chat/ChatModule.h"
#include "chat/ChatSearch.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/AppDelegate.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kerav {

ChatListViewController::ChatListViewController(QWidget *parent) : QNavigationViewController(parent)
{}

ChatListViewController::~ChatListViewController()
{
    for (TableView *table : {tableViewChat, tableViewSearch})
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    NotificationCenter::defaultCenter().removeObserver(this);
}

QList<std::shared_ptr<ChatObjectVo>>
ChatListViewController::filterSessions(const QList<std::shared_ptr<ChatObjectVo>> &all, const QString &text)
{
    return ChatSearch::rank<ChatObjectVo>(all, text, [&text](const ChatObjectVo &chat) {
        return (chat.nType == ChatSessionTypeSingle && chat.strNAME.contains(text, Qt::CaseInsensitive)) ||
               (chat.nType == ChatSessionTypeGroup && chat.strGroupName.contains(text, Qt::CaseInsensitive));
    });
}

void ChatListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("聊天"));
    Views::setBackgroundColor(view(), Qt::white);
    setRightBarButton(Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("chat_start")),
                                             Utils::getNavRightBtnFrame(QSizeF(86, 66)), this,
                                             [this] { righBarClick(); }));

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(kPushNotification, this,
                       [this](const Notification &) { getHistoryChatUserAndGroupListTask(); });
    center.addObserver(kRefreshNotification, this, [this](const Notification &n) {
        if (n.object.toMap().value(QStringLiteral("RefreshPara")).toString() == QLatin1String("fromServer"))
            getHistoryChatUserAndGroupListTask();
        else
            reloadTables();
    });
    center.addObserver(kChooseNotification, this,
                       [this](const Notification &) { completeChooseAndStartChat(); });
    center.addObserver(kCreateDiscussionNotification, this,
                       [this](const Notification &) { completeChooseAndStartChat(); });
    center.addObserver(QString::fromLatin1(ChatCountDao::kUnreadChangedNotification), this,
                       [this](const Notification &n) {
                           if (n.object.isValid())
                               bRefreshChatList = true;
                       });

    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    searchBar = ChatSearch::makeField(view());
    connect(searchBar, &QLineEdit::textEdited, this, &ChatListViewController::searchTextDidChange);
    btnCancelSearch = ChatSearch::makeCancelButton(view());
    connect(btnCancelSearch, &QPushButton::clicked, this, &ChatListViewController::endSearch);

    auto makeTable = [&] {
        auto *table = new TableView(TableView::Plain, view());
        table->setSeparatorStyle(TableView::SeparatorNone);
        table->setBackgroundColor(page);
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    };
    tableViewChat = makeTable();
    tableViewChat->setRefreshEnabled(true);
    connect(tableViewChat, &TableView::refreshRequested, this, [this] {
        getHistoryChatUserAndGroupListTask([table = QPointer<TableView>(tableViewChat)] {
            if (table)
                table->endRefreshing();
        });
    });
    tableViewSearch = makeTable();
    tableViewSearch->setScrollsToTop(false);
    tableViewSearch->hide();
    for (TableView *table : {tableViewChat, tableViewSearch})
        connect(table, &TableView::willBeginDragging, searchBar, &QWidget::clearFocus);
    layoutViews();

    // The overlay covers the start of the first load only, not its wait.
    Common::showProgressView(QString(), view(), false);
    getHistoryChatUserAndGroupListTask();
    Common::hideProgressView(view());
}

void ChatListViewController::layoutViews()
{
    if (!searchBar)
        return;
    const double w = width() > 0 ? width() : kScreenWidth;
    const double h = height() > 0 ? height() : kScreenHeight;
    ChatSearch::layout(searchBar, btnCancelSearch, m_searching, NAV_BAR_HEIGHT, w);
    const QRectF list(0, NAV_BAR_HEIGHT + 44, w, h - NAV_BAR_HEIGHT - 44);
    Views::setFrame(tableViewChat, list);
    Views::setFrame(tableViewSearch, list);
}

void ChatListViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    layoutViews();
}

void ChatListViewController::viewWillAppear(bool animated)
{
    QNavigationViewController::viewWillAppear(animated);
    AppDelegate::getKeravAppDelegate()->setCurrentPageName(AppDelegate::PAGE_CHAT_LIST);
    if (bRefreshChatList)
        getHistoryChatUserAndGroupListTask();
}

void ChatListViewController::viewWillDisappear(bool animated)
{
    QNavigationViewController::viewWillDisappear(animated);
    AppDelegate::getKeravAppDelegate()->setCurrentPageName(AppDelegate::PAGE_OTHER);
}

void ChatListViewController::getHistoryChatUserAndGroupListTask(std::function<void()> completion)
{
    ServerProvider::getHistoryChatSessionList(
        guarded(this, [this, completion](std::shared_ptr<ServerReturnInfo> info) {
            if (info->bSuccess) {
                bRefreshChatList = false;
                // An empty list is the server's word that no session is left:
                // the rows go with the counts, so both agree.
                aryOrignData = listOf<ChatObjectVo>(info->data);
                if (!m_searching)
                    aryObject = aryOrignData;
                tableViewChat->reloadData();
                if (info->data2.isValid()) {
                    ChatCountDao::clearUselessChatNum(info->data2.toStringList());
                    NotificationCenter::defaultCenter().postNotification(
                        QString::fromLatin1(ChatCountDao::kUnreadChangedNotification));
                }
            }
            if (completion)
                completion();
        }));
}

void ChatListViewController::reloadTables()
{
    tableViewChat->reloadData();
    if (m_searching)
        tableViewSearch->reloadData();
}

void ChatListViewController::searchTextDidChange(const QString &text)
{
    strSearchText = text;
    if (!m_searching) {
        m_searching = true;
        tableViewSearch->show();
        tableViewSearch->raise();
        layoutViews();
    }
    doSearch();
    aryObject = aryFilteredObject;
    tableViewSearch->reloadData();
}

void ChatListViewController::doSearch()
{
    if (strSearchText.isEmpty() || aryOrignData.isEmpty())
        return;
    aryFilteredObject = filterSessions(aryOrignData, strSearchText);
}

void ChatListViewController::endSearch()
{
    m_searching = false;
    searchBar->clear();
    searchBar->clearFocus();
    strSearchText.clear();
    tableViewSearch->hide();
    aryObject = aryOrignData;
    layoutViews();
    tableViewChat->reloadData();
}

const QList<std::shared_ptr<ChatObjectVo>> &ChatListViewController::rowsOf(TableView *tableView) const
{
    return tableView == tableViewSearch ? aryObject : aryOrignData;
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
    didSelectRow(m_searching ? tableViewSearch : tableViewChat, IndexPath{0, row});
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
    if (row >= 0 && row < aryObject.size())
        deleteSession(aryObject.at(row));
}

void ChatListViewController::deleteSession(const std::shared_ptr<ChatObjectVo> &session)
{
    // Held here: the caller's reference may point into a list that changes.
    const std::shared_ptr<ChatObjectVo> chat = session;
    const QString key = ChatListCell::unreadKey(*chat);
    // Given back with the row when the server keeps the session.
    const qint64 unread = ChatCountDao::getUnseenChatNumByKey(key);
    ChatCountDao::removeObjectByKey(key);
    NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(ChatCountDao::kUnreadChangedNotification));

    ChatObjectVo request;
    request.nType = chat->nType;
    request.strVestNodeID = chat->strVestNodeID;
    request.strGroupNodeID = chat->strGroupNodeID;
    // The row goes at once from every list that holds the session: the full
    // list may hold a newer record of it (loaded during a search), and an
    // emptied search field shows the last result again. It comes back where
    // it was when the server keeps the session.
    auto sameSession = [&chat, &key](const std::shared_ptr<ChatObjectVo> &other) {
        return other == chat || ChatListCell::unreadKey(*other) == key;
    };
    using Sessions = QList<std::shared_ptr<ChatObjectVo>>;
    struct Taken
    {
        Sessions *list;
        int row;
        std::shared_ptr<ChatObjectVo> record;
    };
    QList<Taken> taken;
    for (Sessions *list : {&aryOrignData, &aryObject, &aryFilteredObject}) {
        for (int i = 0; i < list->size(); ++i)
            if (sameSession(list->at(i)))
                taken.append({list, i, list->at(i)});
        list->removeIf(sameSession);
    }
    reloadTables();

    Common::showProgressView(QString(), view(), false);
    ServerProvider::deleteChatSingleSession(
        request, guarded(this, [this, key, unread, taken](std::shared_ptr<ServerReturnInfo> info) {
            Common::hideProgressView(view());
            if (info->bSuccess)
                return;
            // In the order taken, so each goes back to its own row; a list
            // reloaded since may hold the session already.
            for (const Taken &t : taken) {
                const bool held = std::any_of(t.list->cbegin(), t.list->cend(), [&key](const auto &other) {
                    return ChatListCell::unreadKey(*other) == key;
                });
                if (!held)
                    t.list->insert(qMin(t.row, int(t.list->size())), t.record);
            }
            // Messages that came meanwhile count on top.
            ChatCountDao::addUnseenChatNumByKey(key, unread);
            reloadTables();
            Common::tipAlert(info->strErrorMsg);
        }));
}

void ChatListViewController::righBarClick()
{
    m_aryChoosedUser.clear();
    m_aryChoosedGroup.clear();
    ChooseUserViewController *picker = ChatModule::makeUserPicker(this, ChooseUserTypeNewChat);
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

void ChatListViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                      const std::shared_ptr<GroupVo> &group)
{
    m_aryChoosedUser.clear();
    m_aryChoosedGroup.clear();
    if (group)
        m_aryChoosedGroup.append(group);
    else
        m_aryChoosedUser = users;
}

void ChatListViewController::completeChooseAndStartChat()
{
    std::shared_ptr<ChatObjectVo> chat;
    if (!m_aryChoosedUser.isEmpty()) {
        const auto &user = m_aryChoosedUser.first();
        chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = user->strUserID;
        chat->strVestNodeID = user->strUserNodeID;
        chat->strNAME = user->strUserName;
        chat->strIMGURL = user->strHeadImageURL;
    } else if (!m_aryChoosedGroup.isEmpty()) {
        const auto &group = m_aryChoosedGroup.first();
        chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = group->strGroupID;
        chat->strGroupNodeID = group->strGroupNodeID;
        chat->strGroupName = group->strGroupName;
    }
    if (!chat)
        return;
    m_aryChoosedUser.clear();
    m_aryChoosedGroup.clear();
    auto *screen = new ChatContentViewController;
    screen->setM_chatObjectVo(chat);
    if (navigationController())
        navigationController()->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace kerav
