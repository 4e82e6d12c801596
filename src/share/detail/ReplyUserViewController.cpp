#include "share/detail/ReplyUserViewController.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "people/list/UserListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/lists/PagedList.h"
#include "ui/views/NoSearchView.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>

namespace kerav {

ReplyUserViewController::ReplyUserViewController() : m_online(new PagedList(PagedList::LastPageFlag, this))
{
    m_online->setRecordType<UserVo>();
    // An empty page adds nothing and is asked again next time.
    m_online->setKeepsRecordsOnEmptyPage(true);
    m_online->setFetch([this](int page, ServerResultBlock result) {
        // The pull-up always asks: the reply's last-page flag is not read.
        ServerProvider::getAllUserListByPage(
            page, strSearchText, kPageSize,
            guarded(result.context(), [result](std::shared_ptr<ServerReturnInfo> info) {
                info->data2 = QVariant();
                result(std::move(info));
            }));
    });
    connect(m_online, &PagedList::loadingChanged, this, [this](bool loading) {
        if (loading || !tableViewSearchResult)
            return;
        tableViewSearchResult->endRefreshing();
        tableViewSearchResult->endLoadingMore();
        tableViewSearchResult->reloadData();
        showNoResultNote();
    });
}

ReplyUserViewController::~ReplyUserViewController()
{
    for (TableView *table : {tableViewUserList, tableViewSearchResult}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

void ReplyUserViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setTopNavBarTitle(QStringLiteral("选择提醒的人"));
    const double bar = NAV_BAR_HEIGHT;
    const double w = kScreenWidth;

    imgViewSearch = new ImageView(this);
    imgViewSearch->setImage(SkinManage::imageNamed(QStringLiteral("search_bk")));
    Views::setFrame(imgViewSearch, QRectF(10, bar + 5, w - 88, 30));
    txtSearch = new SearchField(this);
    txtSearch->setPlaceholderText(QStringLiteral("输入首字母搜索"));
    txtSearch->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 14));
    txtSearch->setFrame(false);
    txtSearch->setClearButtonEnabled(true);
    txtSearch->setStyleSheet(QStringLiteral("background: transparent; color: %1")
                                 .arg(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    Views::setFrame(txtSearch, QRectF(37.5, bar + 12, w - 117, 16));
    connect(txtSearch, &QLineEdit::textChanged, this, &ReplyUserViewController::textDidChange);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        txtSearch->clearFocus();
        doSearchAllUser();
    });
    btnSearch = new Button(this);
    btnSearch->setTitle(QStringLiteral("搜索全部"));
    btnSearch->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    btnSearch->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 14));
    btnSearch->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("btn_search_index")), Button::Normal,
                                  22, 16);
    Views::setFrame(btnSearch, QRectF(w - 75, bar + 5, 65, 30));
    connect(btnSearch, &QAbstractButton::clicked, this, &ReplyUserViewController::doSearchAllUser);

    const QRectF lists(0, bar + 44, w, kScreenHeight - bar - 44);
    tableViewUserList = new TableView(TableView::Plain, this);
    tableViewSearchResult = new TableView(TableView::Plain, this);
    for (TableView *table : {tableViewUserList, tableViewSearchResult}) {
        Views::setFrame(table, lists);
        table->setDataSource(this);
        table->setDelegate(this);
    }
    tableViewSearchResult->setSeparatorStyle(TableView::SeparatorSingleLine);
    tableViewSearchResult->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    connect(tableViewSearchResult, &TableView::refreshRequested, this,
            [this] { loadAllUserSearchResult(true); });
    connect(tableViewSearchResult, &TableView::loadMoreRequested, this,
            [this] { loadAllUserSearchResult(false); });
    tableViewSearchResult->hide();

    bOnLineSearch = false;
    refreshData();
}

void ReplyUserViewController::refreshData()
{
    setUsers(GroupAndUserDao().getDBUserList(false));
}

void ReplyUserViewController::setUsers(const QList<std::shared_ptr<UserVo>> &users)
{
    aryUserTableData = users;
    if (tableViewUserList)
        tableViewUserList->reloadData();
}

void ReplyUserViewController::setSearchText(const QString &text)
{
    if (txtSearch)
        txtSearch->setText(text);
}

bool ReplyUserViewController::showsSearchResults() const
{
    return tableViewSearchResult && !tableViewSearchResult->isHidden();
}

QList<std::shared_ptr<UserVo>>
ReplyUserViewController::filterUsers(const QList<std::shared_ptr<UserVo>> &users, const QString &text)
{
    QList<std::shared_ptr<UserVo>> byName, byInitials, byPinyin;
    for (const auto &user : users) {
        if (!user)
            continue;
        if (user->strUserName.contains(text, Qt::CaseInsensitive))
            byName.append(user);
        else if (user->strJP.contains(text, Qt::CaseInsensitive))
            byInitials.append(user);
        else if (user->strQP.contains(text, Qt::CaseInsensitive))
            byPinyin.append(user);
    }
    return byName + byInitials + byPinyin;
}

