/*
 * Shows a group's members with a search field and an add button, leaving lists and search state to
 * MemberListModel. The owner gives the chat and members before the view loads, since the title's
 * count is taken then. Typing and cancelling go to the model, whose listedChanged reloads the
 * table. The add button opens the picker, and its answer comes back through
 * completeChooseUserAction to the model. The back button lets the model post its notice before the
 * screen closes.
 */
#include "chat/group/MemberListViewController.h"

#include "chat/ChatModule.h"
#include "chat/ChatSearch.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/MemberListCell.h"
#include "chat/group/MemberListModel.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLineEdit>
#include <QPushButton>

namespace kerav {

MemberListViewController::MemberListViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new MemberListModel(this))
{
    followModelCallsSmall(m_model, this);
    connect(m_model, &MemberListModel::listedChanged, this, [this] {
        // The members are usually set before the view exists, so there may be no table yet;
        // viewDidLoad reloads it once made.
        if (tableViewMember)
            tableViewMember->reloadData();
    });
}

MemberListViewController::~MemberListViewController()
{
    // Cuts the table off from this object, which it could otherwise still ask for rows while being
    // torn down.
    if (tableViewMember) {
        tableViewMember->setDataSource(nullptr);
        tableViewMember->setDelegate(nullptr);
    }
}

void MemberListViewController::setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_model->setChat(chat);
}

void MemberListViewController::setAryOrignData(const QList<std::shared_ptr<UserVo>> &members)
{
    m_model->setMembers(members);
}

const QList<std::shared_ptr<UserVo>> &MemberListViewController::members() const
{
    return m_model->members();
}

const QList<std::shared_ptr<UserVo>> &MemberListViewController::listed() const
{
    return m_model->listed();
}

qint64 MemberListViewController::refreshState() const
{
    return m_model->refreshState();
}

void MemberListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    // Under the search field's round corners.
    Views::setBackgroundColor(view(), SkinManage::dayColorOr(Qt::white, QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(QStringLiteral("群成员(%1)").arg(m_model->members().size()));
    setRightBarButton(Utils::buttonWithTitle(QStringLiteral("添加"),
                                             Utils::getNavRightBtnFrame(QSizeF(86, 76)), this,
                                             [this] { righBarClick(); }));

    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    searchBarMember = ChatSearch::makeField(view());
    // textEdited reports only the user's typing, so the clear() in endSearch does not begin a new
    // search.
    connect(searchBarMember, &QLineEdit::textEdited, this, &MemberListViewController::searchTextDidChange);
    btnCancelSearch = ChatSearch::makeCancelButton(view());
    connect(btnCancelSearch, &QPushButton::clicked, this, &MemberListViewController::endSearch);

    tableViewMember = new TableView(TableView::Plain, view());
    tableViewMember->setBackgroundColor(page);
    tableViewMember->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewMember->setDataSource(this);
    tableViewMember->setDelegate(this);
    // Dragging the list takes the focus from the search field.
    connect(tableViewMember, &TableView::willBeginDragging, searchBarMember, &QWidget::clearFocus);
    // The table starts 44 points below the navigation bar, leaving that strip to the search field,
    // and is shorter by the same amount.
    Views::setFrame(tableViewMember,
                    QRectF(0, NAV_BAR_HEIGHT + 44, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT - 44));
    layoutSearch();
    tableViewMember->reloadData();
}

// Fits the field, the cancel button and the Escape handling to the model's search state, so it
// must run after that state has changed.
void MemberListViewController::layoutSearch()
{
    ChatSearch::layout(searchBarMember, btnCancelSearch, m_model->isSearching(), NAV_BAR_HEIGHT,
                       kScreenWidth);
    // A search is a filter over the members: Escape ends it before leaving.
    Sheets::setOpen(searchBarMember, m_model->isSearching(), [this] { endSearch(); });
}

void MemberListViewController::searchTextDidChange(const QString &text)
{
    // Read before setSearchText, which turns searching on. Only the first edit of a search needs a
    // new layout; deleting the text does not end the search.
    const bool began = !m_model->isSearching();
    m_model->setSearchText(text);
    if (began)
        layoutSearch();
}

void MemberListViewController::endSearch()
{
    searchBarMember->clear();
    searchBarMember->clearFocus();
    // Must come before layoutSearch, which would otherwise still find a search running.
    m_model->endSearch();
    layoutSearch();
}

void MemberListViewController::righBarClick()
{
    ChooseUserViewController *picker = ChatModule::makeUserPicker(this, ChooseUserTypeAddMember);
    const auto chat = m_model->chat();
    picker->setM_chatObjectVo(chat);
    // The chat's list can also hold the grid's add and remove items, so it goes through
    // realMembers before it marks who is already chosen.
    if (chat)
        picker->setAryUserPreChoosed(ChatInfoModel::realMembers(chat->aryMember));
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

void MemberListViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                        const std::shared_ptr<GroupVo> &group)
{
    m_model->membersAdded(users, group);
}

void MemberListViewController::backButtonClicked()
{
    // Runs before the base class handles the button, while this screen and its model are sure to
    // exist.
    m_model->leave();
    QNavigationViewController::backButtonClicked();
}

int MemberListViewController::numberOfRows(TableView *, int)
{
    return int(m_model->listed().size());
}

TableViewCell *MemberListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MemberListCell *>(tableView->dequeueReusableCell(MemberListCell::kReuseIdentifier));
    if (!cell)
        cell = new MemberListCell;
    // The row is not checked against the list. It fits because the model signals each change of
    // the listed members and the table reloads on that signal.
    cell->setEntity(m_model->listed().at(indexPath.row));
    return cell;
}

double MemberListViewController::heightForRow(TableView *, const IndexPath &)
{
    return MemberListCell::kHeight;
}

void MemberListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // A member's row has no action of its own, so only the highlight is removed.
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
