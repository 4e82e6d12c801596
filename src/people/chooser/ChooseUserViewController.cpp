/*
 * Runs the user picker's screen: a contact table, a result table in the same place, and below them
 * a strip of chosen avatars with a counter. Taps on rows and avatars go to the model, and the
 * strip, marks and done button are then refreshed from it. The result table has two data sources,
 * this controller for the local filter while typing and onlineList for the server search started
 * by the return key; showResults switches between them. Done hands copies of the chosen users to
 * m_delegate, directly or, when a chat is to start, by way of startChat and finishChat.
 */
#include "people/chooser/ChooseUserViewController.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/skin/SkinManage.h"
#include "people/GroupAndUserDao.h"
#include "people/PeopleNotices.h"
#include "people/chooser/ChooseUserCell.h"
#include "people/chooser/SectionHeaderView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedListController.h"
#include "ui/views/AvatarLook.h"
#include "ui/views/SearchField.h"
#include "ui/views/TableIndexView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kerav {

namespace {

constexpr double kSearchHeight = 44;
constexpr double kChosenHeight = 56;

ChooseUserCell *userCell(TableView *table, const std::shared_ptr<UserVo> &user,
                         ChooseUserCellDelegate *delegate)
{
    // The cast relies on this identifier standing for ChooseUserCell rows alone, as the ones made
    // below are.
    auto *cell = static_cast<ChooseUserCell *>(
        table->dequeueReusableCell(QString::fromLatin1(ChooseUserCell::kReuseIdentifier)));
    if (!cell)
        cell = new ChooseUserCell;
    // The delegate goes in first, because setEntity asks it at once which mark to show; without it
    // the row would go by the record's own flags.
    cell->setDelegate(delegate);
    cell->setEntity(user);
    return cell;
}

TableView *makeTable(QWidget *parent, ChooseUserViewController *picker)
{
    auto *table = new TableView(TableView::Plain, parent);
    table->setDataSource(picker);
    table->setDelegate(picker);
    table->setRowHeight(ChooseUserCell::kHeight);
    table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    return table;
}

} // namespace

ChooseUserViewController::ChooseUserViewController(QWidget *parent) : CommonViewController(parent)
{
    followModelCalls(&m_model, this);
    // Closes the picker once the server has made or widened the discussion; startChat leaves that
    // case to this connection.
    connect(&m_model, &ChooseUserModel::discussionReady, this, &ChooseUserViewController::finishChat);
}

ChooseUserViewController::~ChooseUserViewController()
{
    // The tables are made with this widget as their parent, so they are still there when this
    // destructor runs and are deleted later by the base class. Taking the pointers back keeps them
    // from calling into a picker that is already gone.
    for (TableView *table : {tableViewUserList, tableViewSearchResult}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

void ChooseUserViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    GroupAndUserDao dao;
    m_model.load(dao.getDBUserList(false));

    setTitle(QStringLiteral("联系人"));
    // A tap on a row or an avatar sets this again from the number chosen; users pre-chosen at an
    // appearance leave the button as it is.
    rightBtnItemWithTitle(QStringLiteral("完成"))->setEnabled(false);
    setInteractivePopDisabled(true);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));

    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    auto *searchView = Views::makeView(this, QRectF(), function);
    // layoutViews finds the view by this name, so the two strings must stay equal.
    searchView->setObjectName(QStringLiteral("searchView"));
    txtSearch = new SearchField(searchView);
    txtSearch->setClearButtonEnabled(true);
    SearchField::clearedByEscape(txtSearch);
    txtSearch->setPlaceholderText(QStringLiteral("搜索"));
    Utils::styleSearchField(txtSearch);
    connect(txtSearch, &QLineEdit::textChanged, this, &ChooseUserViewController::searchTextChanged);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        txtSearch->clearFocus();
        searchOnline();
    });

    tableViewUserList = makeTable(this, this);
    tableViewSearchResult = makeTable(this, this);
    tableViewSearchResult->hide();
    indexView = new TableIndexView(tableViewUserList, this);
    indexView->setTextColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    for (TableView *table : {tableViewUserList, tableViewSearchResult})
        connect(table, &TableView::willBeginDragging, txtSearch, &QWidget::clearFocus);

    // Only a new chat offers an existing group in place of users. The button just emits
    // chooseChatGroupRequested; a group given to completeChooseChatGroup then ends the picker.
    if (m_model.chooseUserType == ChooseUserTypeNewChat) {
        auto *groupView = Views::makeView(nullptr, QRectF(0, 0, kScreenWidth, 50), function);
        btnChooseGroup = new QPushButton(QStringLiteral("选择一个已有的群聊"), groupView);
        btnChooseGroup->setFlat(true);
        btnChooseGroup->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding-left: 15px; color: %1; font-size: 16px; "
                           "border: none; } QPushButton:pressed { background: %2; }")
                .arg(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name(),
                     SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")).name()));
        Views::setFrame(btnChooseGroup, QRectF(0, 0, kScreenWidth, 50));
        connect(btnChooseGroup, &QPushButton::clicked, this,
                &ChooseUserViewController::chooseChatGroupRequested);
        tableViewUserList->setTableHeaderView(groupView);
    }

    onlineList = new PagedListController(tableViewSearchResult, this, PagedListController::LastPageFlag);
    onlineList->setFetch([this](int page, ServerResultBlock result) {
        // The model adds the search text as it stands at this call, which searchOnline has set
        // before it refreshes the list.
        m_model.fetchOnlinePage(page, kOnlinePageSize, std::move(result));
    });
    // Online rows come from the same helper as local ones, with this controller as delegate, so a
    // user found online shows the mark the chosen list gives.
    onlineList->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user,
                                       const IndexPath &) { return userCell(table, user, this); });
    // Needs both tables, indexView and onlineList, so it follows them. The result table starts
    // hidden, with this controller as its data source and without loading more.
    showResults(false, false);

    viewChoosedContainer = Views::makeView(this, QRectF(), function);
    chosenStrip = new ScrollView(viewChoosedContainer);
    lblChoosedNum = new QLabel(viewChoosedContainer);
    lblChoosedNum->setTextFormat(Qt::PlainText);
    QPalette palette = lblChoosedNum->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblChoosedNum->setPalette(palette);
    lblChoosedNum->setAlignment(Qt::AlignCenter);
    layoutViews();
}

