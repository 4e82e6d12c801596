/*
 * Shows one type of points transaction in a table, with a total above the rows when the type is 2.
 * The model holds the paged list, and a PagedListController made in viewDidLoad connects it to the
 * table and the cells. Nothing is fetched when the view loads: the owner calls refreshData when
 * the page is shown, or loadNewData to force a load. Both make sure the view exists first.
 */
#include "points/history/IntegrationDetailViewController.h"

#include "core/CommonSession.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/history/IntegrationDetailCell.h"
#include "points/history/IntegrationDetailModel.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

IntegrationDetailViewController::IntegrationDetailViewController(qint64 pageType, QWidget *parent)
    : ViewController(parent), m_model(new IntegrationDetailModel(pageType, this))
{}

IntegrationDetailViewController::~IntegrationDetailViewController()
{
    // The child table outlives this part of the object during destruction and must not call the
    // delegate by then.
    if (tableViewData)
        tableViewData->setDelegate(nullptr);
}

qint64 IntegrationDetailViewController::nPageType() const
{
    return m_model->pageType();
}

void IntegrationDetailViewController::viewDidLoad()
{
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    tableViewData = new TableView(TableView::Plain, this);
    tableViewData->setObjectName(QStringLiteral("tableViewData"));
    tableViewData->setBackgroundColor(FixedColors::kClear);
    tableViewData->setSeparatorStyle(TableView::SeparatorNone);
    tableViewData->setAllowsSelection(false);
    tableViewData->setDelegate(this);
    tableViewData->setGeometry(rect());
    // Only type 2 gets the header. On other pages its pointers stay null, which resizeEvent and
    // setModeratorText test.
    if (nPageType() == 2) {
        // The height is 41 for the text plus 0.5 for the line below it. The view starts without a
        // parent and is handed to the table further down.
        viewTableHeader = Views::makeView(nullptr, QRectF(0, 0, width(), 41.5), skin("Page_BK_Color"));
        m_headerLine =
            Views::makeView(viewTableHeader, QRectF(0, 41, width(), 0.5), skin("Wire_Frame_Color"));
        lblModeratorIntegral =
            PointsViews::label(viewTableHeader, 14, true, PointsText::themeRed(), Qt::AlignCenter);
        // setModeratorText writes span tags, which would show as plain characters without this
        // format.
        lblModeratorIntegral->setTextFormat(Qt::RichText);
        const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
        // Shows the total stored with the user, or 0 without one, until the owner passes a newer
        // value.
        setModeratorText(user ? user->fBadgeIntegral : 0);
        tableViewData->setTableHeaderView(viewTableHeader);
    }
    // Needs the finished table, and until it exists the load methods have nothing to act on.
    m_list = new PagedListController(tableViewData, this, m_model->list());
    m_list->setCell<IntegrationDetailVo>(
        [](TableView *table, const std::shared_ptr<IntegrationDetailVo> &row, const IndexPath &path) {
            // Unchecked cast: only IntegrationDetailCell objects may be queued under this
            // identifier.
            auto *cell = static_cast<IntegrationDetailCell *>(
                table->dequeueReusableCell(IntegrationDetailCell::kReuseIdentifier));
            if (!cell)
                cell = new IntegrationDetailCell;
            cell->setEntity(row, path.row);
            return cell;
        });
}

void IntegrationDetailViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableViewData)
        tableViewData->setGeometry(rect());
    if (viewTableHeader) {
        // Only the width follows the page; the header keeps its 41.5 height.
        viewTableHeader->resize(width(), viewTableHeader->height());
        Views::setFrame(lblModeratorIntegral, QRectF(0, 0, width(), 41));
        Views::setFrame(m_headerLine, QRectF(0, 41, width(), 0.5));
    }
}

void IntegrationDetailViewController::setModeratorText(double points)
{
    if (!lblModeratorIntegral)
        return;
    // "共 88 分": the number large between its small first and last characters.
    const QString text = IntegrationDetailModel::moderatorText(points);
    // The first arg fills the font size and the second the escaped text.
    const QString span = QStringLiteral("<span style=\"font-size:%1px\">%2</span>");
    // "共 88 分" has six characters: the first and the last are set at 14 px, and the four between,
    // " 88 " with its spaces, at 24 px.
    lblModeratorIntegral->setText(span.arg(14).arg(text.left(1).toHtmlEscaped()) +
                                  span.arg(24).arg(text.mid(1, text.size() - 2).toHtmlEscaped()) +
                                  span.arg(14).arg(text.right(1).toHtmlEscaped()));
}

void IntegrationDetailViewController::refreshData()
{
    loadViewIfNeeded();
    // A page that has rows is not fetched again, and a running load is not started twice. A page
    // that came back empty asks again on its next visit.
    if (m_list && m_list->count() == 0 && !m_list->isLoading())
        loadNewData(true);
}

void IntegrationDetailViewController::loadNewData(bool refresh)
{
    loadViewIfNeeded();
    if (!m_list)
        return;
    if (refresh)
        m_list->load();
    else
        m_list->loadMore();
}

double IntegrationDetailViewController::heightForRow(TableView *, const IndexPath &)
{
    // Fixed, since the cell's two lines end at y = 50 whatever the texts are.
    return 60;
}

void IntegrationDetailViewController::setScrollsToTop(bool scrolls)
{
    // Before the view is loaded there is no table, and the setting is dropped rather than
    // remembered.
    if (tableViewData)
        tableViewData->setScrollsToTop(scrolls);
}

} // namespace kerav
