/*
 * Shows the guessing list with a bar below it for the running bet, and leads on to the
 * confirmation, the user's own guesses and the share composer. The model holds all fixtures and
 * picks; the controller serves them to the table as data source and delegate and passes taps on
 * the bar to the model. Changes come back as signals: fixturesChanged lays out and reloads,
 * countChanged rewrites the bar, confirmationReady opens the next screen. The signals are
 * connected before the views exist, so some handlers check for them first.
 */
#include "points/football/FootballLotteryViewController.h"

#include "analytics/VirIvovurere.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "points/PointsNotices.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/football/FootballCells.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/LotteryCommitViewController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"
#include "ui/views/CommonViews.h"
#include "ui/views/NoSearchView.h"

namespace kerav {

namespace {

// Shared by the begin and end calls of the page log, so that both name the same page.
const QString kPage = QStringLiteral("guessPage");

} // namespace

FootballLotteryViewController::FootballLotteryViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new FootballLotteryModel(this))
{
    followModelCalls(m_model, this);
    // Ends the pull-to-refresh display whenever the model stops being busy, so a failed or empty
    // answer, which sends no fixturesChanged, ends it as well.
    connect(m_model, &FootballLotteryModel::busyChanged, this, [this](bool busy) {
        if (!busy && tableViewLottery)
            tableViewLottery->endRefreshing();
    });
    connect(m_model, &FootballLotteryModel::fixturesChanged, this,
            &FootballLotteryViewController::fixturesChanged);
    connect(m_model, &FootballLotteryModel::countChanged, this,
            &FootballLotteryViewController::updateSelectNum);
    connect(m_model, &FootballLotteryModel::confirmationReady, this,
            &FootballLotteryViewController::openConfirmation);
}

// The table is a child widget and is deleted after this body has run. Cutting it off from its data
// source and delegate keeps it from calling into a controller that is already partly destroyed.
FootballLotteryViewController::~FootballLotteryViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    if (tableViewLottery) {
        tableViewLottery->setDataSource(nullptr);
        tableViewLottery->setDelegate(nullptr);
    }
}

// Builds the views, connects them and asks for the fixtures last, so that an answer finds the
// table, the bar and the notice in place.
void FootballLotteryViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("竞猜"));
    rightBtnItemWithImage(QStringLiteral("nav_football_record"));
    // A bet stored on another screen is reported here as a notification; the model then fetches
    // fresh fixtures and drops its picks. The destructor removes this observer.
    NotificationCenter::defaultCenter().addObserver(
        PointsNotices::kLotterySuccess, this, [this](const Notification &) { m_model->reloadAfterBet(); });
    tableViewLottery = new TableView(TableView::Plain, this);
    tableViewLottery->setObjectName(QStringLiteral("tableViewLottery"));
    tableViewLottery->setObjectName(QStringLiteral("tableViewLottery"));
    tableViewLottery->setBackgroundColor(skin("Page_BK_Color"));
    tableViewLottery->setSeparatorStyle(TableView::SeparatorNone);
    // Rows themselves are not selectable; taps are meant for the guess and share buttons within
    // the cells.
    tableViewLottery->setAllowsSelection(false);
    tableViewLottery->setDataSource(this);
    tableViewLottery->setDelegate(this);
    tableViewLottery->setRefreshEnabled(true);
    // Pulling down goes straight to the model. fixturesChanged() switches this off once fixtures
    // have arrived.
    connect(tableViewLottery, &TableView::refreshRequested, m_model, &FootballLotteryModel::load);

    viewBottom = Views::makeView(this, QRectF(), skin("Page_BK_Color"));
    sepView = Views::makeView(viewBottom, QRectF(), skin("Wire_Frame_Color"));
    lblSelectedNum = PointsViews::label(viewBottom, 14, false, skin("Menu_Title_Color"));
    lblSelectedNum->setObjectName(QStringLiteral("lblSelectedNum"));
    // Needed for the coloured spans that updateSelectNum() writes.
    lblSelectedNum->setTextFormat(Qt::RichText);
    btnClear = new Button(Button::Custom, viewBottom);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setTitle(QStringLiteral("清空"));
    btnClear->setTitleColor(skin("Tab_Item_Color"));
    btnClear->setTitleColor(skin("Tab_Item_Color").darker(130), Button::Disabled);
    btnConfirm = new Button(Button::Custom, viewBottom);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setTitle(QStringLiteral("确定"));
    btnConfirm->setTitleColor(FixedColors::kOnFill);
    btnConfirm->setBackgroundColor(Common::primaryButtonColor());
    // A translucent fill marks the disabled state, which lasts as long as no fixture is chosen.
    btnConfirm->setBackgroundColor(QColor(239, 111, 88, 120), Button::Disabled);
    btnConfirm->setTitleColor(FixedColors::kOnFill, Button::Disabled);
    connect(btnClear, &Button::clicked, this, [this] { touchBottomButton(btnClear); });
    connect(btnConfirm, &Button::clicked, this, [this] { touchBottomButton(btnConfirm); });

    noSearchView = new NoSearchView(QRectF(rect()), QStringLiteral("还没有竞猜数据"), this);
    // Hidden until an answer shows that there is nothing to list, so it does not flash up during
    // the first request.
    noSearchView->hide();
    layoutViews();
    // Gives the bar its text for zero picks and disables both buttons, as no countChanged has
    // arrived yet.
    updateSelectNum();
    // An empty first answer shows the notice; fixtures take it away.
    connect(m_model, &FootballLotteryModel::loadEnded, this, [this] {
        // Goes by what the model holds, not by the latest answer: when a reload fails over
        // fixtures already shown, the list is not empty and the notice stays hidden.
        if (noSearchView)
            noSearchView->setVisible(m_model->fixtures().isEmpty());
    });
    m_model->load();
}

void FootballLotteryViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    VirIvovurere::beginLogPageView(kPage);
}

void FootballLotteryViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    VirIvovurere::endLogPageView(kPage);
}

void FootballLotteryViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

// Divides the height between table and bar. At a height of 600 with the bar shown, the table gets
// 551 and the bar starts there; with m_bottomHeight at 0 the table takes it all and the bar is
// hidden.
void FootballLotteryViewController::layoutViews()
{
    // A resize can come before viewDidLoad(). The table is the first of these views to be made, so
    // without it there is nothing to place.
    if (!tableViewLottery)
        return;
    const double w = width(), h = height();
    Views::setFrame(tableViewLottery, QRectF(0, 0, w, h - m_bottomHeight));
    Views::setFrame(viewBottom, QRectF(0, h - m_bottomHeight, w, m_bottomHeight));
    viewBottom->setVisible(m_bottomHeight > 0);
    Views::setFrame(sepView, QRectF(0, 0, w, 0.5));
    Views::setFrame(lblSelectedNum, QRectF(12, 0, w - 12 - 180, 49));
    Views::setFrame(btnClear, QRectF(w - 180, 0, 80, 49));
    Views::setFrame(btnConfirm, QRectF(w - 100, 0, 100, 49));
    Views::setFrame(noSearchView, QRectF(0, 0, w, h));
}

// Runs after the model has regrouped. The bar's height is settled and laid out before the reload,
// so the table fills its rows at its final size.
void FootballLotteryViewController::fixturesChanged()
{
    // After the first load that brings fixtures only a stored bet reloads.
    if (m_model->hasLoadedFixtures()) {
        tableViewLottery->endRefreshing();
        tableViewLottery->setRefreshEnabled(false);
    }
    // The bar is of use while at least one fixture can still be guessed; once all have a stored
    // guess, its 49 go to the table.
    m_bottomHeight = m_model->hasOpenFixture() ? 49 : 0;
    layoutViews();
    noSearchView->hide();
    tableViewLottery->reloadData();
}

