/*
 * Runs the picker for the person to mention: a search field over two tables in the same place,
 * followed users and search results, of which one is shown at a time. Typing filters the followed
 * users at once, the button or Return searches everyone on the server, and those rows come in
 * through the list's loadingChanged signal. Both tables ask this controller for rows and are told
 * apart by pointer; the rows come from m_model. Choosing a user or going back tells the delegate
 * first, then clears the field and dismisses the picker.
 */
#include "share/detail/ReplyUserViewController.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/list/UserListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/lists/PagedList.h"
#include "ui/views/NoSearchView.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>

namespace kerav {

ReplyUserViewController::ReplyUserViewController()
{
    // Rows are read again when loading ends; the table check covers the time before viewDidLoad.
    connect(m_model.onlineList(), &PagedList::loadingChanged, this, [this](bool loading) {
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
    // The tables are child widgets, deleted by the base class after this class's part is gone, so
    // they must no longer call back into it.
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

    txtSearch = new SearchField(this);
    txtSearch->setPlaceholderText(QStringLiteral("输入首字母搜索"));
    txtSearch->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 14));
    txtSearch->setClearButtonEnabled(true);
    SearchField::clearedByEscape(txtSearch);
    Utils::styleSearchField(txtSearch);
    // At a width of 320 the field runs from 10 to 242 and the button from 245 to 310.
    Views::setFrame(txtSearch, QRectF(10, bar + 7, w - 88, 30));
    connect(txtSearch, &QLineEdit::textChanged, this, &ReplyUserViewController::textDidChange);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        txtSearch->clearFocus();
        doSearchAllUser();
    });
    btnSearch = new Button(this);
    btnSearch->setTitle(QStringLiteral("搜索全部"));
    btnSearch->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    btnSearch->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 14));
    // Rounded beside the field, as the other pickers' "搜索全部".
    btnSearch->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")));
    btnSearch->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")),
                                  Button::Highlighted);
    btnSearch->setBorder(1, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    btnSearch->setCornerRadius(3);
    Views::setFrame(btnSearch, QRectF(w - 75, bar + 7, 65, 30));
    connect(btnSearch, &QAbstractButton::clicked, this, &ReplyUserViewController::doSearchAllUser);

    // Starts below the field: 7 above it, its 30 and 7 under it make 44.
    const QRectF lists(0, bar + 44, w, kScreenHeight - bar - 44);
    tableViewUserList = new TableView(TableView::Plain, this);
    tableViewSearchResult = new TableView(TableView::Plain, this);
    for (TableView *table : {tableViewUserList, tableViewSearchResult}) {
        Views::setFrame(table, lists);
        table->setDataSource(this);
        table->setDelegate(this);
    }
    tableViewSearchResult->setSeparatorStyle(TableView::SeparatorSingleLine);
    tableViewSearchResult->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewSearchResult->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    connect(tableViewSearchResult, &TableView::refreshRequested, this,
            [this] { loadAllUserSearchResult(true); });
    connect(tableViewSearchResult, &TableView::loadMoreRequested, this,
            [this] { loadAllUserSearchResult(false); });
    tableViewSearchResult->hide();

    refreshData();
}

void ReplyUserViewController::refreshData()
{
    m_model.loadFollowedUsers();
    if (tableViewUserList)
        tableViewUserList->reloadData();
}

void ReplyUserViewController::setUsers(const QList<std::shared_ptr<UserVo>> &users)
{
    m_model.setUsers(users);
    if (tableViewUserList)
        tableViewUserList->reloadData();
}

void ReplyUserViewController::setSearchText(const QString &text)
{
    // Setting a different text fires textChanged, so this takes the same path as typing; before
    // viewDidLoad the text is dropped.
    if (txtSearch)
        txtSearch->setText(text);
}

bool ReplyUserViewController::showsSearchResults() const
{
    // isHidden looks at the table's own state, so the answer holds while the picker itself is not
    // on screen.
    return tableViewSearchResult && !tableViewSearchResult->isHidden();
}

