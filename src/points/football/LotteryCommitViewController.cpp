/*
 * Shows the confirmation page: the chosen fixtures by day, a row of stake buttons with the
 * possible reward, and a bottom bar with the total and the commit button. The model decides what
 * may be chosen or sent; taps go to it, and its signals lead back to showCommitState() and
 * updateIntegralInfo(), which redraw from its current state. Those two and layoutViews() return
 * early while their views are missing, since they can be called before viewDidLoad() has built
 * them. A successful bet pushes the success screen.
 */
#include "points/football/LotteryCommitViewController.h"

#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/football/FootballCells.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/LotteryCommitModel.h"
#include "points/football/LotterySuccessViewController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"

namespace kerav {

namespace {

const QString kPage = QStringLiteral("guessDetailPage");
// Holds the stake row (0 to 50) and the two text lines below it, the last ending at 100; moving
// them in layoutViews() means changing this too.
constexpr double kMiddleHeight = 104;
// Holds the two tip lines, which end at 42, and the commit button from 50 to 90.
constexpr double kBottomHeight = 96;

} // namespace

LotteryCommitViewController::LotteryCommitViewController(std::shared_ptr<LeagueSelectVo> bet,
                                                         QList<qint64> stakes, QWidget *parent)
    : CommonViewController(parent), m_model(new LotteryCommitModel(std::move(bet), std::move(stakes), this))
{
    connect(m_model, &LotteryCommitModel::stakeChanged, this,
            &LotteryCommitViewController::updateIntegralInfo);
    followModelCalls(m_model, this);
    // Can fire for a bet sent from another screen as well, so the button follows that one too.
    connect(m_model, &ServerModel::sendingChanged, this, &LotteryCommitViewController::showCommitState);
    // The success screen is pushed just when this screen sits in a navigation stack; otherwise the
    // signal has no effect here.
    connect(m_model, &LotteryCommitModel::sent, this, [this] {
        if (navigationController())
            navigationController()->pushViewController(new LotterySuccessViewController, true);
    });
}

// The model turns the null bet into an empty one, so this gives a page without rows or stake
// buttons, where a tap on commit brings the model's tip.
LotteryCommitViewController::LotteryCommitViewController(QWidget *parent)
    : LotteryCommitViewController(nullptr, {}, parent)
{}

LotteryCommitViewController::~LotteryCommitViewController()
{
    // The table is a child widget and is destroyed later, by the base class, when this object's
    // overrides are already gone; detaching it first stops it from calling them. It is null if
    // viewDidLoad() never ran.
    if (tableViewLottery) {
        tableViewLottery->setDataSource(nullptr);
        tableViewLottery->setDelegate(nullptr);
    }
}

void LotteryCommitViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("竞猜详情"));
    tableViewLottery = new TableView(TableView::Plain, this);
    tableViewLottery->setObjectName(QStringLiteral("tableViewLottery"));
    tableViewLottery->setObjectName(QStringLiteral("tableViewLottery"));
    tableViewLottery->setBackgroundColor(skin("Page_BK_Color"));
    tableViewLottery->setSeparatorColor(skin("Wire_Frame_Color"));
    tableViewLottery->setDataSource(this);
    tableViewLottery->setDelegate(this);

    middleView = Views::makeView(this, QRectF(), skin("Function_BK_Color"));
    middleView->setObjectName(QStringLiteral("middleView"));
    betScroll = new ScrollView(middleView);
    betScroll->setAlwaysBounceVertical(false);
    Views::setBackgroundColor(betScroll, skin("Function_BK_Color"));
    viewBetContainer = Views::makeView(betScroll->contentView(), QRectF(), skin("Function_BK_Color"));
    lblBetting = PointsViews::label(middleView, 14, false, skin("Menu_Title_Color"));
    // Needs rich text because twoColours() supplies the text with two colours in it; lblReward
    // gets plain text and does without.
    lblBetting->setTextFormat(Qt::RichText);
    lblReward = PointsViews::label(middleView, 14, false, skin("Tab_Item_Color"));
    lblReward->setObjectName(QStringLiteral("lblReward"));

    bottomView = Views::makeView(this, QRectF(), skin("LotteryCommit_bottom_bg"));
    alertTipLab = PointsViews::label(bottomView, 13, false, skin("Menu_Title_Color"));
    alertTipLab->setText(QStringLiteral("温馨提示"));
    alertTipTextLab = PointsViews::label(bottomView, 12, false, skin("Tab_Item_Color"));
    alertTipTextLab->setText(QStringLiteral("投注后不可撤销，开奖后积分自动发放"));
    lblIntegral = PointsViews::label(bottomView, 15, false, skin("Menu_Title_Color"));
    lblIntegral->setTextFormat(Qt::RichText);
    btnCommit = new Button(Button::Custom, bottomView);
    btnCommit->setObjectName(QStringLiteral("btnCommit"));
    btnCommit->setTitle(QStringLiteral("确认投注"));
    Common::stylePrimaryButton(btnCommit);
    connect(btnCommit, &Button::clicked, this, &LotteryCommitViewController::commitLottery);
    // Called at once because a bet from another screen may already be out or taken when this page
    // opens. The stake buttons do not exist yet, so initBetView() refreshes them afterwards.
    showCommitState();

    initBetView();
    // Laid out before the rows (their headers take the table's width), and
    // again for the rows' height.
    layoutViews();
    tableViewLottery->reloadData();
    layoutViews();
}

void LotteryCommitViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The same page name has to be used in viewWillDisappear(), so that the begin and end of a
    // visit match.
    VirIvovurere::beginLogPageView(kPage);
}

void LotteryCommitViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    VirIvovurere::endLogPageView(kPage);
}

void LotteryCommitViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void LotteryCommitViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad() has created the views; the table is the first of
    // them made.
    if (!tableViewLottery)
        return;
    const double w = width(), h = height();
    // The stake row follows the fixtures; what room is left lies above the
    // bottom bar, not between the fixtures and their stake.
    const double room = std::max(0.0, h - kMiddleHeight - kBottomHeight - 10);
    const double tableHeight = std::min(room, tableViewLottery->contentHeight());
    Views::setFrame(tableViewLottery, QRectF(0, 0, w, tableHeight));
    Views::setFrame(middleView, QRectF(0, tableHeight, w, kMiddleHeight));
    Views::setFrame(betScroll, QRectF(0, 0, w, 50));
    // The 24 is the margin of 12 on both sides: three buttons need 95 × 3 - 6 + 24 = 303.
    const double rowWidth = LotteryCommitModel::stakeRowWidth(int(betButtons.size())) + 24;
    // At least as wide as the view, so a few buttons leave the row filled and more of them make it
    // scroll sideways.
    betScroll->setContentSize(QSizeF(std::max(w, rowWidth), 50));
    Views::setFrame(viewBetContainer, QRectF(0, 0, std::max(w, rowWidth), 50));
    Views::setFrame(lblBetting, QRectF(12, 54, w - 24, 22));
    Views::setFrame(lblReward, QRectF(12, 78, w - 24, 22));
    Views::setFrame(bottomView, QRectF(0, h - kBottomHeight, w, kBottomHeight));
    Views::setFrame(alertTipLab, QRectF(12, 6, w - 24, 18));
    Views::setFrame(alertTipTextLab, QRectF(12, 24, w - 24, 18));
    // Ends at w - 132, which leaves 12 free before the commit button at w - 120.
    Views::setFrame(lblIntegral, QRectF(12, 50, w - 24 - 120, 40));
    Views::setFrame(btnCommit, QRectF(w - 120, 50, 108, 40));
}

void LotteryCommitViewController::initBetView()
{
    // The model sets its stakes in the constructor and never changes them, so button i stands for
    // stake i as long as the screen lives. updateIntegralInfo() depends on that match.
    const QList<qint64> &stakes = m_model->stakes();
    for (int i = 0; i < stakes.size(); ++i) {
        auto *b = new Button(Button::Custom, viewBetContainer);
        b->setObjectName(QStringLiteral("LotteryStake%1").arg(i));
        Views::setTag(b, 1000 + i);
        // Buttons are 65 wide at steps of 95, so button 0 covers 12 to 77 and button 1 starts at
        // 107.
        Views::setFrame(b, QRectF(LotteryCommitModel::stakeButtonX(i), 5, 65, 40));
        b->setBorder(0.5, skin("Wire_Frame_Color"));
        b->setCornerRadius(5);
        QFont font = b->font();
        font.setPixelSize(14);
        b->setFont(font);
        b->setTitle(QStringLiteral("%1积分").arg(stakes.at(i)));
        b->setTitleColor(skin("Tab_Item_Color"));
        b->setTitleColor(FixedColors::kOnFill, Button::Selected);
        b->setBackgroundColor(Common::primaryButtonColor(), Button::Selected);
        // The index is captured by value; a reference to the loop variable would be dangling by
        // the time of a tap.
        connect(b, &Button::clicked, this, [this, i] { chooseBetAction(i); });
        betButtons << b;
    }
    // Marks the starting stake and fills the texts, which no signal does before the first tap.
    updateIntegralInfo();
}

