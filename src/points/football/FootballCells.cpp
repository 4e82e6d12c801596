/*
 * Three table cells draw football fixtures: one to guess on, one for a bet about to be confirmed
 * and one for a guess already made. Each builds its views once in the constructor, fills them in
 * setEntity() and places them in layoutSubviews() from the current content width. In the guessing
 * cell a tap goes to the model and comes back as pickChanged, on which the buttons are redrawn, so
 * the cell holds no pick of its own. Row heights are worked out apart from the layout and have to
 * agree with it.
 */
#include "points/football/FootballCells.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "points/PointsText.h"
#include "points/PointsViews.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballService.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitModel.h"
#include "points/football/MyLotteryModel.h"
#include "ui/views/CommonViews.h"

namespace kerav {

namespace {

// Added to a guess of 1 to 3 to make a button's tag and taken off again to read it: tag 1002 is
// guess 2.
constexpr int kGuessTag = 1000;

// Draws the round frame behind a team logo. The radius of 24 is half the 48 by 48 frame given in
// layoutSubviews(); change one and the other must follow, or the ring is no longer a circle.
QWidget *ring(QWidget *parent)
{
    QWidget *view = new QWidget(parent);
    // The style sheet selects by this name, so the border does not spread to child widgets.
    // HexArgb keeps the colour's alpha, which the default name() would drop.
    view->setObjectName(QStringLiteral("FootballRing"));
    view->setStyleSheet(QStringLiteral("#FootballRing{border:1px solid %1;border-radius:24px;}")
                            .arg(skin("Wire_Frame_Color").name(QColor::HexArgb)));
    return view;
}

// The guess is held in the tag alone; showPick() and guessAction() both read it from there. The
// Selected colours are what marks a pick, so showing one takes no more than setSelected().
Button *guessButton(QWidget *parent, int guess)
{
    auto *b = new Button(Button::Custom, parent);
    b->setObjectName(QStringLiteral("FootballGuess%1").arg(guess));
    Views::setTag(b, kGuessTag + guess);
    QFont font = b->font();
    font.setPixelSize(14);
    b->setFont(font);
    b->setTitleColor(skin("Tab_Item_Color"));
    b->setTitleColor(FixedColors::kOnFill, Button::Selected);
    b->setBackgroundColor(skin("Function_BK_Color"));
    b->setBackgroundColor(Common::primaryButtonColor(), Button::Selected);
    b->setBorder(0.5, skin("Wire_Frame_Color"));
    b->setCornerRadius(4);
    return b;
}

} // namespace

const QString FootballLotteryCell::kReuseIdentifier = QStringLiteral("FootballLotteryCell");
const QString LotteryCommitCell::kReuseIdentifier = QStringLiteral("LotteryCommitCell");
const QString MyLotteryCell::kReuseIdentifier = QStringLiteral("MyLotteryCell");

// Creates the views without their final frames, which layoutSubviews() sets. The rings are made
// before the logos because later siblings lie on top in Qt; in the other order the rings would lie
// over the pictures.
FootballLotteryCell::FootballLotteryCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    setBackgroundColor(skin("Page_BK_Color"));
    Views::setBackgroundColor(contentView(), skin("Page_BK_Color"));
    viewContainerView = Views::makeView(contentView(), QRectF(), skin("Function_BK_Color"));
    lblMatchTitle = PointsViews::label(viewContainerView, 13, false, skin("Menu_Title_Color"));
    lblMatchTime =
        PointsViews::label(viewContainerView, 13, false, skin("Menu_Title_Color"), Qt::AlignCenter);
    viewCircle1 = ring(viewContainerView);
    viewCircle2 = ring(viewContainerView);
    imgViewTeam1 = new ImageView(viewContainerView);
    imgViewTeam2 = new ImageView(viewContainerView);
    for (ImageView *logo : {imgViewTeam1, imgViewTeam2})
        logo->setContentMode(ImageView::ScaleAspectFit);
    lblTeam1 = PointsViews::label(viewContainerView, 14, false, skin("metting_Tite_color"), Qt::AlignCenter);
    lblTeam2 = PointsViews::label(viewContainerView, 14, false, skin("metting_Tite_color"), Qt::AlignCenter);
    vsLabel = PointsViews::label(viewContainerView, 18, true, skin("Tab_Item_Color"), Qt::AlignCenter);
    vsLabel->setText(QStringLiteral("VS"));
    imgViewSelected = new ImageView(viewContainerView);
    imgViewSelected->setImage(SkinManage::imageNamed(QStringLiteral("football_guessed")));
    btnWin = guessButton(viewContainerView, 1);
    btnEqual = guessButton(viewContainerView, 2);
    btnFail = guessButton(viewContainerView, 3);
    // The button is captured by value, as the loop variable is gone by the time a click arrives.
    for (Button *b : {btnWin, btnEqual, btnFail})
        connect(b, &Button::clicked, this, [this, b] { guessAction(b); });
    button = new Button(Button::Custom, viewContainerView);
    button->setObjectName(QStringLiteral("FootballShare"));
    button->setImage(SkinManage::imageNamed(QStringLiteral("football_share")));
    connect(button, &Button::clicked, this, &FootballLotteryCell::shareLinkAction);
    viewLine = Views::makeView(contentView(), QRectF(), skin("Page_BK_Color"));
}