void ChooseUserViewController::layoutViews()
{
    // While the widget has no size, the screen's is used, with the navigation bar taken off the
    // height.
    const double W = width() > 0 ? width() : kScreenWidth;
    const double H = height() > 0 ? height() : kScreenHeight - NAV_BAR_HEIGHT;
    if (auto *searchView = findChild<QWidget *>(QStringLiteral("searchView"))) {
        Views::setFrame(searchView, QRectF(0, 0, W, kSearchHeight));
        Views::setFrame(txtSearch, QRectF(10, 7, W - 20, 30));
    }
    // With H = 600 the lists get 600 - 44 - 56 = 500 and end at 544, where the strip's container
    // begins. Both tables take the same frame, as showResults shows one at a time.
    const double listHeight = H - kSearchHeight - kChosenHeight;
    for (TableView *table : {tableViewUserList, tableViewSearchResult})
        Views::setFrame(table, QRectF(0, kSearchHeight, W, listHeight));
    // The letter index lies over the right edge of the table and takes no width from it.
    Views::setFrame(indexView,
                    QRectF(W - TableIndexView::kWidth, kSearchHeight, TableIndexView::kWidth, listHeight));
    Views::setFrame(viewChoosedContainer, QRectF(0, H - kChosenHeight, W, kChosenHeight));
    Views::setFrame(chosenStrip, QRectF(0, 0, W - 100, kChosenHeight));
    Views::setFrame(lblChoosedNum, QRectF(W - 100, 0, 100, kChosenHeight));
}

void ChooseUserViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad has made the views, and then there is nothing to place.
    if (tableViewUserList)
        layoutViews();
}

void ChooseUserViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Goes before the reload and the strip, which both read the chosen list rebuilt here. Choices
    // that are not in aryUserPreChoosed are dropped whenever the screen appears again.
    m_model.appear();
    indexView->setTitles(m_model.sections.letters);
    tableViewUserList->reloadData();
    rebuildStrip();
}

