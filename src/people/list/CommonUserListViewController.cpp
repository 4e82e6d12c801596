/*
 * Puts the user list on screen by joining three parts: the model that fetches, the paged list
 * controller that fills the table, and this screen as the table's delegate for taps. The opener
 * sets type, user or activity first, since viewDidLoad reads the title from them and starts
 * loading at its end. A follow tap travels from the cell to the model, and the model's signal
 * brings the table to reload.
 */
#include "people/list/CommonUserListViewController.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/list/CommonUserListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Views.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/Routes.h"

namespace kerav {

namespace {

// A local static is built at first use, so a source can be set from other static initialisers
// without depending on their order.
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

CommonUserListViewController::CommonUserListViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new CommonUserListModel(this))
{
    // The source is copied here, so a later setSignupSource doesn't reach screens that already
    // exist.
    m_model->setSignupSource(signupSource());
}

CommonUserListViewController::~CommonUserListViewController()
{
    // The table is a child widget and outlives this destructor body, so it must not keep a
    // delegate that is half destroyed. It is null if the view never loaded.
    if (tableViewUser)
        tableViewUser->setDelegate(nullptr);
}

void CommonUserListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(CommonUserListModel::titleFor(m_model->type()));
    Views::setBackgroundColor(this, skin("Function_BK_Color"));
    tableViewUser = new TableView(TableView::Plain, this);
    tableViewUser->setSeparatorStyle(TableView::SeparatorNone);
    tableViewUser->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewUser->setRowHeight(CommonUserListCell::kHeight);
    tableViewUser->setDelegate(this);
    tableViewUser->setGeometry(rect());
    list = new PagedListController(tableViewUser, this, m_model->list());
    list->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user, const IndexPath &) {
        auto *cell = static_cast<CommonUserListCell *>(
            table->dequeueReusableCell(CommonUserListCell::kReuseIdentifier));
        if (!cell) {
            cell = new CommonUserListCell;
            // Connected only when the cell is made. A reused cell keeps its connection, and a
            // second one would make one tap call toggleFollow twice.
            connect(cell, &CommonUserListCell::followTapped, m_model, &CommonUserListModel::toggleFollow);
        }
        cell->setEntity(user);
        cell->setFollowButtonShown(m_model->showsFollowButton());
        return cell;
    });
    followModelCalls(m_model, this);
    // The record changed in place: the rows show it again.
    connect(m_model, &CommonUserListModel::followChanged, tableViewUser, &TableView::reloadData);
    // Loading comes last, when the cell builder and the signal connections are in place.
    list->load();
}

void CommonUserListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the table.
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