// May be called each time the cell is handed out: the same model returns at once, so pickChanged
// is not connected twice. Another model first loses its connections to this cell; null just
// disconnects.
void FootballLotteryCell::setModel(FootballLotteryModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // A null fixture means that every pick changed, so each cell redraws. Otherwise the cell
        // compares the pointer with its own fixture and ignores news about other rows.
        connect(model, &FootballLotteryModel::pickChanged, this, [this](LeagueVo *fixture) {
            if (!fixture || fixture == m_league.get())
                showPick();
        });
    }
}

// Shows a fixture, or blank texts when there is none. It ends with showPick() and a new layout,
// since a reused cell still carries the selection and the gap of its former row.
void FootballLotteryCell::setEntity(const std::shared_ptr<LeagueVo> &entity, bool last)
{
    m_league = entity;
    m_last = last;
    // Stands in for a missing fixture, so that the lines below need no null checks.
    const LeagueVo empty;
    const LeagueVo &f = entity ? *entity : empty;
    lblMatchTitle->setText(f.strLeagueTypeName);
    lblMatchTime->setText(f.strTime);
    lblTeam1->setText(f.strTeam1);
    lblTeam2->setText(f.strTeam2);
    const QPixmap placeholder = SkinManage::imageNamed(QStringLiteral("default_image"));
    ImageLoader::shared().loadInto(imgViewTeam1, QUrl(f.strTeam1Logo), placeholder);
    ImageLoader::shared().loadInto(imgViewTeam2, QUrl(f.strTeam2Logo), placeholder);
    btnWin->setTitle(QStringLiteral("胜 %1").arg(FootballService::oddsText(f.fWinOdds)));
    btnEqual->setTitle(QStringLiteral("平 %1").arg(FootballService::oddsText(f.fEqualOdds)));
    btnFail->setTitle(QStringLiteral("负 %1").arg(FootballService::oddsText(f.fLoseOdds)));
    showPick();
    layoutSubviews();
}

// Lets go of the fixture, so a waiting cell neither keeps it alive nor reacts to its pick. The
// model stays connected; a signal for all picks finds no fixture and showPick() then selects
// nothing.
void FootballLotteryCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_league.reset();
}

// A stored guess goes before one still being put together, and it alone shows the mark. With
// nCurrGuess 0 and nCommitGuess 3, the button tagged 1003 is selected and the mark hidden. With
// both 0, no button matches, as their guesses start at 1.
void FootballLotteryCell::showPick()
{
    const qint64 stored = m_league ? m_league->nCurrGuess : 0;
    const qint64 shown = stored > 0 ? stored : (m_league ? m_league->nCommitGuess : 0);
    imgViewSelected->setVisible(stored > 0);
    for (Button *b : {btnWin, btnEqual, btnFail})
        b->setSelected(Views::tag(b) - kGuessTag == shown);
}

// Leaves the buttons as they are: the model decides whether the tap counts, and an accepted one
// returns through pickChanged to showPick(). A refused tap sends no such signal, so the old
// selection stays.
void FootballLotteryCell::guessAction(Button *guess)
{
    if (m_model && m_league)
        m_model->tapGuess(m_league, Views::tag(guess) - kGuessTag);
}

void FootballLotteryCell::shareLinkAction()
{
    auto *sheet = new AlertView(QStringLiteral("复制链接去分享"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("复制")});
    sheet->setObjectName(QStringLiteral("FootballShareSheet"));
    QPointer<FootballLotteryCell> self(this);
    // Taken when the sheet opens: the cell may be reused for another fixture before the user
    // answers, and the link must belong to the one tapped.
    const std::shared_ptr<LeagueVo> league = m_league;
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self, league](int index) {
        if (self && index == 1)
            emit self->copyLinkSharing(league);
    });
    sheet->show(window());
}

