#include "chat/group/MemberListViewController.h"

#include "chat/ChatModule.h"
#include "chat/ChatNotices.h"
#include "chat/ChatSearch.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/MemberListCell.h"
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
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLineEdit>
#include <QPushButton>

namespace kerav {

MemberListViewController::MemberListViewController(QWidget *parent) : QNavigationViewController(parent)
{}

MemberListViewController::~MemberListViewController()
{
    if (tableViewMember) {
        tableViewMember->setDataSource(nullptr);
        tableViewMember->setDelegate(nullptr);
    }
}

QList<std::shared_ptr<UserVo>>
MemberListViewController::filterMembers(const QList<std::shared_ptr<UserVo>> &all, const QString &text)
{
    return ChatSearch::rank<UserVo>(all, text, [&text](const UserVo &user) {
        return user.strUserName.contains(text, Qt::CaseInsensitive);
    });
}

void MemberListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(view(), Qt::white);
    setTopNavBarTitle(QStringLiteral("群成员(%1)").arg(aryOrignData.size()));
    setRightBarButton(Utils::buttonWithTitle(QStringLiteral("添加"),
                                             Utils::getNavRightBtnFrame(QSizeF(86, 76)), this,
                                             [this] { righBarClick(); }));

    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    searchBarMember = ChatSearch::makeField(view());
    connect(searchBarMember, &QLineEdit::textEdited, this, &MemberListViewController::searchTextDidChange);
    btnCancelSearch = ChatSearch::makeCancelButton(view());
    connect(btnCancelSearch, &QPushButton::clicked, this, &MemberListViewController::endSearch);

    tableViewMember = new TableView(TableView::Plain, view());
    tableViewMember->setBackgroundColor(page);
    tableViewMember->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewMember->setDataSource(this);
    tableViewMember->setDelegate(this);
    connect(tableViewMember, &TableView::willBeginDragging, searchBarMember, &QWidget::clearFocus);
    Views::setFrame(tableViewMember,
                    QRectF(0, NAV_BAR_HEIGHT + 44, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT - 44));
    layoutSearch();

    nRefreshState = 0;
    aryObject = aryOrignData;
    tableViewMember->reloadData();
}

void MemberListViewController::layoutSearch()
{
    ChatSearch::layout(searchBarMember, btnCancelSearch, m_searching, NAV_BAR_HEIGHT, kScreenWidth);
}

void MemberListViewController::searchTextDidChange(const QString &text)
{
    strSearchText = text;
    if (!m_searching) {
        m_searching = true;
        layoutSearch();
    }
    doSearch();
    aryObject = aryFilteredObject;
    tableViewMember->reloadData();
}

void MemberListViewController::doSearch()
{
    if (strSearchText.isEmpty() || aryOrignData.isEmpty())
        return;
    aryFilteredObject = filterMembers(aryOrignData, strSearchText);
}

void MemberListViewController::endSearch()
{
    m_searching = false;
    searchBarMember->clear();
    searchBarMember->clearFocus();
    strSearchText.clear();
    aryObject = aryOrignData;
    layoutSearch();
    tableViewMember->reloadData();
}

void MemberListViewController::righBarClick()
{
    ChooseUserViewController *picker = ChatModule::makeUserPicker(this, ChooseUserTypeAddMember);
    picker->setM_chatObjectVo(m_chatObjectVo);
    if (m_chatObjectVo)
        picker->setAryUserPreChoosed(ChatInfoModel::realMembers(m_chatObjectVo->aryMember));
    if (navigationController())
        navigationController()->pushViewController(picker, true);
    else
        delete picker;
}

void MemberListViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                        const std::shared_ptr<GroupVo> &group)
{
    if (users.isEmpty() || !group)
        return;
    nRefreshState = 1;
    // The picker hands back only the users it showed; the server knows
    // every member, the new ones included.
    reloadMembers();
}

void MemberListViewController::reloadMembers()
{
    if (!m_chatObjectVo)
        return;
    auto done = smallWaitingCall(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
        const auto chat = recordOf<ChatObjectVo>(info->data);
        if (chat)
            showMembers(chat->aryMember);
    });
    ServerProvider::getChatGroupInfo(*m_chatObjectVo, std::move(done));
}

void MemberListViewController::showMembers(const QList<std::shared_ptr<UserVo>> &members)
{
    aryOrignData = members;
    // The details' grid keeps its add and remove items after the members.
    QList<std::shared_ptr<UserVo>> shared = members;
    for (const auto &user : std::as_const(m_chatObjectVo->aryMember))
        if (ChatInfoModel::isPseudoMember(*user))
            shared.append(user);
    m_chatObjectVo->aryMember = shared;
    if (m_searching) {
        doSearch();
        aryObject = aryFilteredObject;
    } else {
        aryObject = aryOrignData;
    }
    tableViewMember->reloadData();
}

void MemberListViewController::backButtonClicked()
{
    if (nRefreshState > 0)
        NotificationCenter::defaultCenter().postNotification(
            ChatNotices::kRefreshChatInfo,
            QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kUpdateNameSuccess}});
    QNavigationViewController::backButtonClicked();
}

int MemberListViewController::numberOfRows(TableView *, int)
{
    return int(aryObject.size());
}

TableViewCell *MemberListViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MemberListCell *>(tableView->dequeueReusableCell(MemberListCell::kReuseIdentifier));
    if (!cell)
        cell = new MemberListCell;
    cell->setEntity(aryObject.at(indexPath.row));
    return cell;
}

double MemberListViewController::heightForRow(TableView *, const IndexPath &)
{
    return MemberListCell::kHeight;
}

void MemberListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