void ReplyUserViewController::textDidChange()
{
    strSearchText = txtSearch->text();
    if (!strSearchText.isEmpty()) {
        tableViewUserList->hide();
        tableViewSearchResult->show();
        // The server's rows belong to the text searched; a reply on its way too.
        bOnLineSearch = false;
        m_online->reset();
        tableViewSearchResult->setRefreshEnabled(false);
        tableViewSearchResult->setLoadMoreEnabled(false);
        doUserSearch();
    } else {
        tableViewUserList->show();
        tableViewSearchResult->hide();
        tableViewUserList->reloadData();
    }
    showNoResultNote();
}

void ReplyUserViewController::doUserSearch()
{
    if (strSearchText.isEmpty() || aryUserTableData.isEmpty())
        return;
    aryUserFilteredObject = filterUsers(aryUserTableData, strSearchText);
    tableViewSearchResult->reloadData();
    showNoResultNote();
}

void ReplyUserViewController::showNoResultNote()
{
    // A search that found no one says so, rather than leaving a blank page.
    const bool none = tableViewSearchResult->isVisibleTo(this) && !strSearchText.isEmpty() &&
                      searchResults().isEmpty() &&
                      (bOnLineSearch ? !m_online->isLoading() : !aryUserTableData.isEmpty());
    if (none && !m_noResult) {
        m_noResult =
            new NoSearchView(Views::frame(tableViewSearchResult), QStringLiteral("没有搜索到数据"), this);
        m_noResult->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_noResult) {
        m_noResult->setVisible(none);
        m_noResult->raise();
    }
}

void ReplyUserViewController::doSearchAllUser()
{
    strSearchText = txtSearch->text();
    if (strSearchText.isEmpty()) {
        tableViewUserList->show();
        tableViewSearchResult->hide();
        return;
    }
    tableViewUserList->hide();
    tableViewSearchResult->show();
    if (m_noResult)
        m_noResult->hide();
    bOnLineSearch = true;
    tableViewSearchResult->setRefreshEnabled(true);
    tableViewSearchResult->setLoadMoreEnabled(true);
    m_online->reset();
    m_online->refresh();
}

void ReplyUserViewController::loadAllUserSearchResult(bool refresh)
{
    if (!bOnLineSearch)
        return;
    if (refresh || m_online->pageNumber() == 0)
        m_online->refresh();
    else if (!m_online->loadMore() && !m_online->isLoading())
        tableViewSearchResult->endLoadingMore();
}

QList<std::shared_ptr<UserVo>> ReplyUserViewController::searchResults() const
{
    return bOnLineSearch ? m_online->records<UserVo>() : aryUserFilteredObject;
}

int ReplyUserViewController::numberOfRows(TableView *tableView, int)
{
    if (tableView == tableViewUserList)
        return int(aryUserTableData.size());
    return bOnLineSearch ? m_online->count() : int(aryUserFilteredObject.size());
}

TableViewCell *ReplyUserViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("ReplyUserCell");
    auto *cell = static_cast<UserListCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new UserListCell(identifier);
        cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    }
    cell->initWithUserVo(tableView == tableViewUserList ? aryUserTableData.value(indexPath.row)
                                                        : searchResults().value(indexPath.row));
    return cell;
}

void ReplyUserViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto user = tableView == tableViewUserList ? aryUserTableData.value(indexPath.row)
                                                     : searchResults().value(indexPath.row);
    if (user)
        doComplete(user);
}

void ReplyUserViewController::presentOver(ViewController *host, ReplyUserDelegate *delegate)
{
    if (!host)
        return;
    auto *picker = new ReplyUserViewController;
    picker->setDelegate(delegate);
    picker->setBClickAtButtonEnter(false);
    host->presentViewController(picker, true);
}

void ReplyUserViewController::setDelegate(ReplyUserDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

ReplyUserDelegate *ReplyUserViewController::delegate() const
{
    return !m_delegateIsObject || m_delegateObject ? m_delegate : nullptr;
}

void ReplyUserViewController::doComplete(const std::shared_ptr<UserVo> &user)
{
    if (ReplyUserDelegate *told = delegate())
        told->completeChooseUserAction(user);
    closePicker();
}

void ReplyUserViewController::backButtonClicked()
{
    if (ReplyUserDelegate *told = delegate())
        told->cancelChooseUserAction(bClickAtButtonEnter);
    closePicker();
}

void ReplyUserViewController::closePicker()
{
    txtSearch->clear();
    txtSearch->clearFocus();
    textDidChange();
    QPointer<ReplyUserViewController> self = this;
    dismissViewController(true, [self] {
        if (!self)
            return;
        if (ReplyUserDelegate *told = self->delegate())
            told->showKeyboard();
    });
}

} // namespace kerav