// Places everything from the content width w. At w = 360 the first team is centred on 90 and the
// second on 270, so the first ring spans 66 to 114 and its logo, 6 further in on each side, 72 to
// 108.
void FootballLotteryCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    Views::setFrame(viewContainerView, QRectF(0, 0, w, kHeight));
    // The strip below the fixture is the gap to the next one. The table's row height adds kGap
    // under the same condition; if the two differ, rows overlap or leave a hole.
    Views::setFrame(viewLine, QRectF(0, kHeight, w, m_last ? 0 : kGap));
    Views::setFrame(lblMatchTitle, QRectF(12, 6, 80, 20));
    Views::setFrame(lblMatchTime, QRectF((w - 80) / 2, 6, 80, 20));
    Views::setFrame(imgViewSelected, QRectF(w - 62, 6, 20, 20));
    Views::setFrame(button, QRectF(w - 38, 2, 28, 28));
    const double side = w / 4;
    Views::setFrame(viewCircle1, QRectF(side - 24, 30, 48, 48));
    Views::setFrame(imgViewTeam1, QRectF(side - 18, 36, 36, 36));
    Views::setFrame(viewCircle2, QRectF(w - side - 24, 30, 48, 48));
    Views::setFrame(imgViewTeam2, QRectF(w - side - 18, 36, 36, 36));
    Views::setFrame(lblTeam1, QRectF(side - 60, 80, 120, 20));
    Views::setFrame(lblTeam2, QRectF(w - side - 60, 80, 120, 20));
    Views::setFrame(vsLabel, QRectF((w - 40) / 2, 42, 40, 24));
    // Margins of 12 on both sides and two gaps of 10 come off the width, and the rest is shared by
    // three. At w = 360 each button is about 105.3 wide, starting at 12, 127.3 and 242.7, and the
    // last ends at 348.
    const double bw = (w - 24 - 20) / 3;
    Views::setFrame(btnWin, QRectF(12, 108, bw, 32));
    Views::setFrame(btnEqual, QRectF(22 + bw, 108, bw, 32));
    Views::setFrame(btnFail, QRectF(32 + 2 * bw, 108, bw, 32));
}

LotteryCommitCell::LotteryCommitCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(contentView(), skin("Function_BK_Color"));
    containerView = Views::makeView(contentView(), QRectF(), skin("Function_BK_Color"));
    lblMatchTitle = PointsViews::label(containerView, 13, false, skin("Menu_Title_Color"));
    lblMatchTime = PointsViews::label(containerView, 13, false, skin("Menu_Title_Color"));
    lblHomeCourt = PointsViews::label(containerView, 14, false, skin("Menu_Title_Color"), Qt::AlignCenter);
    lblAway = PointsViews::label(containerView, 14, false, skin("Menu_Title_Color"), Qt::AlignCenter);
    lblResult = PointsViews::label(containerView, 14, false, skin("Tab_Item_Color"),
                                   Qt::AlignRight | Qt::AlignVCenter);
}

// Takes the guess text from LotteryCommitModel::pickText(), so the wording of a pick is not
// repeated here. A null entity shows the texts of an empty fixture.
void LotteryCommitCell::setEntity(const std::shared_ptr<LeagueVo> &entity)
{
    const LeagueVo empty;
    const LeagueVo &f = entity ? *entity : empty;
    lblMatchTitle->setText(f.strLeagueTypeName);
    lblMatchTime->setText(f.strTime);
    lblHomeCourt->setText(QStringLiteral("%1(主)").arg(f.strTeam1));
    lblAway->setText(QStringLiteral("%1(客)").arg(f.strTeam2));
    lblResult->setText(LotteryCommitModel::pickText(f));
}

void LotteryCommitCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    Views::setFrame(containerView, QRectF(0, 0, w, kHeight));
    Views::setFrame(lblMatchTitle, QRectF(12, 8, 60, 20));
    Views::setFrame(lblMatchTime, QRectF(72, 8, 60, 20));
    // Keeps 90 for the result and two margins of 12, then halves the rest. At w = 360 each team
    // gets 123: home from 12, away from 135, and the result from 258 to 348.
    const double teams = (w - 24 - 90) / 2;
    Views::setFrame(lblHomeCourt, QRectF(12, 36, teams, 20));
    Views::setFrame(lblAway, QRectF(12 + teams, 36, teams, 20));
    Views::setFrame(lblResult, QRectF(w - 102, 36, 90, 20));
}