void ReplyUserViewController::textDidChange()
{
    // The model takes the text first, since the steps below ask it for the text and the hits.
    m_model.typeText(txtSearch->text());
    if (!m_model.searchText().isEmpty()) {
        tableViewUserList->hide();
        tableViewSearchResult->show();
        // Local hits have no pages, so pulling is off until doSearchAllUser turns it on.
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
    if (m_model.searchText().isEmpty() || m_model.users().isEmpty())
        return;
    tableViewSearchResult->reloadData();
    showNoResultNote();
}

void ReplyUserViewController::showNoResultNote()
{
    // A search that found no one says so, rather than leaving a blank page.
    const bool none = tableViewSearchResult->isVisibleTo(this) && !m_model.searchText().isEmpty() &&
                      searchResults().isEmpty() &&
                      (m_model.isOnline() ? !onlineList()->isLoading() : !m_model.users().isEmpty());
    // Online, the note waits for the request to end; for the local filter it needs followed users
    // to have been searched. The view is made the first time it is needed, then shown or hidden.
    if (none && !m_noResult) {
        m_noResult =
            new NoSearchView(Views::frame(tableViewSearchResult), QStringLiteral("没有搜索到数据"), this);
        // Lets pulls and taps reach the table beneath.
        m_noResult->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_noResult) {
        m_noResult->setVisible(none);
        m_noResult->raise();
    }
}

void ReplyUserViewController::doSearchAllUser()
{
    if (!m_model.searchAll(txtSearch->text())) {
        tableViewUserList->show();
        tableViewSearchResult->hide();
        return;
    }
    tableViewUserList->hide();
    tableViewSearchResult->show();
    // An earlier note must not stand over the table while the new request runs.
    if (m_noResult)
        m_noResult->hide();
    tableViewSearchResult->setRefreshEnabled(true);
    tableViewSearchResult->setLoadMoreEnabled(true);
}

void ReplyUserViewController::loadAllUserSearchResult(bool refresh)
{
    if (!m_model.isOnline())
        return;
    // With no request started, no loadingChanged will come to end the pull, so it is ended here; a
    // request already running does so when it finishes.
    if (!m_model.loadPage(refresh) && !onlineList()->isLoading())
        tableViewSearchResult->endLoadingMore();
}

QList<std::shared_ptr<UserVo>> ReplyUserViewController::searchResults() const
{
    return m_model.results();
}

int ReplyUserViewController::numberOfRows(TableView *tableView, int)
{
    return int(tableView == tableViewUserList ? m_model.users().size() : m_model.results().size());
}

TableViewCell *ReplyUserViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("ReplyUserCell");
    auto *cell = static_cast<UserListCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new UserListCell(identifier);
        cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    }
    // value() gives a null user for a row past the end instead of reading outside the list.
    cell->initWithUserVo(tableView == tableViewUserList ? m_model.users().value(indexPath.row)
                                                        : searchResults().value(indexPath.row));
    return cell;
}

void ReplyUserViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected before the choice is passed on, because doComplete closes the picker.
    tableView->deselectRow(indexPath, true);
    const auto user = tableView == tableViewUserList ? m_model.users().value(indexPath.row)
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
    // A delegate that is also a QObject is noted as one, so that delegate() can tell when it has
    // been destroyed. For others the cast gives null, and the caller has to keep the delegate
    // alive as long as the picker may call it.
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

ReplyUserDelegate *ReplyUserViewController::delegate() const
{
    // A plain delegate is returned as it was set, a QObject one only while m_delegateObject is not
    // null.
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
    // Clearing an already empty field sends no textChanged, so textDidChange is also called by
    // hand to bring back the followed users.
    txtSearch->clear();
    txtSearch->clearFocus();
    textDidChange();
    // The dismissal may finish after the picker is deleted, hence the guarded pointer. The
    // delegate is asked for again inside because it may have gone in the meantime.
    QPointer<ReplyUserViewController> self = this;
    dismissViewController(true, [self] {
        if (!self)
            return;
        if (ReplyUserDelegate *told = self->delegate())
            told->showKeyboard();
    });
}

} // namespace kerav