void LotteryCommitViewController::chooseBetAction(int index)
{
    m_model->chooseStake(index);
    // The model emits nothing when it refuses the index or it is already chosen, so the buttons
    // are brought back in line with the model here in those cases as well.
    updateIntegralInfo();
}

void LotteryCommitViewController::showCommitState()
{
    // The model is connected in the constructor, so a signal can come before the button is made.
    if (!btnCommit)
        return;
    // A bet on these fixtures still out, from this screen or one left
    // before, keeps the button off and says so.
    // A bet taken, from this screen or another, takes no second one.
    const bool out = m_model->isSending();
    const bool placed = m_model->isBetPlaced();
    // A taken bet comes first: if one fixture is taken while another is still out, the button
    // reads "已投注".
    btnCommit->setTitle(placed ? QStringLiteral("已投注")
                        : out  ? QStringLiteral("投注中...")
                               : QStringLiteral("确认投注"));
    btnCommit->setEnabled(!out && !placed);
    // Whether the stake buttons are enabled and which stake is shown depend on the same two
    // states, so they are refreshed together with the commit button.
    updateIntegralInfo();
}

void LotteryCommitViewController::updateIntegralInfo()
{
    if (!lblBetting)
        return;
    // Without stakes there is nothing to show; a tap on the button says so.
    if (m_model->stakes().isEmpty())
        return;
    // A bet on these fixtures out or taken shows its own stake, which no
    // button changes.
    const std::optional<qint64> bet = m_model->betStake();
    for (int i = 0; i < betButtons.size(); ++i) {
        // With a bet out or taken the match is by amount, not position: for stakes 10, 50 and 100
        // and a bet of 50, the second button is selected even if the first was chosen here. If
        // that amount is not among this screen's stakes, no button is selected.
        betButtons.at(i)->setSelected(bet ? m_model->stakes().at(i) == *bet : i == m_model->stakeIndex());
        betButtons.at(i)->setEnabled(m_model->choosesStake());
    }
    const QColor title = skin("Menu_Title_Color");
    // The 3 matches the length of the lead "投注：", as it does for "合计：" below; a change to either
    // lead in the model needs a change here.
    lblBetting->setText(PointsViews::twoColours(m_model->bettingText(), 3, title, PointsText::themeRed()));
    lblReward->setText(m_model->rewardText());
    lblIntegral->setText(PointsViews::twoColours(m_model->totalText(), 3, title, PointsText::themeRed()));
}

void LotteryCommitViewController::commitLottery()
{
    // The checks are left to the model, which ignores the tap while a bet is out or taken and
    // gives a tip when there are no stakes.
    m_model->send();
}

int LotteryCommitViewController::numberOfSections(TableView *)
{
    return int(m_model->sections().size());
}

int LotteryCommitViewController::numberOfRows(TableView *, int section)
{
    // A section outside the list has no rows, which keeps cellForRow() from being asked for one;
    // that method indexes without a check of its own.
    return section >= 0 && section < m_model->sections().size() ? int(m_model->sections().at(section).size())
                                                                : 0;
}

TableViewCell *LotteryCommitViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds as long as this table's cells with that identifier are created just below, as
    // LotteryCommitCell.
    auto *cell =
        static_cast<LotteryCommitCell *>(tableView->dequeueReusableCell(LotteryCommitCell::kReuseIdentifier));
    if (!cell)
        cell = new LotteryCommitCell;
    // Set on reused cells as well as new ones, since a reused cell still shows its previous
    // fixture.
    cell->setEntity(m_model->sections().at(indexPath.section).at(indexPath.row));
    return cell;
}

double LotteryCommitViewController::heightForRow(TableView *, const IndexPath &)
{
    return LotteryCommitCell::kHeight;
}

QWidget *LotteryCommitViewController::viewForHeader(TableView *tableView, int section)
{
    // value() gives an empty list for a section that does not exist, so the header then gets an
    // empty title. The day is taken from the first fixture, as a section holds fixtures of one
    // day.
    const auto &fixtures = m_model->sections().value(section);
    return PointsViews::dayHeader(tableView->width(),
                                  fixtures.isEmpty() ? QString() : fixtures.first()->strDate);
}

double LotteryCommitViewController::heightForHeader(TableView *, int)
{
    return 36;
}

} // namespace kerav
