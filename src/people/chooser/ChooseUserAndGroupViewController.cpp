/*
 * Draws the chooser's screen and turns taps, typing and button presses into calls on m_model, then
 * redraws from it. viewDidLoad builds the views and afterwards loads the model, since filling in
 * the texts needs the buttons to exist. Three tables share one area: users, groups and search
 * results, with this object as their source, except that an online search makes onlineList the
 * source of the result table. After a change to the selection the same three steps follow:
 * refreshTexts, reloadAll and setDoneState. Done hands the chosen lists to the delegate and leaves
 * the screen.
 */
#include "people/chooser/ChooseUserAndGroupViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "people/GroupAndUserDao.h"
#include "people/chooser/ChooseGroupCell.h"
#include "people/chooser/ChooseUserOldCell.h"
#include "people/chooser/SectionHeaderView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/lists/PagedListController.h"
#include "ui/views/CommonViews.h"
#include "ui/views/SearchField.h"
#include "ui/views/TableIndexView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kerav {

namespace {

// Asks the skin for its colours at each call, so searchTextChanged can call it again to bring back
// the normal look after the disabled one.
QString buttonStyle()
{
    const QColor background = SkinManage::colorNamed(QStringLiteral("Choose_User_Btn_bg_color"));
    const QColor title = SkinManage::colorNamed(QStringLiteral("Choose_User_Btn_title_color"));
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 4px; "
                          "font-size: 14px; } QPushButton:pressed { color: %3; }")
        .arg(background.name(), title.name(), FixedColors::css(Common::pressedTitleOnFill()));
}

QPushButton *makeButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setStyleSheet(buttonStyle());
    return button;
}

TableView *makeTable(QWidget *parent, TableViewDataSource *source, TableViewDelegate *delegate)
{
    auto *table = new TableView(TableView::Plain, parent);
    table->setDataSource(source);
    table->setDelegate(delegate);
    table->setRowHeight(ChooseUserOldCell::kHeight);
    table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    return table;
}

ChooseUserOldCell *userCell(TableView *table, const std::shared_ptr<UserVo> &user,
                            ChooseUserCellDelegate *delegate)
{
    // The cast holds because the cells queued under this identifier are the ones created here.
    auto *cell = static_cast<ChooseUserOldCell *>(
        table->dequeueReusableCell(QString::fromLatin1(ChooseUserOldCell::kReuseIdentifier)));
    if (!cell)
        cell = new ChooseUserOldCell;
    // Set on each use, null included, because a reused cell may still carry the delegate of a row
    // in an earlier use. It comes before initWithUserVo so that it is in place while the cell is
    // filled.
    cell->setDelegate(delegate);
    cell->initWithUserVo(user);
    return cell;
}

ChooseGroupCell *groupCell(TableView *table, const std::shared_ptr<GroupVo> &group)
{
    auto *cell = static_cast<ChooseGroupCell *>(
        table->dequeueReusableCell(QString::fromLatin1(ChooseGroupCell::kReuseIdentifier)));
    if (!cell)
        cell = new ChooseGroupCell;
    cell->initWithGroupVo(group);
    return cell;
}

} // namespace

ChooseUserAndGroupViewController::ChooseUserAndGroupViewController(QWidget *parent)
    : QNavigationViewController(parent)
{}

