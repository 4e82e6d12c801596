#pragma once

#include "points/football/LeagueVo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

// The bet confirmation without views: the chosen fixtures by day, the
// stake chosen among the allowed ones, what the bet can win and cost, and
// sending it once.
class LotteryCommitModel : public ServerModel
{
    Q_OBJECT
public:
    using LeagueList = QList<std::shared_ptr<LeagueVo>>;

    // Keeps the stakes that are stakes at all (FootballService::isStake).
    LotteryCommitModel(std::shared_ptr<LeagueSelectVo> bet, QList<qint64> stakes, QObject *parent = nullptr);
    ~LotteryCommitModel() override;

    const QList<LeagueList> &sections() const { return m_sections; }
    const QList<qint64> &stakes() const { return m_stakes; }
    int stakeIndex() const { return m_stakeIndex; }
    // Whether a stake may be chosen: there are stakes, and no bet on these
    // fixtures is out or taken (the screen shows that bet's stake instead).
    bool choosesStake() const;
    void chooseStake(int index);
    // The chosen stake; 0 without stakes.
    qint64 stake() const;
    // The stake the bet on one of these fixtures went out with, out or
    // taken, from any screen; none while no bet is.
    std::optional<qint64> betStake() const;
    // What the screen shows: that bet's stake, else the chosen one.
    qint64 shownStake() const;
    // The lowest odds of the chosen guesses.
    double minOdds() const { return m_minOdds; }

    // "投注：<stake>积分", of the shown stake as the two below.
    QString bettingText() const;
    // "猜中将获得：<low>积分", or "…<low>~<high>积分" for several fixtures.
    QString rewardText() const;
    // "合计：<stake × fixtures>积分".
    QString totalText() const;
    // "胜(1.85)", "平(…)", "负(…)" of the fixture's pick; "" for none.
    static QString pickText(const LeagueVo &fixture);

    // Where the stake buttons go: x of button i, the row's width for n.
    static double stakeButtonX(int index) { return 12 + 95.0 * index; }
    static double stakeRowWidth(int count) { return 95.0 * count - 6; }

    // Sends the bet (sending until answered, a failure tipped); nothing
    // while one on any of its fixtures is on its way, from this screen or one
    // left before. Without stakes it tips "投注积分无效" and sends nothing.
    void send();
    // Whether a bet on one of these fixtures is out, from any screen.
    bool isBetOut() const;
    // Whether the server took a bet on one of these fixtures, from any
    // screen: this one sends none.
    bool isBetPlaced() const;

signals:
    void stakeChanged();
    void sent();

private:
    std::shared_ptr<LeagueSelectVo> m_bet;
    QList<qint64> m_stakes;
    QList<LeagueList> m_sections;
    int m_stakeIndex = 0;
    double m_minOdds = 0;
    double m_sumOdds = 0;
};

} // namespace kerav