void ChooseUserViewController::rebuildStrip()
{
    // Removing one user shifts the slots of those after it, so the buttons are all made anew from
    // the chosen list.
    qDeleteAll(avatarButtons);
    avatarButtons.clear();
    delete btnAddMark;
    QWidget *content = chosenStrip->contentView();
    for (qsizetype i = 0; i < m_model.aryUserChoosed.size(); ++i) {
        const auto &user = m_model.aryUserChoosed.at(i);
        auto *button = new QPushButton(content);
        button->setFlat(true);
        // The picture is a rounded view over the button: an icon would stay square.
        const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_m"));
        auto *avatar = new ImageView(placeholder, button);
        AvatarLook::apply(avatar);
        avatar->setGeometry(0, 0, 40, 40);
        ImageLoader::shared().loadInto(avatar, QUrl(user->strHeadImageURL), placeholder);
        // Slot i starts at 10 + 50 * i, so the third user (i = 2) stands at 110, and the 40-point
        // button leaves a gap of 10 before the next.
        Views::setFrame(button, QRectF(10 + ChooseUserModel::kSlotWidth * double(i), 8, 40, 40));
        // removeChosen does not look at the lock itself; a disabled button keeps a locked user
        // from being removed by a tap on the avatar.
        button->setEnabled(!user->bCanNotCheck);
        // The id is copied for the lambda, because user refers to an entry of the list, which can
        // change before the click.
        const QString id = user->strUserID;
        connect(button, &QPushButton::clicked, this, [this, id] { removeChosenUser(id); });
        // Qt keeps a child hidden when it is added to a parent already on screen, so each button
        // is shown explicitly.
        button->show();
        avatarButtons.insert(id, button);
    }
    btnAddMark = new QPushButton(content);
    btnAddMark->setFlat(true);
    btnAddMark->setIconSize(QSize(40, 40));
    btnAddMark->setIcon(SkinManage::imageNamed(QStringLiteral("user_placeholder")));
    // The add mark takes the slot after the last avatar: with three users chosen it stands at 10 +
    // 50 * 3 = 160.
    Views::setFrame(btnAddMark, QRectF(10 + ChooseUserModel::kSlotWidth * double(m_model.nChooseUserNumber()),
                                       8, 40, 40));
    btnAddMark->setVisible(m_model.isAddMarkShown());
    const double contentWidth = m_model.stripContentWidth();
    chosenStrip->setContentSize(QSizeF(contentWidth, kChosenHeight));
    const double visible = chosenStrip->width();
    // Scrolls to the end, where the latest choice stands. Eight users and the add mark make 50 * 9
    // = 450; with 275 visible the offset is 175. If everything fits it is 0, never negative.
    chosenStrip->setContentOffset(QPointF(contentWidth > visible ? contentWidth - visible : 0, 0), true);
    updateCounter();
}

void ChooseUserViewController::updateCounter()
{
    lblChoosedNum->setText(m_model.counterText());
}

void ChooseUserViewController::showResults(bool shown, bool online)
{
    tableViewSearchResult->setVisible(shown);
    tableViewUserList->setVisible(!shown);
    indexView->setVisible(!shown);
    tableViewSearchResult->setRefreshEnabled(false);
    // Only the online search comes in pages; the local filter has all its hits at once.
    tableViewSearchResult->setLoadMoreEnabled(online);
    tableViewSearchResult->setDataSource(online ? static_cast<TableViewDataSource *>(onlineList) : this);
}

void ChooseUserViewController::searchTextChanged(const QString &text)
{
    m_model.setSearchText(text);
    if (text.isEmpty()) {
        showResults(false, false);
        // A tap in the results changes the mark of that one row, so the contact table is reloaded
        // here to show the choices made meanwhile.
        tableViewUserList->reloadData();
        return;
    }
    // Typing returns to the local hits even from an online search, and the data source has to
    // change before the reload reads from it.
    showResults(true, false);
    tableViewSearchResult->reloadData();
}

void ChooseUserViewController::searchOnline()
{
    // Set directly, since setSearchText would also run the local filter, which the online list
    // does not use.
    m_model.strSearchText = txtSearch->text();
    if (m_model.strSearchText.isEmpty()) {
        showResults(false, false);
        return;
    }
    showResults(true, true);
    // Comes after showResults, so that onlineList is already the table's data source when the
    // refresh starts.
    onlineList->refresh();
}

void ChooseUserViewController::removeChosenUser(const QString &userID)
{
    m_model.removeChosen(userID);
    rebuildStrip();
    // The removed user may have a row in either table, and an avatar tap does not tell which, so
    // both are reloaded.
    tableViewUserList->reloadData();
    tableViewSearchResult->reloadData();
    if (auto *done = rightBtnItem())
        done->setEnabled(m_model.nChooseUserNumber() != 0);
}

std::shared_ptr<UserVo> ChooseUserViewController::isUserVoChecked(const UserVo &user)
{
    return m_model.isUserVoChecked(user);
}

int ChooseUserViewController::numberOfSections(TableView *tableView)
{
    // The answers given here and in the methods below for the result table cover the local filter;
    // during an online search onlineList is asked for sections and rows instead.
    return tableView == tableViewUserList ? int(m_model.sections.letters.size()) : 1;
}

