#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kerav {

class Button;
class FootballLotteryModel;
class ImageView;
class Label;
class LeagueVo;

// A fixture of the guessing list: the teams, the three guesses with their
// odds, the mark of a stored guess and the share button. The picks live in
// the model; the cell shows them and follows its pickChanged.
class FootballLotteryCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "FootballLotteryCell"
    static constexpr double kHeight = 150;
    static constexpr double kGap = 9;

    explicit FootballLotteryCell(QWidget *parent = nullptr);
    void setModel(FootballLotteryModel *model);
    // last: the last fixture of its day, without the gap below.
    void setEntity(const std::shared_ptr<LeagueVo> &entity, bool last);
    void prepareForReuse() override;
    std::shared_ptr<LeagueVo> leagueVo() const { return m_league; }

    // The guess buttons carry the tags 1001 to 1003.
    void guessAction(Button *button);
    void shareLinkAction();

    QWidget *viewContainerView = nullptr;
    Label *lblMatchTitle = nullptr;
    Label *lblMatchTime = nullptr;
    ImageView *imgViewTeam1 = nullptr;
    ImageView *imgViewTeam2 = nullptr;
    QWidget *viewCircle1 = nullptr;
    QWidget *viewCircle2 = nullptr;
    Label *lblTeam1 = nullptr;
    Label *lblTeam2 = nullptr;
    Label *vsLabel = nullptr;
    ImageView *imgViewSelected = nullptr;
    Button *btnWin = nullptr;
    Button *btnEqual = nullptr;
    Button *btnFail = nullptr;
    Button *button = nullptr;
    QWidget *viewLine = nullptr;

signals:
    // "复制" chosen in the share sheet.
    void copyLinkSharing(const std::shared_ptr<LeagueVo> &league);

protected:
    void layoutSubviews() override;

private:
    void showPick();

    QPointer<FootballLotteryModel> m_model;
    std::shared_ptr<LeagueVo> m_league;
    bool m_last = false;
};

// A chosen fixture on the bet confirmation.
class LotteryCommitCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "LotteryCommitCell"
    static constexpr double kHeight = 66;

    explicit LotteryCommitCell(QWidget *parent = nullptr);
    void setEntity(const std::shared_ptr<LeagueVo> &entity);

    QWidget *containerView = nullptr;
    Label *lblMatchTitle = nullptr;
    Label *lblMatchTime = nullptr;
    Label *lblHomeCourt = nullptr;
    Label *lblAway = nullptr;
    Label *lblResult = nullptr;

protected:
    void layoutSubviews() override;
};

// One of the user's guesses, under its day's heading when it is the
// first of that day.
class MyLotteryCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "MyLotteryCell"
    static constexpr double kBodyHeight = 112;
    static constexpr double kHeadingHeight = 35;
    static constexpr double kSameDayGap = 9;

    explicit MyLotteryCell(QWidget *parent = nullptr);
    // previous: the row above, none for the first.
    void setEntity(const std::shared_ptr<LeagueVo> &entity, const LeagueVo *previous);
    static double heightFor(const LeagueVo &entity, const LeagueVo *previous);

    QWidget *topView = nullptr;
    Label *lblDate = nullptr;
    QWidget *viewLine = nullptr;
    QWidget *viewBottom = nullptr;
    Label *lblMatchTitle = nullptr;
    Label *lblResult = nullptr;
    Label *lblGetIntegral = nullptr;
    Label *lblMyGuess = nullptr;
    Label *lblBetting = nullptr;
    Label *lblMatchTime = nullptr;

protected:
    void layoutSubviews() override;

private:
    double m_topHeight = kHeadingHeight;
    double m_sepHeight = 0;
};

} // namespace kerav