// The tables are child widgets, so Qt deletes them in the base destructor, after this class's own
// part is gone. Clearing both pointers keeps them from calling back into it during that time. A
// table is null when the screen was never shown.
ChooseUserAndGroupViewController::~ChooseUserAndGroupViewController()
{
    for (TableView *table : {tableViewUser, tableViewGroup, tableViewResult}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

void ChooseUserAndGroupViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    initView();
    initData();
}

void ChooseUserAndGroupViewController::initView()
{
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setLeftBarButton(Utils::buttonWithTitle(QStringLiteral("取消"),
                                            Utils::getNavLeftBtnFrame(QSizeF(102, 76)), this,
                                            [this] { cancelAction(); }));
    btnDone = Utils::buttonWithTitle(QStringLiteral("完成"), Utils::getNavRightBtnFrame(QSizeF(102, 76)),
                                     this, [this] { doneAction(); });
    setRightBarButton(btnDone);

    btnTab = makeButton(this);
    connect(btnTab, &QPushButton::clicked, this, &ChooseUserAndGroupViewController::switchTab);
    btnView = makeButton(this);
    connect(btnView, &QPushButton::clicked, this, &ChooseUserAndGroupViewController::switchView);
    txtSearch = new SearchField(this);
    txtSearch->setPlaceholderText(QStringLiteral("输入首字母搜索"));
    Utils::styleSearchField(txtSearch);
    txtSearch->setClearButtonEnabled(true);
    SearchField::clearedByEscape(txtSearch);
    connect(txtSearch, &QLineEdit::textChanged, this, &ChooseUserAndGroupViewController::searchTextChanged);
    // Return does what btnSearchAll does, after giving up the focus of the field.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        txtSearch->clearFocus();
        searchOnline();
    });
    btnSearchAll = new QPushButton(QStringLiteral("搜索全部"), this);
    btnSearchAll->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-size: 14px; background: %2; border: 1px solid %3;"
                       " border-radius: 3px; }")
            .arg(SkinManage::colorNamed(QStringLiteral("message_color")).name(),
                 SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")).name(),
                 SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")).name()));
    connect(btnSearchAll, &QPushButton::clicked, this, &ChooseUserAndGroupViewController::searchOnline);
    btnChooseAll = makeButton(this);
    connect(btnChooseAll, &QPushButton::clicked, this, &ChooseUserAndGroupViewController::chooseAll);

    tableViewUser = makeTable(this, this, this);
    tableViewGroup = makeTable(this, this, this);
    tableViewGroup->setSeparatorStyle(TableView::SeparatorNone);
    tableViewGroup->hide();
    tableViewResult = makeTable(this, this, this);
    tableViewResult->hide();
    indexView = new TableIndexView(tableViewUser, this);
    indexView->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));

    // The online results page through the one paged list; the local filter
    // puts the chooser back as the table's source.
    onlineList = new PagedListController(tableViewResult, this, PagedListController::EmptyPage);
    // Hands the page number and the callback on to the model, which adds the search text. The
    // lambda captures this, so the list must not fetch once the controller is gone.
    onlineList->setFetch([this](int page, ServerResultBlock result) {
        m_model.fetchOnlinePage(page, kOnlinePageSize, std::move(result));
    });
    // Online rows use the same cell as the local user results, so both kinds look alike and ask
    // the same delegate.
    onlineList->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user,
                                       const IndexPath &) { return userCell(table, user, this); });
    // The screen starts with the local filter: the result table reads from this object until
    // searchOnline switches it over.
    showResults(false);
    tableViewResult->setDataSource(this);
    // Scrolling in one of the tables ends the typing in the search field.
    for (TableView *table : {tableViewUser, tableViewGroup, tableViewResult})
        connect(table, &TableView::willBeginDragging, txtSearch, &QWidget::clearFocus);
    layoutViews();
}

// Reads the receivers set by the composer once. Setting them again after this point changes what
// aryOutUser returns, but not the selection.
void ChooseUserAndGroupViewController::initData()
{
    GroupAndUserDao dao;
    m_model.load(dao.getDBUserList(false), dao.getGroupListByType(3), m_aryOutUser, m_aryOutGroup);
    refreshTexts();
    reloadAll();
    setDoneState();
}

void ChooseUserAndGroupViewController::layoutViews()
{
    // Before the widget has a size, the screen's measures stand in for it.
    const double W = width() > 0 ? width() : kScreenWidth;
    const double H = height() > 0 ? height() : kScreenHeight;
    double y = NAV_BAR_HEIGHT + 8;
    // Two buttons share the width with margins of 10 at the sides and 10 between them. At a width
    // of 375, half is 172.5: the first button spans 10 to 182.5 and the second 192.5 to 365.
    const double half = (W - 30) / 2;
    Views::setFrame(btnTab, QRectF(10, y, half, 30));
    Views::setFrame(btnView, QRectF(20 + half, y, half, 30));
    // Each row is 30 high with a gap of 8. Three such rows after the first 8 put the top of the
    // tables 122 below the navigation bar.
    y += 38;
    Views::setFrame(txtSearch, QRectF(10, y, W - 100, 30));
    Views::setFrame(btnSearchAll, QRectF(W - 85, y, 75, 30));
    y += 38;
    Views::setFrame(btnChooseAll, QRectF(10, y, W - 20, 30));
    y += 38;
    for (TableView *table : {tableViewUser, tableViewGroup, tableViewResult})
        Views::setFrame(table, QRectF(0, y, W, H - y));
    Views::setFrame(indexView, QRectF(W - TableIndexView::kWidth, y, TableIndexView::kWidth, H - y));
    // The index overlaps the right edge of the tables and would otherwise lie under them, since
    // siblings created later or raised are on top.
    indexView->raise();
}

void ChooseUserAndGroupViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built anything. tableViewUser stands for all the
    // views here, which are created together in initView.
    if (tableViewUser)
        layoutViews();
}

void ChooseUserAndGroupViewController::refreshTexts()
{
    setTopNavBarTitle(m_model.title());
    btnTab->setText(m_model.tabSwitchTitle());
    btnView->setText(m_model.viewSwitchTitle());
    btnChooseAll->setText(m_model.chooseAllTitle());
    indexView->setTitles(m_model.userSections().letters);
}

void ChooseUserAndGroupViewController::showTabList()
{
    // Looks at whether the result table is visible, so a caller must show or hide that table
    // first. While it shows results for a text, both lists and the index are hidden, whatever the
    // tab.
    const bool searching = !m_model.strSearchText.isEmpty() && tableViewResult->isVisible();
    tableViewUser->setVisible(m_model.bIsUserTab && !searching);
    indexView->setVisible(m_model.bIsUserTab && !searching);
    tableViewGroup->setVisible(!m_model.bIsUserTab && !searching);
}

// Reloads the hidden tables too, because one tap can change check marks in the results and in the
// lists. The letters are set again since the chosen-only sections gain and lose letters as users
// are chosen.
void ChooseUserAndGroupViewController::reloadAll()
{
    indexView->setTitles(m_model.userSections().letters);
    tableViewUser->reloadData();
    tableViewGroup->reloadData();
    tableViewResult->reloadData();
}

void ChooseUserAndGroupViewController::setDoneState()
{
    const bool enabled = m_model.isDoneEnabled();
    btnDone->setEnabled(enabled);
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(btnDone->graphicsEffect());
    // The effect is made once and then reused; the button owns it after setGraphicsEffect.
    if (!opacity) {
        opacity = new QGraphicsOpacityEffect(btnDone);
        btnDone->setGraphicsEffect(opacity);
    }
    opacity->setOpacity(enabled ? 1.0 : 0.9);
}

// Only the tab changes, not the selection, so the Done button needs no update.
void ChooseUserAndGroupViewController::switchTab()
{
    m_model.switchTab();
    refreshTexts();
    showTabList();
    reloadAll();
}

void ChooseUserAndGroupViewController::switchView()
{
    m_model.switchView();
    refreshTexts();
    reloadAll();
}

void ChooseUserAndGroupViewController::chooseAll()
{
    m_model.chooseAll();
    refreshTexts();
    reloadAll();
    // Needed in both directions, as choosing all on a fully chosen tab empties it and can leave
    // nothing to confirm.
    setDoneState();
}

// Sets the mode flag and the table's source together. didSelectRow picks the record by the flag,
// so the two must not drift apart. Pulling to refresh and loading more make sense only with pages
// from the server. Showing the table is left to the caller.
void ChooseUserAndGroupViewController::showResults(bool online)
{
    bOnLineSearch = online;
    tableViewResult->setRefreshEnabled(online);
    tableViewResult->setLoadMoreEnabled(online);
    // The cast gives both branches a common type; the two pointers are of unrelated classes that
    // share only the source interface.
    tableViewResult->setDataSource(online ? static_cast<TableViewDataSource *>(onlineList) : this);
}

