/*
 * Shows the model's paged list of shielded users in a table and passes button taps back to the
 * model. viewDidLoad makes the table, ties it to the model's list through PagedListController and
 * then asks for the first page. A tap travels from the cell's restoreTapped through
 * restoreUserAction to the model, whose restored signal brings up the tip here.
 */
#include "settings/options/UserShieldListViewController.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "settings/options/UserShieldListCell.h"
#include "settings/options/UserShieldListModel.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

UserShieldListViewController::UserShieldListViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new UserShieldListModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &UserShieldListModel::restored, this,
            [this] { Common::bubbleTip(QStringLiteral("已取消"), this); });
}

UserShieldListViewController::~UserShieldListViewController()
{
    // This class set itself only as the delegate, so only that is taken back before Qt deletes the
    // child table.
    if (tableViewUser)
        tableViewUser->setDelegate(nullptr);
}

void UserShieldListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("已屏蔽的人"));
    tableViewUser = new TableView(TableView::Plain, this);
    tableViewUser->setObjectName(QStringLiteral("tableViewUser"));
    tableViewUser->setRowHeight(UserShieldListCell::kHeight);
    tableViewUser->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewUser->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewUser->setDelegate(this);
    tableViewUser->setGeometry(rect());
    list = new PagedListController(tableViewUser, this, m_model->list());
    list->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user, const IndexPath &) {
        auto *cell = static_cast<UserShieldListCell *>(
            table->dequeueReusableCell(UserShieldListCell::kReuseIdentifier));
        if (!cell) {
            cell = new UserShieldListCell;
            // Connected only when the cell is made: another connection on reuse would call restore
            // twice for one tap.
            connect(cell, &UserShieldListCell::restoreTapped, this,
                    &UserShieldListViewController::restoreUserAction);
        }
        cell->setEntity(user);
        return cell;
    });
    // Comes last, as loadNewData does nothing until the list controller exists.
    loadNewData(true);
}

void UserShieldListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewUser)
        tableViewUser->setGeometry(rect());
}

QList<std::shared_ptr<UserVo>> UserShieldListViewController::aryUser() const
{
    return m_model->users();
}

void UserShieldListViewController::loadNewData(bool fresh)
{
    if (!list)
        return;
    if (fresh)
        list->refresh();
    else
        list->loadMore();
}

// Lifts the shield without asking first; the row stays until the model drops the user.
void UserShieldListViewController::restoreUserAction(const std::shared_ptr<UserVo> &user)
{
    m_model->restore(user);
}

void UserShieldListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Selecting a row has no action of its own, so just the highlight is cleared.
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
