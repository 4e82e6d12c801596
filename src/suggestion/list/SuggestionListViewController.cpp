/*
 * Shows the suggestion list and turns taps into model calls. The model keeps the choices and
 * pages, PagedListController fills the table from them, and this class places the filter bar, the
 * relation menu, the filter panel and the empty note over it. A choice in the menu or panel comes
 * back through the delegate methods, which pass it to the model and then restyle the button that
 * opened it. The type has to be set before the view loads, since viewDidLoad() builds the bar and
 * the write button only for the filtered kind.
 */
#include "suggestion/list/SuggestionListViewController.h"

#include "core/Globals.h"
#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/SuggestionViews.h"
#include "suggestion/detail/SuggestionDetailViewController.h"
#include "suggestion/edit/AddSuggestionViewController.h"
#include "suggestion/list/SuggestionListCell.h"
#include "suggestion/list/SuggestionListModel.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/lists/PagedList.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/views/CommonViews.h"
#include "ui/views/NoSearchView.h"

namespace kerav {

using namespace SuggestionViews;

namespace {

constexpr double kFilterBarHeight = 44;

} // namespace

SuggestionListViewController::SuggestionListViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new SuggestionListModel(0, this))
{
    // The model starts as kind 0, so a controller whose type is never set shows the filtered list.
    followModelCalls(m_model, this);
}

SuggestionListViewController::~SuggestionListViewController()
{
    // The table is a child widget and is deleted by the QWidget base, after the delegate part of
    // this object has gone. It must not call back by then. The pointer is null if the view never
    // loaded.
    if (m_table)
        m_table->setDelegate(nullptr);
}

void SuggestionListViewController::setSuggestionListType(qint64 type)
{
    // Once the view is loaded the call does nothing: title, bar and frames were built for the old
    // kind and are not built again.
    if (!isViewLoaded())
        m_model->setKind(type);
}

// Table, empty note, menu and panel share this frame, so they cover the same area. With filters it
// starts 44 lower and is 44 shorter, and its bottom edge stays at the screen's end.
QRectF SuggestionListViewController::belowFilterBar() const
{
    const double top = NAV_BAR_HEIGHT + (m_model->hasFilters() ? kFilterBarHeight : 0);
    return QRectF(0, top, kScreenWidth, kScreenHeight - top);
}

void SuggestionListViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    setTopNavBarTitle(m_model->title());
    const double W = kScreenWidth;
    // In the user's own list the bar and both filter buttons stay null, and there is no write
    // button.
    if (m_model->hasFilters()) {
        m_filterBar =
            Views::makeView(this, QRectF(0, NAV_BAR_HEIGHT, W, kFilterBarHeight), skin("Function_BK_Color"));
        Views::makeView(m_filterBar, QRectF(0, 0, W, 0.5), skin("Wire_Frame_Color"));
        Views::makeView(m_filterBar, QRectF(0, kFilterBarHeight - 0.5, W, 0.5), skin("Wire_Frame_Color"));
        // The divider is 30 high with 7 above and below, which fills the 44 of the bar. The
        // buttons run from 0.5 to 43.5, just between the two horizontal rules.
        Views::makeView(m_filterBar, QRectF(W / 2, 7, 0.5, 30), skin("Wire_Frame_Color"));
        auto make = [this, W](double x, const QString &title, const char *name) {
            auto *button = new Button(Button::Custom, m_filterBar);
            button->setObjectName(QString::fromLatin1(name));
            Views::setFrame(button, QRectF(x, 0.5, W / 2, 43));
            button->setTitle(title);
            button->setFont(systemFont(16));
            button->setBackgroundColor(skin("suggestion_Btn_select"), Button::Highlighted);
            styleFilterButton(button, false);
            return button;
        };
        m_btnRelation = make(0, QStringLiteral("全部"), "SuggestionRelationButton");
        m_btnFilter = make(W / 2 + 0.5, QStringLiteral("筛选"), "SuggestionFilterButton");
        connect(m_btnRelation, &Button::clicked, this, &SuggestionListViewController::relationButtonClicked);
        connect(m_btnFilter, &Button::clicked, this, &SuggestionListViewController::filterButtonClicked);
        Button *write = Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("nav_write_suggestion")),
                                               Utils::getNavRightBtnFrame(QSizeF(106, 76)), this,
                                               [this] { openWriting(); });
        write->setObjectName(QStringLiteral("SuggestionWriteButton"));
        setRightBarButton(write);
    }
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("SuggestionListTable"));
    Views::setFrame(m_table, belowFilterBar());
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorStyle(TableView::SeparatorNone);
    m_table->setScrollsToTop(true);
    m_table->setDelegate(this);
    m_list = new PagedListController(m_table, this, m_model->list());
    // The model tells a failed page (tipRequested): one alert, not two.
    m_list->setFailureTeller(nullptr);
    m_list->setCell<SuggestionVo>(
        [](TableView *table, const std::shared_ptr<SuggestionVo> &suggestion, const IndexPath &) {
            // The cast holds because this identifier is used for SuggestionListCell alone. With no
            // row free for reuse the result is null and a new cell is made.
            auto *cell = static_cast<SuggestionListCell *>(
                table->dequeueReusableCell(SuggestionListCell::kReuseIdentifier));
            if (!cell)
                cell = new SuggestionListCell;
            cell->initWithDataVo(suggestion);
            return cell;
        });
    connect(m_list, &PagedListController::pageLoaded, this, [this] { placeEmptyNote(); });
    m_emptyNote = new NoSearchView(belowFilterBar(), m_model->emptyText(), this);
    // Hidden until the first pageLoaded, so the screen doesn't claim an empty list while the
    // request is still running.
    m_emptyNote->hide();
    // Table and note were made after the bar and would lie above it.
    if (m_filterBar)
        m_filterBar->raise();
    // A refresh notice starts again at page 1 with the choices kept. It doesn't set the model's
    // wait flag, so no overlay is asked for.
    NotificationCenter::defaultCenter().addObserver(
        SuggestionNotices::kRefreshSuggestionList, this,
        [this](const Notification &) { m_model->loadNewData(true); });
    // The two halves of the model's load() are started separately here, because the first page has
    // to go through PagedListController.
    m_model->loadBaseData();
    m_list->load();
}