// Runs on each change of the text, including a change made by code. The model filters first, so
// that the reload at the end shows the new matches.
void ChooseUserAndGroupViewController::searchTextChanged(const QString &text)
{
    m_model.setSearchText(text);
    if (text.isEmpty()) {
        // Hidden before showTabList, which then sees no search and brings the list of the current
        // tab back.
        tableViewResult->hide();
        showTabList();
        tableViewUser->reloadData();
        btnChooseAll->setEnabled(true);
        btnChooseAll->setStyleSheet(buttonStyle());
        return;
    }
    tableViewResult->show();
    showTabList();
    // Typing after an online search drops back to the local filter. The source has to be switched
    // before the reload below, or the table would read the online pages.
    showResults(false);
    // Choosing all works on the whole store and not on the matches, so it is unavailable while a
    // filter is shown.
    btnChooseAll->setEnabled(false);
    // Disabled, as a primary button is.
    btnChooseAll->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: none; border-radius: 4px; font-size: 14px;")
            .arg(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")).name(),
                 SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")).name()));
    tableViewResult->reloadData();
}

void ChooseUserAndGroupViewController::searchOnline()
{
    // Written straight to the model, without running the local filter, because the server does the
    // matching.
    m_model.strSearchText = txtSearch->text();
    // Only users can be searched online. On the group tab the local results stay as they are.
    if (!m_model.bIsUserTab)
        return;
    if (m_model.strSearchText.isEmpty()) {
        tableViewResult->hide();
        showTabList();
        return;
    }
    tableViewResult->show();
    showTabList();
    showResults(true);
    // Comes last, when the table is visible and already reads from onlineList.
    onlineList->refresh();
}

void ChooseUserAndGroupViewController::doneAction()
{
    if (!m_model.isDoneEnabled())
        return;
    txtSearch->clearFocus();
    // The delegate is told while the chooser is still on the navigation stack. It receives
    // references to the model's own lists and must not destroy the chooser, which is used again
    // right after the call.
    if (m_delegate)
        m_delegate->completeChooseUserAndGroupAction(this, m_model.aryGroupChoosed, m_model.aryUserChoosed);
    if (navigationController())
        navigationController()->popViewController(true);
}

// Leaves without telling the delegate. The model keeps its present selection.
void ChooseUserAndGroupViewController::cancelAction()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

std::shared_ptr<UserVo> ChooseUserAndGroupViewController::isUserVoChecked(const UserVo &user)
{
    return m_model.isUserVoChecked(user);
}

int ChooseUserAndGroupViewController::numberOfSections(TableView *tableView)
{
    return tableView == tableViewUser ? int(m_model.userSections().letters.size()) : 1;
}

int ChooseUserAndGroupViewController::numberOfRows(TableView *tableView, int section)
{
    if (tableView == tableViewUser)
        return m_model.userSections().rowCount(section);
    if (tableView == tableViewGroup)
        return int(m_model.groupRows().size());
    // Reached for the result table in local mode; online rows are counted by onlineList.
    return int(m_model.bIsUserTab ? m_model.aryUserFilteredObject.size()
                                  : m_model.aryGroupFilteredObject.size());
}

TableViewCell *ChooseUserAndGroupViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Rows of the user list get no delegate, as the model keeps bChecked up to date on the records
    // it lists. Result rows get this object, through which a cell can ask by id whether its user
    // is chosen.
    if (tableView == tableViewUser)
        return userCell(tableView, m_model.userSections().at(indexPath.section, indexPath.row), nullptr);
    if (tableView == tableViewGroup)
        return groupCell(tableView, m_model.groupRows().value(indexPath.row));
    if (m_model.bIsUserTab)
        return userCell(tableView, m_model.aryUserFilteredObject.value(indexPath.row), this);
    return groupCell(tableView, m_model.aryGroupFilteredObject.value(indexPath.row));
}

double ChooseUserAndGroupViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    std::shared_ptr<GroupVo> group;
    if (tableView == tableViewGroup)
        group = m_model.groupRows().value(indexPath.row);
    else if (tableView == tableViewResult && !m_model.bIsUserTab)
        group = m_model.aryGroupFilteredObject.value(indexPath.row);
    // Without a group the row is a user row, which has a fixed height. An index past the end also
    // lands here, since value gives null for it.
    return group ? ChooseGroupCell::calculateCellHeight(*group) : ChooseUserOldCell::kHeight;
}

QWidget *ChooseUserAndGroupViewController::viewForHeader(TableView *tableView, int section)
{
    if (tableView != tableViewUser)
        return nullptr;
    return SectionHeaderView::make(m_model.userSections().letters.value(section));
}

double ChooseUserAndGroupViewController::heightForHeader(TableView *tableView, int)
{
    return tableView == tableViewUser ? 40 : 0;
}

void ChooseUserAndGroupViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, false);
    // Stays false for a locked or null record, and then nothing is redrawn. Otherwise the texts
    // are refreshed as well, because btnView shows the number chosen.
    bool handled = false;
    if (tableView == tableViewUser) {
        handled = m_model.tapUser(m_model.userSections().at(indexPath.section, indexPath.row));
    } else if (tableView == tableViewGroup) {
        handled = m_model.tapGroup(m_model.groupRows().value(indexPath.row));
    } else if (!m_model.bIsUserTab) {
        handled = m_model.tapGroup(m_model.aryGroupFilteredObject.value(indexPath.row));
    } else {
        // The same row number means different users in the two modes, so the record must come from
        // the list that filled the table.
        handled = m_model.tapUser(bOnLineSearch ? onlineList->recordAt<UserVo>(indexPath.row)
                                                : m_model.aryUserFilteredObject.value(indexPath.row));
    }
    if (!handled)
        return;
    refreshTexts();
    reloadAll();
    setDoneState();
}

} // namespace kerav
