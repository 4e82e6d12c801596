/*
 * Shows one paged activity list and, for kind 0, a search field with a second table laid over it.
 * The kind has to be set before viewDidLoad(), which reads it to choose the title, the cells, the
 * empty text and whether a search exists. Rows of the main table come from the model's PagedList
 * through a PagedListController, and search rows come from Results, which reads the model
 * directly. Typing clears the results and covers the list, Return sends the search, and
 * searchResultsChanged reloads the results table. Selection in either table ends in
 * openActivity().
 */
#include "activity/list/ActivityListViewController.h"

#include "activity/ActivityNotices.h"
#include "activity/list/ActivityCells.h"
#include "activity/list/ActivityHomeModel.h"
#include "activity/list/ActivityListModel.h"
#include "activity/list/ActivityOpen.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedList.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/Routes.h"
#include "ui/views/NoSearchView.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>

namespace kerav {

namespace {

// The field gets what the insets leave of the bar: 44 - 2 * 6 = 32 high.
constexpr double kSearchBarHeight = 44;
constexpr double kSearchInset = 6;

} // namespace

// The search results' rows.
class ActivityListViewController::Results : public TableViewDataSource
{
public:
    explicit Results(ActivityListModel *model) : m_model(model) {}
    int numberOfRows(TableView *, int) override { return int(m_model->searchResults().size()); }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override
    {
        // The cast relies on this identifier being used for ActivityListCell alone.
        auto *cell = static_cast<ActivityListCell *>(
            tableView->dequeueReusableCell(ActivityListCell::kReuseIdentifier));
        if (!cell)
            cell = new ActivityListCell;
        // value() gives a null record for a row past the end, where at() would assert.
        cell->setEntity(m_model->searchResults().value(indexPath.row));
        return cell;
    }

private:
    // Not owned; the screen is the model's parent.
    ActivityListModel *m_model;
};

ActivityListViewController::ActivityListViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new ActivityListModel(0, this))
{
    followModelCalls(m_model, this);
    // The results table exists only after viewDidLoad() and only for a searchable kind.
    connect(m_model, &ActivityListModel::searchResultsChanged, this, [this] {
        if (m_results)
            m_results->reloadData();
    });
    // A sign-up or a change made elsewhere: the rows load again.
    NotificationCenter::defaultCenter().addObserver(ActivityNotices::kRefreshActivityList, this,
                                                    [this](const Notification &) { m_model->load(true); });
}

// The tables are child widgets, deleted by the base class after m_resultsSource and this class's
// part are gone. Detaching them here keeps them from calling either one meanwhile. Both are null
// if the screen never loaded.
ActivityListViewController::~ActivityListViewController()
{
    for (TableView *table : {m_table, m_results}) {
        if (table) {
            table->setDelegate(nullptr);
            table->setDataSource(nullptr);
        }
    }
}

void ActivityListViewController::setActivityListType(qint64 type)
{
    m_model->setKind(type);
}

void ActivityListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->title());
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("ActivityListTable"));
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorColor(skin("Wire_Frame_Color"));
    m_table->setDelegate(this);
    m_list = new PagedListController(m_table, this, m_model->list());
    // Only kind 1 gets the order rows. A kind of 2 would list the own sign-ups too, but in
    // ActivityListCell rows and without a search.
    if (m_model->usesOrderRows()) {
        m_table->setSeparatorStyle(TableView::SeparatorNone);
        m_list->setCell<BlogVo>(
            [](TableView *table, const std::shared_ptr<BlogVo> &activity, const IndexPath &) {
                auto *cell = static_cast<ActivityOrderCell *>(
                    table->dequeueReusableCell(ActivityOrderCell::kReuseIdentifier));
                if (!cell)
                    cell = new ActivityOrderCell;
                cell->setEntity(activity);
                return cell;
            });
    } else {
        m_list->setCell<BlogVo>(
            [](TableView *table, const std::shared_ptr<BlogVo> &activity, const IndexPath &) {
                auto *cell = static_cast<ActivityListCell *>(
                    table->dequeueReusableCell(ActivityListCell::kReuseIdentifier));
                if (!cell)
                    cell = new ActivityListCell;
                cell->setEntity(activity);
                return cell;
            });
    }
    // Whether the list is empty is known only after a page has come in.
    connect(m_list, &PagedListController::pageLoaded, this, [this] { placeEmptyNote(); });
    if (m_model->searchable()) {
        m_searchBar = new SearchField(this);
        m_searchBar->setObjectName(QStringLiteral("ActivitySearchBar"));
        m_searchBar->setPlaceholderText(QStringLiteral("搜索"));
        m_searchBar->setClearButtonEnabled(true);
        SearchField::clearedByEscape(m_searchBar);
        // Its text and hint colours are the field's own (a colour here would
        // set the hint too, at half of it).
        // Inset on the page by its frame, not by a border: the clear button
        // keeps off the field's end as its text does.
        m_searchBar->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 10px; padding: 0 8px; }")
                .arg(skin("Function_BK_Color").name()));
        // The table gets a plain pointer, so the source is held as a member for as long as the
        // screen lives.
        m_resultsSource = std::make_unique<Results>(m_model);
        m_results = new TableView(TableView::Plain, this);
        m_results->setObjectName(QStringLiteral("ActivitySearchResults"));
        m_results->setBackgroundColor(skin("Page_BK_Color"));
        m_results->setSeparatorStyle(TableView::SeparatorNone);
        m_results->setScrollsToTop(false);
        m_results->setDataSource(m_resultsSource.get());
        m_results->setDelegate(this);
        m_results->hide();
        // The clear button and Escape change the text too, so they also end up here: an emptied
        // field hides the results and uncovers the list. While text is typed the results table
        // stays empty until Return.
        connect(m_searchBar, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_model->searchTextChanged();
            m_results->setVisible(!text.isEmpty());
        });
        connect(m_searchBar, &QLineEdit::returnPressed, this, &ActivityListViewController::doSearch);
    }
    m_emptyNote = new NoSearchView(QRectF(rect()), m_model->emptyText(), this);
    m_emptyNote->hide();
    layoutViews();
    // The first load comes last, when the table, the note and their frames are in place for its
    // answer.
    loadNewData(true);
}

void ActivityListViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void ActivityListViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad() has made the table.
    if (!m_table)
        return;
    const double top = m_searchBar ? kSearchBarHeight : 0;
    if (m_searchBar)
        Views::setFrame(m_searchBar, QRectF(kSearchInset, kSearchInset, width() - 2 * kSearchInset,
                                            kSearchBarHeight - 2 * kSearchInset));
    // The list, the results and the note share this one area, so their stacking order decides
    // which is seen. At a width of 400 the field is 388 wide and the area starts at 44, or at 0
    // without a search.
    const QRectF below(0, top, width(), height() - top);
    Views::setFrame(m_table, below);
    if (m_results)
        Views::setFrame(m_results, below);
    if (m_emptyNote)
        Views::setFrame(m_emptyNote, below);
}

void ActivityListViewController::loadNewData(bool reload)
{
    m_model->load(reload);
}

void ActivityListViewController::placeEmptyNote()
{
    if (!m_emptyNote)
        return;
    // The note goes above the empty list, then the results go above the note, so a search over an
    // empty list is not hidden by it.
    m_emptyNote->setVisible(m_model->list()->isEmpty());
    m_emptyNote->raise();
    if (m_results)
        m_results->raise();
}

void ActivityListViewController::doSearch()
{
    if (m_searchBar)
        m_model->search(m_searchBar->text());
}

void ActivityListViewController::openActivity(const std::shared_ptr<BlogVo> &activity)
{
    ActivityOpen::detail(this, activity);
}

double ActivityListViewController::heightForRow(TableView *tableView, const IndexPath &)
{
    // The results use ActivityListCell, so their table takes that height whatever the kind.
    return tableView == m_table && m_model->usesOrderRows() ? ActivityOrderCell::kHeight
                                                            : ActivityListCell::kHeight;
}

void ActivityListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The row number means a different record in each table, so the table decides where it is
    // looked up.
    openActivity(tableView == m_results ? m_model->searchResults().value(indexPath.row)
                                        : m_model->list()->recordAt<BlogVo>(indexPath.row));
}

} // namespace kerav