// Runs after a loaded page, which can arrive while a menu or the panel is open. The note is raised
// above the table first, then whatever is open above the note, so this order matters. The panel
// lives on after closing, hence the look at bShow.
void SuggestionListViewController::placeEmptyNote()
{
    m_emptyNote->setVisible(m_model->list()->isEmpty());
    m_emptyNote->raise();
    if (m_filter && m_filter->bShow)
        m_filter->raise();
    if (m_menu)
        m_menu->raise();
}

void SuggestionListViewController::styleFilterButton(Button *button, bool open)
{
    if (!button)
        return;
    button->setTitleColor(skin(open ? "Tab_Item_Color_H" : "Menu_Title_Color"));
    button->setImage(SkinManage::imageNamed(open ? QStringLiteral("filter_arrow_up")
                                                 : QStringLiteral("filter_arrow_down")));
    // The callers that change a title set it before coming here, so the image is placed beside the
    // new text.
    Common::setButtonImageRightTitleLeft(button, 10);
}

// Works as a toggle: a second tap closes the open menu and leaves the choice alone. Otherwise the
// panel is closed first, so that menu and panel are not both open over the same area.
void SuggestionListViewController::relationButtonClicked()
{
    if (m_menu && m_menu->bShow) {
        m_menu->cancelChooseAnimated(true);
        return;
    }
    if (m_filter && m_filter->bShow)
        m_filter->cancelChooseAnimated(true);
    // A new menu is made for each opening and reads its selected row from the model's rows, so
    // there is no state to bring up to date as there is for the panel.
    m_menu = new DropDownListView(belowFilterBar(), m_model->relationMenu(), this);
    m_menu->setObjectName(QStringLiteral("SuggestionRelationMenu"));
    Views::setBackgroundColor(m_menu, skin("Page_BK_Color"));
    m_menu->setDelegate(this);
    m_menu->showWithAnimation();
    styleFilterButton(m_btnRelation, true);
}

void SuggestionListViewController::filterButtonClicked()
{
    if (m_filter && m_filter->bShow) {
        m_filter->cancelChooseAnimated(true);
        return;
    }
    if (m_menu && m_menu->bShow)
        m_menu->cancelChooseAnimated(false);
    if (m_filter) {
        // The panel is built once and kept. Refreshing it from the model brings back the applied
        // choices, so picks that were cancelled last time don't show up as chosen.
        m_filter->refreshViewState(m_model->status(), m_model->department());
    } else {
        m_filter = new SuggestionFilterView(belowFilterBar(), m_model->statusMenu(),
                                            m_model->departmentMenu(), this);
        m_filter->setObjectName(QStringLiteral("SuggestionFilterPanel"));
        m_filter->setDelegate(this);
    }
    m_filter->showWithAnimation();
    styleFilterButton(m_btnFilter, true);
}

// The button takes the row's name right away, before page 1 for the new relation has come in.
void SuggestionListViewController::completedChooseMenu(const std::shared_ptr<MenuVo> &menu)
{
    if (!menu)
        return;
    m_btnRelation->setTitle(menu->strName);
    styleFilterButton(m_btnRelation, false);
    m_model->chooseRelation(menu);
}

void SuggestionListViewController::cancelChooseMenu()
{
    styleFilterButton(m_btnRelation, false);
}

void SuggestionListViewController::completedChooseState(const std::shared_ptr<DropDownDataVo> &state,
                                                        const std::shared_ptr<DropDownDataVo> &department)
{
    // The choice must reach the model first, because filterTitle() is composed from what the model
    // holds.
    m_model->chooseFilter(state, department);
    m_btnFilter->setTitle(m_model->filterTitle());
    styleFilterButton(m_btnFilter, false);
}

// Nothing is sent and the title stays, since the model's choices were not touched; only the arrow
// and colour go back.
void SuggestionListViewController::cancelChooseFilter()
{
    styleFilterButton(m_btnFilter, false);
}

void SuggestionListViewController::openDetail(const std::shared_ptr<SuggestionVo> &suggestion)
{
    if (!suggestion)
        return;
    auto *detail = new SuggestionDetailViewController;
    // The base data may still be null here if its reply hasn't come or has failed. The detail gets
    // its data before it is pushed.
    detail->setSuggestion(suggestion, m_model->baseData());
    navigationController()->pushViewController(detail, true);
}

void SuggestionListViewController::openWriting()
{
    auto *writing = new AddSuggestionViewController;
    writing->setSuggestionViewType(0);
    writing->setBaseData(m_model->baseData());
    CommonNavigationController::presentWithoutBar(this, writing);
}

double SuggestionListViewController::heightForRow(TableView *, const IndexPath &)
{
    // The height doesn't depend on the texts and has to fit the fixed frames in the cell's
    // layoutSubviews().
    return SuggestionListCell::kHeight;
}

void SuggestionListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // openDetail() ignores a null record, so a row without one is deselected and nothing opens.
    openDetail(m_model->list()->recordAt<SuggestionVo>(indexPath.row));
}

} // namespace kerav