// Rewrites the bar's text with the number in its own colour and enables the buttons when something
// is chosen.
void FootballLotteryViewController::updateSelectNum()
{
    if (!lblSelectedNum)
        return;
    const QString text = m_model->countText();
    // Cuts the number out of countText(), which has three characters before it and one after.
    // "已选择2场" has a length of 5, so mid(3, 1) gives "2"; a longer number is covered too. Another
    // wording in the model needs other positions here.
    const QString number = text.mid(3, text.size() - 4);
    const QColor title = skin("Menu_Title_Color");
    lblSelectedNum->setText(
        QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>"
                       "<span style=\"color:%1\">%5</span>")
            .arg(title.name(), text.left(3), skin("Accent_Deep_Color").name(), number, text.right(1)));
    // With no pick there is nothing to clear or confirm, so the model's confirm() is not reached
    // from here with an empty bet.
    const bool chosen = m_model->selection()->nLeagueNum > 0;
    btnClear->setEnabled(chosen);
    btnConfirm->setEnabled(chosen);
}

// Both buttons of the bar end up here and are told apart by pointer. The model answers with
// signals, so nothing on screen is changed directly.
void FootballLotteryViewController::touchBottomButton(Button *sender)
{
    if (sender == btnClear)
        m_model->clear();
    else if (sender == btnConfirm)
        m_model->confirm();
}

// Follows confirmationReady, which comes at once when the stakes are known and otherwise after
// their request, so some time may have passed since the tap.
void FootballLotteryViewController::openConfirmation()
{
    // Checked before the confirmation is created, as without a navigation controller nothing would
    // take it over.
    if (!navigationController())
        return;
    auto *confirmation = new LotteryCommitViewController(m_model->selection(), m_model->stakes());
    navigationController()->pushViewController(confirmation, true);
}

// Opens the user's own guesses from the bar item set in viewDidLoad(); if the route gives no
// screen, the tap does nothing.
void FootballLotteryViewController::righBarClick()
{
    if (ViewController *mine = Routes::myLottery(); mine && navigationController())
        navigationController()->pushViewController(mine, true);
}

// The cell's signal carries the fixture, but this slot takes no argument, which Qt allows; the
// value is simply dropped.
void FootballLotteryViewController::copyLinkSharing()
{
    // Every fixture shares the guessing page; the composer returns to the
    // root once it is done.
    if (ViewController *composer = Routes::publishShare(false, BusinessCommon::kFootballMarkerLink);
        composer && navigationController())
        navigationController()->pushViewController(composer, true);
}

int FootballLotteryViewController::numberOfSections(TableView *)
{
    return int(m_model->sections().size());
}

// A section outside the model's list counts as empty instead of reaching at().
int FootballLotteryViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < m_model->sections().size() ? int(m_model->sections().at(section).size())
                                                                : 0;
}

TableViewCell *FootballLotteryViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because cells with this identifier are created as FootballLotteryCell below.
    auto *cell = static_cast<FootballLotteryCell *>(
        tableView->dequeueReusableCell(FootballLotteryCell::kReuseIdentifier));
    if (!cell) {
        cell = new FootballLotteryCell;
        // Connected at creation and not on each use: a reused cell keeps its connection, and a
        // second one would open the composer twice.
        connect(cell, &FootballLotteryCell::copyLinkSharing, this,
                &FootballLotteryViewController::copyLinkSharing);
    }
    // Harmless to repeat for a reused cell, since setModel() returns early for the model it
    // already has.
    cell->setModel(m_model);
    const auto &section = m_model->sections().at(indexPath.section);
    // The last row of a section is told so and leaves out its gap, because the next day's header
    // follows.
    cell->setEntity(section.at(indexPath.row), indexPath.row == section.size() - 1);
    return cell;
}

// Gives 159 for a row with a gap and 150 for the last of its day. The test for the last row must
// stay the same as in cellForRow().
double FootballLotteryViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto &section = m_model->sections().at(indexPath.section);
    const bool last = indexPath.row == section.size() - 1;
    return FootballLotteryCell::kHeight + (last ? 0 : FootballLotteryCell::kGap);
}

QWidget *FootballLotteryViewController::viewForHeader(TableView *tableView, int section)
{
    // value() yields an empty list for an unknown section, and sectionTitle() turns that into an
    // empty title.
    return PointsViews::dayHeader(tableView->width(),
                                  FootballLotteryModel::sectionTitle(m_model->sections().value(section)));
}

double FootballLotteryViewController::heightForHeader(TableView *, int)
{
    // Equals the height that PointsViews::dayHeader() gives its view; the two have to change
    // together.
    return 36;
}

} // namespace kerav
