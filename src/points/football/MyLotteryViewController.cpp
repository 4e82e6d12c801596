/*
 * Shows the user's guesses in a plain table. The model owns the paged list, PagedListController
 * connects that list to the table, and this screen supplies the cells and row heights. A cell and
 * its height are both worked out from the guess and the one before it, because a day heading
 * depends on the pair. viewDidLoad builds the table, then the list controller, and only then
 * starts the first load.
 */
#include "points/football/MyLotteryViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "points/PointsViews.h"
#include "points/football/FootballCells.h"
#include "points/football/LeagueVo.h"
#include "points/football/MyLotteryModel.h"
#include "ui/lists/PagedList.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

MyLotteryViewController::MyLotteryViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new MyLotteryModel(this))
{}

MyLotteryViewController::~MyLotteryViewController()
{
    // The table is a child widget and is destroyed after this part of the object is gone. Clearing
    // the delegate keeps it from calling back into a half destroyed screen.
    if (tableViewRecord)
        tableViewRecord->setDelegate(nullptr);
}

void MyLotteryViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("竞猜记录"));
    tableViewRecord = new TableView(TableView::Plain, this);
    tableViewRecord->setObjectName(QStringLiteral("tableViewRecord"));
    tableViewRecord->setBackgroundColor(skin("Page_BK_Color"));
    tableViewRecord->setSeparatorStyle(TableView::SeparatorNone);
    tableViewRecord->setDelegate(this);
    tableViewRecord->setGeometry(rect());
    m_list = new PagedListController(tableViewRecord, this, m_model->list());
    m_list->setRefreshEnabled(false);
    PagedList *list = m_model->list();
    m_list->setCell<LeagueVo>(
        [list](TableView *table, const std::shared_ptr<LeagueVo> &guess, const IndexPath &path) {
            // The static cast is unchecked, so only MyLotteryCell objects may be queued under this
            // identifier.
            auto *cell =
                static_cast<MyLotteryCell *>(table->dequeueReusableCell(MyLotteryCell::kReuseIdentifier));
            if (!cell)
                cell = new MyLotteryCell;
            // Row 0 asks for row -1 here. A null result is passed on as "no row before", which
            // counts as a new day.
            const std::shared_ptr<LeagueVo> previous = list->recordAt<LeagueVo>(path.row - 1);
            cell->setEntity(guess, previous.get());
            return cell;
        });
    loadNewData(true);
}

void MyLotteryViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (tableViewRecord)
        tableViewRecord->setGeometry(rect());
}

void MyLotteryViewController::loadNewData(bool refresh)
{
    // The list controller exists only after viewDidLoad, so earlier calls do nothing.
    if (!m_list)
        return;
    if (refresh)
        m_list->load();
    else
        m_list->loadMore();
}

double MyLotteryViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    const std::shared_ptr<LeagueVo> guess = m_model->list()->recordAt<LeagueVo>(indexPath.row);
    // Has to be the same neighbour that the cell block uses, or the height would not match the row
    // with or without its heading.
    const std::shared_ptr<LeagueVo> previous = m_model->list()->recordAt<LeagueVo>(indexPath.row - 1);
    // An index without a record gets the plain body height.
    return guess ? MyLotteryCell::heightFor(*guess, previous.get()) : MyLotteryCell::kBodyHeight;
}

void MyLotteryViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
