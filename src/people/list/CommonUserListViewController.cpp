#include "people/list/CommonUserListViewController.h"

#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderUser.h"
#include "people/list/CommonUserListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/Routes.h"

#include <QTimer>

namespace kerav {

namespace {

CommonUserListViewController::SignupSource &signupSource()
{
    static CommonUserListViewController::SignupSource source;
    return source;
}

} // namespace

void CommonUserListViewController::setSignupSource(SignupSource source)
{
    signupSource() = std::move(source);
}

CommonUserListViewController::CommonUserListViewController(QWidget *parent) : CommonViewController(parent)
{}

CommonUserListViewController::~CommonUserListViewController()
{
    if (tableViewUser)
        tableViewUser->setDelegate(nullptr);
}

QString CommonUserListViewController::titleFor(qint64 type)
{
    if (type == UserListTypeSignup)
        return QStringLiteral("已报名的人");
    if (type == UserListTypeFollowing)
        return QStringLiteral("正在关注");
    return QStringLiteral("关注者");
}

void CommonUserListViewController::fetchPage(int page, ServerResultBlock result) const
{
    if (m_userListType == UserListTypeSignup) {
        if (signupSource()) {
            signupSource()(m_blogVo ? m_blogVo->streamId : QString(), page, std::move(result));
        } else {
            // Nothing lists sign-ups in this program: an empty last page.
            auto info = std::make_shared<ServerReturnInfo>();
            info->bSuccess = true;
            info->data2 = true;
            QTimer::singleShot(0, [result = std::move(result), info] { result(info); });
        }
        return;
    }
    ServerProvider::getAttentionOrFansList(m_strUserID, QString(),
                                           m_userListType == UserListTypeFollowing ? 0 : 1, page, kPageSize,
                                           std::move(result));
}

void CommonUserListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(titleFor(m_userListType));
    Views::setBackgroundColor(this, Qt::white);
    tableViewUser = new TableView(TableView::Plain, this);
    tableViewUser->setSeparatorStyle(TableView::SeparatorNone);
    tableViewUser->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewUser->setRowHeight(CommonUserListCell::kHeight);
    tableViewUser->setDelegate(this);
    tableViewUser->setGeometry(rect());
    list = new PagedListController(tableViewUser, this, PagedListController::LastPageFlag);
    list->setKeepsRowsOnEmptyPage(true);
    list->setFetch([this](int page, ServerResultBlock result) { fetchPage(page, std::move(result)); });
    list->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user, const IndexPath &) {
        auto *cell = static_cast<CommonUserListCell *>(
            table->dequeueReusableCell(CommonUserListCell::kReuseIdentifier));
        if (!cell)
            cell = new CommonUserListCell;
        cell->parentController = this;
        cell->setEntity(user);
        // Nobody is followed from the sign-up list.
        cell->btnAttention->setHidden(m_userListType == UserListTypeSignup);
        return cell;
    });
    list->load();
}

void CommonUserListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewUser)
        tableViewUser->setGeometry(rect());
}

void CommonUserListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto user = list->recordAt<UserVo>(indexPath.row);
    if (!user || !navigationController())
        return;
    // The profile belongs to a feature above this library: it opens by route.
    ViewController *profile = Routes::userProfile(user->strUserID);
    if (profile)
        navigationController()->pushViewController(profile, true);
}

} // namespace kerav