// The heading and the separator are both created for every cell; setEntity() later gives a height
// to one of them and zero to the other.
MyLotteryCell::MyLotteryCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(contentView(), skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    const QColor title = skin("Menu_Title_Color");
    topView = Views::makeView(contentView(), QRectF(), skin("Page_BK_Color"));
    lblDate = PointsViews::label(topView, 13, false, title);
    viewLine = Views::makeView(contentView(), QRectF(), skin("Page_BK_Color"));
    viewBottom = Views::makeView(contentView(), QRectF(), skin("Function_BK_Color"));
    lblMatchTitle = PointsViews::label(viewBottom, 14, true, title);
    lblResult = PointsViews::label(viewBottom, 14, true, title, Qt::AlignRight | Qt::AlignVCenter);
    lblGetIntegral =
        PointsViews::label(viewBottom, 14, true, skin("Tab_Item_Color_H"), Qt::AlignRight | Qt::AlignVCenter);
    lblMyGuess = PointsViews::label(viewBottom, 13, false, title);
    lblBetting = PointsViews::label(viewBottom, 13, false, title);
    lblMatchTime = PointsViews::label(viewBottom, 13, false, title);
    // These three receive the spans of twoColours(); fixing the format keeps the label from
    // guessing it from the content.
    for (Label *l : {lblMyGuess, lblBetting, lblMatchTime})
        l->setTextFormat(Qt::RichText);
}

// Tells the table the row's height before a cell exists: 112 + 9 = 121 under a row of the same
// day, 112 + 35 = 147 where a heading is needed. It must use the same sameDay() test as
// setEntity(), or the body no longer fits its row.
double MyLotteryCell::heightFor(const LeagueVo &entity, const LeagueVo *previous)
{
    return kBodyHeight + (MyLotteryModel::sameDay(entity, previous) ? kSameDayGap : kHeadingHeight);
}

// The row above decides the top part, so it must be the same one that was passed to heightFor().
// It is read during this call and not kept.
void MyLotteryCell::setEntity(const std::shared_ptr<LeagueVo> &entity, const LeagueVo *previous)
{
    const LeagueVo empty;
    const LeagueVo &g = entity ? *entity : empty;
    const bool sameDay = MyLotteryModel::sameDay(g, previous);
    // Exactly one of the two heights is above zero: a new day gets the heading, a further guess of
    // that day the separator.
    m_topHeight = sameDay ? 0 : kHeadingHeight;
    m_sepHeight = sameDay ? kSameDayGap : 0;
    lblDate->setText(g.strDate);
    lblDate->setVisible(!sameDay);
    lblMatchTitle->setText(MyLotteryModel::matchTitle(g));
    lblGetIntegral->setText(QString());
    const MyLotteryModel::Outcome outcome = MyLotteryModel::outcomeOf(g);
    lblResult->setText(outcome.text);
    if (!outcome.colorKey.isEmpty())
        PointsViews::setTextColor(lblResult, SkinManage::colorNamed(outcome.colorKey));
    lblGetIntegral->setText(outcome.points);
    const QColor grey = skin("Tab_Item_Color"), title = skin("Menu_Title_Color");
    // The numbers 2, 2 and 4 are how many leading characters of the model's texts are grey. If a
    // lead changes its length in MyLotteryModel, its number here has to change with it.
    lblMyGuess->setText(PointsViews::twoColours(MyLotteryModel::myGuessText(g), 2, grey, title));
    lblBetting->setText(PointsViews::twoColours(MyLotteryModel::bettingText(g), 2, grey, title));
    lblMatchTime->setText(PointsViews::twoColours(MyLotteryModel::matchTimeText(g), 4, grey, title));
    // The heights and the width of the result text have just changed, and a row reused at the same
    // size might otherwise keep its old frames.
    layoutSubviews();
}

// Stacks heading, separator and body, whose top is the sum of the two heights: 35 + 0 for the
// first guess of a day, 0 + 9 for the next.
void MyLotteryCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    Views::setFrame(topView, QRectF(0, 0, w, m_topHeight));
    Views::setFrame(lblDate, QRectF(12, 0, w - 24, m_topHeight));
    Views::setFrame(viewLine, QRectF(0, m_topHeight, w, m_sepHeight));
    const double top = m_topHeight + m_sepHeight;
    Views::setFrame(viewBottom, QRectF(0, top, w, kBodyHeight));
    // The match takes the row up to the outcome's own width, not a fixed share.
    const double resultW = Label::lineWidth(lblResult);
    // With w = 360 and a result 40 wide, the title gets 286 and ends at 298, and the result starts
    // at 308, leaving a gap of 10.
    Views::setFrame(lblMatchTitle, QRectF(12, 10, w - 24 - resultW - 10, 20));
    Views::setFrame(lblResult, QRectF(w - 12 - resultW, 10, resultW, 20));
    // The points end at the right margin of 12. The guess beside them stops at w - 152, 10 short
    // of where they start.
    Views::setFrame(lblGetIntegral, QRectF(w - 142, 34, 130, 20));
    Views::setFrame(lblMyGuess, QRectF(12, 34, w - 24 - 140, 20));
    Views::setFrame(lblBetting, QRectF(12, 58, w - 24, 20));
    Views::setFrame(lblMatchTime, QRectF(12, 82, w - 24, 20));
}

} // namespace kerav