int ChooseUserViewController::numberOfRows(TableView *tableView, int section)
{
    if (tableView == tableViewUserList)
        return m_model.sections.rowCount(section);
    return int(m_model.aryUserFilteredObject.size());
}

TableViewCell *ChooseUserViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (tableView == tableViewUserList)
        return userCell(tableView, m_model.sections.at(indexPath.section, indexPath.row), this);
    // QList::value gives null for a row past the end, and the row's showUser accepts null.
    return userCell(tableView, m_model.aryUserFilteredObject.value(indexPath.row), this);
}

QWidget *ChooseUserViewController::viewForHeader(TableView *tableView, int section)
{
    if (tableView != tableViewUserList)
        return nullptr;
    return SectionHeaderView::make(m_model.sections.letters.value(section));
}

double ChooseUserViewController::heightForHeader(TableView *tableView, int)
{
    return tableView == tableViewUserList ? 40 : 0;
}

void ChooseUserViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The row number means a different user in each list. The local hits are kept during an online
    // search, so the table's present data source decides which list is read.
    std::shared_ptr<UserVo> user;
    if (tableView == tableViewUserList)
        user = m_model.sections.at(indexPath.section, indexPath.row);
    else if (tableView->dataSource() == onlineList)
        user = onlineList->recordAt<UserVo>(indexPath.row);
    else
        user = m_model.aryUserFilteredObject.value(indexPath.row);
    // A null user comes back as Ignored, so user can be used without a check after the switch.
    switch (m_model.tapUser(user)) {
    case ChooseUserModel::Tap::Ignored:
        return;
    case ChooseUserModel::Tap::LimitReached:
        Common::bubbleTip(QStringLiteral("最多只能添加10个联系人"), this);
        return;
    case ChooseUserModel::Tap::Chosen:
    case ChooseUserModel::Tap::Unchosen:
        break;
    }
    // Only the tapped row is redrawn, in place; user->bChecked already holds the new state, as
    // tapUser sets it on this very record.
    if (auto *cell = qobject_cast<ChooseUserCell *>(tableView->cellForRow(indexPath)))
        cell->updateCheckImage(user->bChecked);
    rebuildStrip();
    if (auto *done = rightBtnItem())
        done->setEnabled(m_model.nChooseUserNumber() != 0);
}

void ChooseUserViewController::righBarClick()
{
    const auto copies = m_model.doneCopies();
    // The model's startChat has no check of its own for an empty list and would go on to ask for a
    // discussion without members.
    if (copies.isEmpty())
        return;
    // These two modes may need the server first, so the picker stays open until finishChat. In the
    // other modes the users are handed over at once, without a group.
    if (m_model.chooseUserType == ChooseUserTypeNewChat ||
        m_model.chooseUserType == ChooseUserTypeAddMember) {
        startChat(copies);
        return;
    }
    m_delegate->completeChooseUserAction(copies, nullptr);
    if (navigationController())
        navigationController()->popViewController(true);
}

void ChooseUserViewController::completeChooseChatGroup(const std::shared_ptr<GroupVo> &group)
{
    // An existing group is handed on with an empty user list; a null group leaves the picker open.
    if (group)
        finishChat({}, group);
}

void ChooseUserViewController::finishChat(const QList<std::shared_ptr<UserVo>> &users,
                                          const std::shared_ptr<GroupVo> &group)
{
    m_delegate->completeChooseUserAction(users, group);
    // Keeps a text change in the field from running searchTextChanged while the screen is being
    // taken away.
    txtSearch->blockSignals(true);
    if (navigationController())
        navigationController()->popViewController(false);
    // Posted last, when the delegate has the users and group and the pop has been asked for, so
    // listeners act on a finished choice.
    NotificationCenter::defaultCenter().postNotification(PeopleNotices::kCompleteChooseAndStartChat);
}

void ChooseUserViewController::startChat(const QList<std::shared_ptr<UserVo>> &users)
{
    // After ToSelf the picker stays open for another choice. That answer and Single come only when
    // m_chatObjectVo is null.
    switch (m_model.startChat(users, m_chatObjectVo)) {
    case ChooseUserModel::ChatStart::ToSelf:
        Common::bubbleTip(QStringLiteral("不能选择自己进行私聊"), this);
        break;
    case ChooseUserModel::ChatStart::Single:
        finishChat(users, nullptr);
        break;
    case ChooseUserModel::ChatStart::Discussion:
        // finishChat once the model's discussionReady comes.
        break;
    }
}

} // namespace kerav
