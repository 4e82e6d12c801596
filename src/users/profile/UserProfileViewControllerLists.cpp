// The list half of the profile page: its rows and section band.
#include "core/model/BlogVo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/Routes.h"
#include "ui/views/ShareRowProvider.h"
#include "users/profile/ProfileContentLists.h"
#include "users/profile/ProfileSectionBand.h"
#include "users/profile/UserProfileCollectionCell.h"
#include "users/profile/UserProfileViewController.h"

namespace kerav {

// With no provider registered the table still gets an empty cell, so a row can be made in that
// case too.
TableViewCell *UserProfileViewController::shareRow(TableView *tableView, const std::shared_ptr<BlogVo> &blog)
{
    ShareRowProvider *shareRows = ShareRowProvider::shared();
    if (!shareRows)
        return new TableViewCell(QString());
    // A shielded author's rows stay in these lists.
    return shareRows->shareRow(tableView, blog, this, {});
}

// One cell shows the whole collected list. Its host, user and records are set on each call,
// because a dequeued cell may still hold those of an earlier call.
TableViewCell *UserProfileViewController::collectionRow(TableView *tableView)
{
    auto *cell = static_cast<UserProfileCollectionCell *>(
        tableView->dequeueReusableCell(UserProfileCollectionCell::kReuseIdentifier));
    if (!cell) {
        cell = new UserProfileCollectionCell;
        // Connected where the cell is made and not where it is reused, so one removal does not run
        // the handler several times.
        connect(cell, &UserProfileCollectionCell::shareRemoved, this,
                [this](const std::shared_ptr<BlogVo> &blog) {
                    // Records are matched by pointer, so another record with the same id would
                    // stay in the list.
                    m_model->list(ProfileListTypeCollected)
                        ->removeRecords<BlogVo>(
                            [&blog](const std::shared_ptr<BlogVo> &held) { return held == blog; });
                });
    }
    cell->setHost(this, this);
    cell->setUserVo(userVo());
    cell->setData(std::make_shared<UserProfileCollectionCell::BlogList>(
        m_model->list(ProfileListTypeCollected)->records<BlogVo>()));
    return cell;
}

// For the collected list the height is what the cell last reported: 0 gives a 1-point row, the
// cell is made and measures itself, say 240, and the reload then returns 240. The other lists are
// measured record by record at the table's current width.
double UserProfileViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (m_lists->shownType() == ProfileListTypeCollected) {
        if (m_lists->isCollectionHidden())
            return 0;
        // The table makes no row of height 0, and the row measures itself
        // only once made: one point until its first measurement.
        return double(std::max<qint64>(nCellHeight, 1));
    }
    const std::shared_ptr<BlogVo> blog = m_lists->shownList()->recordAt<BlogVo>(indexPath.row);
    if (!blog)
        return 0;
    ShareRowProvider *shareRows = ShareRowProvider::shared();
    return shareRows ? shareRows->shareRowHeight(*blog, tableView->width()) : 0;
}

void UserProfileViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // The collected row holds many shares, which open through openCollectedShare(), so a tap on
    // the row itself does nothing.
    if (m_lists->shownType() == ProfileListTypeCollected)
        return;
    tableView->deselectRow(indexPath, true);
    openShare(m_lists->shownList()->recordAt<BlogVo>(indexPath.row));
}

void UserProfileViewController::openShare(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog || blog->streamId.isEmpty()) {
        Common::tipAlert(QStringLiteral("数据异常，请求失败"));
        return;
    }
    ViewController *detail = Routes::shareDetail(blog->streamId, blog->strBlogType);
    // The page is handed over just when there is a navigation controller to push it. Otherwise it
    // is deleted here, which does nothing if no page was made.
    if (detail && navigationController())
        navigationController()->pushViewController(detail, true);
    else
        delete detail;
}

QWidget *UserProfileViewController::viewForHeader(TableView *tableView, int)
{
    // m_band is a QPointer: if the band is deleted elsewhere it turns null, and the next call
    // makes and connects a new one.
    if (!m_band) {
        m_band = new ProfileSectionBand(tableView->width());
        connect(m_band, &ProfileSectionBand::valueChanged, m_lists, &ProfileContentLists::segmentedAction);
    }
    m_band->setSelectedSegmentIndex(int(m_lists->shownType()));
    m_band->setEmptyTip(m_lists->emptyTip(), m_lists->isShownListEmpty());
    return m_band;
}

void UserProfileViewController::setCollectionRowHeight(qint64 height)
{
    // The height is stored before the reload, because heightForRow() reads it again while the
    // table reloads.
    nCellHeight = height;
    if (tableViewList)
        reloadTableViewList();
}

double UserProfileViewController::heightForHeader(TableView *, int)
{
    return m_lists ? m_lists->bandHeight() : 0;
}

} // namespace kerav
