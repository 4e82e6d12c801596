/*
 * Works out what a bet costs and can win, and keeps a fixture from being bet on twice in one run.
 * The ledger, shared by all models, holds stakes by account and fixture: send() enters them as
 * out, and the answer moves them to taken or removes them. Because queries read that shared
 * ledger, a model made later for the same fixtures sees the earlier bet. The stake shown is the
 * ledger's if there is one, else the one chosen here.
 */
#include "points/football/LotteryCommitModel.h"

#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "points/PointsNotices.h"
#include "points/PointsText.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballService.h"
#include "ui/UiNotices.h"
#include "ui/models/WritesInFlight.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace kerav {

namespace {

constexpr WritesInFlight kBets{PointsNotices::kBetInFlight, WritesInFlight::Tell::BeginAndEnd};

// The bets of this run by account and fixture (Common::forAccount): the
// stake of each that went out, while it is out and once the server took it.
struct BetLedger
{
    QHash<QString, qint64> out;
    QHash<QString, qint64> taken;
};

BetLedger &ledger()
{
    // Created on first use, so it exists whenever a caller needs it, whatever the order in which
    // other static objects are set up.
    static BetLedger bets;
    return bets;
}

const ResetRegistry::Entry ledgerReset("LotteryFixturesBet", [] { ledger() = {}; });

} // namespace

// A null bet becomes an empty one, so the methods below can read m_bet without a null check.
LotteryCommitModel::LotteryCommitModel(std::shared_ptr<LeagueSelectVo> bet, QList<qint64> stakes,
                                       QObject *parent)
    : ServerModel(parent), m_bet(bet ? std::move(bet) : std::make_shared<LeagueSelectVo>())
{
    // The balance known here may be out of date: the server refuses a bet
    // past it.
    for (qint64 stake : std::as_const(stakes)) {
        if (FootballService::isStake(stake))
            m_stakes.append(stake);
    }
    m_sections = FootballLotteryModel::sectionsOf(m_bet->aryLeague);
    // Starts above any bounded odds, so the first fixture replaces it. Picks at 1.85 and 3.20 end
    // with a minimum of 1.85 and a sum of 5.05.
    m_minOdds = std::numeric_limits<float>::max();
    for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_bet->aryLeague)) {
        // Odds that are no number count as none.
        const double odds = FootballService::boundedOdds(fixture->oddsOf(fixture->nCommitGuess));
        m_minOdds = std::min(m_minOdds, odds);
        m_sumOdds += odds;
    }
    // Without fixtures the loop leaves the huge starting value, which rewardText() would multiply
    // into a reward.
    if (m_bet->aryLeague.isEmpty())
        m_minOdds = 0;
    // Ties the base class's sending state to isBetOut(), so a bet started by another model on
    // these fixtures counts as sending here too.
    sendsKnownAs(kBets.notice(), [this] { return isBetOut(); });
}

bool LotteryCommitModel::isBetOut() const
{
    // One shared fixture is enough: a bet on four is held back while any of them is out. An empty
    // bet is never out.
    return std::any_of(
        m_bet->aryLeague.cbegin(), m_bet->aryLeague.cend(),
        [](const std::shared_ptr<LeagueVo> &fixture) { return kBets.contains(fixture->strID); });
}

bool LotteryCommitModel::isBetPlaced() const
{
    return std::any_of(m_bet->aryLeague.cbegin(), m_bet->aryLeague.cend(),
                       [](const std::shared_ptr<LeagueVo> &fixture) {
                           return ledger().taken.contains(Common::forAccount(fixture->strID));
                       });
}

std::optional<qint64> LotteryCommitModel::betStake() const
{
    // Taken bets are searched before those out, so an accepted stake wins. The first fixture found
    // decides; the others are not compared with it.
    for (const auto *bets : {&ledger().taken, &ledger().out})
        for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_bet->aryLeague))
            if (const auto found = bets->constFind(Common::forAccount(fixture->strID)); found != bets->cend())
                return *found;
    return std::nullopt;
}

bool LotteryCommitModel::choosesStake() const
{
    return !m_stakes.isEmpty() && !isSending() && !isBetPlaced();
}

LotteryCommitModel::~LotteryCommitModel() = default;

void LotteryCommitModel::chooseStake(int index)
{
    // The range check here is what keeps m_stakeIndex valid for stake(). Choosing the current
    // stake again emits nothing.
    if (!choosesStake() || index < 0 || index >= m_stakes.size() || index == m_stakeIndex)
        return;
    m_stakeIndex = index;
    emit stakeChanged();
}

qint64 LotteryCommitModel::stake() const
{
    return m_stakes.isEmpty() ? 0 : m_stakes.at(m_stakeIndex);
}

qint64 LotteryCommitModel::shownStake() const
{
    return betStake().value_or(stake());
}

QString LotteryCommitModel::bettingText() const
{
    return QStringLiteral("投注：%1积分").arg(shownStake());
}

QString LotteryCommitModel::rewardText() const
{
    const double s = double(shownStake());
    // The sum equals the minimum for a single fixture, so one figure is enough. At a stake of 100,
    // picks at 1.85 and 3.20 give a range of about 185 to 505: the weakest pick alone up to all of
    // them right.
    if (m_minOdds == m_sumOdds)
        return QStringLiteral("猜中将获得：%1积分").arg(PointsText::number(s * m_minOdds));
    return QStringLiteral("猜中将获得：%1~%2积分")
        .arg(PointsText::number(s * m_minOdds), PointsText::number(s * m_sumOdds));
}

QString LotteryCommitModel::totalText() const
{
    // The stake applies to each fixture, so 100 on three costs 300.
    return QStringLiteral("合计：%1积分").arg(shownStake() * m_bet->aryLeague.size());
}

QString LotteryCommitModel::pickText(const LeagueVo &fixture)
{
    switch (fixture.nCommitGuess) {
    case 1:
        return QStringLiteral("胜(%1)").arg(FootballService::oddsText(fixture.fWinOdds));
    case 2:
        return QStringLiteral("平(%1)").arg(FootballService::oddsText(fixture.fEqualOdds));
    case 3:
        return QStringLiteral("负(%1)").arg(FootballService::oddsText(fixture.fLoseOdds));
    default:
        return QString();
    }
}

void LotteryCommitModel::send()
{
    // Checked before the sending state, so a tap without stakes gets its tip instead of being
    // ignored.
    if (m_stakes.isEmpty() || !FootballService::isStake(stake())) {
        emit bubbleRequested(QStringLiteral("投注积分无效"));
        return;
    }
    // A second tap while the bet travels would stake twice, and so would
    // this screen opened again meanwhile; a fixture bet on takes no other.
    if (isSending() || isBetPlaced())
        return;
    VirIvovurere::event(QStringLiteral("betButton"));
    QStringList ids;
    QStringList fixtures;
    const qint64 staked = stake();
    for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_bet->aryLeague)) {
        ids << fixture->strID;
        // The account keys are made once and captured below, so the answer finds the same ledger
        // entries even if the account has changed by then.
        fixtures << Common::forAccount(fixture->strID);
        // Entered before the request goes out, so betStake() can already report it when the
        // sending state changes.
        ledger().out.insert(fixtures.last(), staked);
    }
    WriteBlock block =
        serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) { emit sent(); })
            .whenLeft(QStringLiteral("投注"), QStringLiteral("投注成功"))
            .afterwards([fixtures, staked](const ServerReturnInfo &info) {
                // The fixtures are bet on and drop their picks, and the
                // balance follows, whether or not this screen still shows.
                for (const QString &fixture : fixtures) {
                    // Runs on captured values and the shared ledger, not on this model, which may
                    // be gone. After a failure the fixture is in neither map and can be bet on
                    // again.
                    ledger().out.remove(fixture);
                    if (info.bSuccess)
                        ledger().taken.insert(fixture, staked);
                }
                if (!info.bSuccess)
                    return;
                // Posted after the ledger is updated, so a listener that asks isBetPlaced() gets
                // the new answer.
                NotificationCenter::defaultCenter().postNotification(PointsNotices::kLotterySuccess);
                NotificationCenter::defaultCenter().postNotification(UiNotices::kPointsMoved);
            });
    // A call that ends without an answer must clear its entries too, or betStake() would go on
    // reporting a stake that is no longer out.
    block.onDropped([fixtures] {
        for (const QString &fixture : fixtures)
            ledger().out.remove(fixture);
    });
    // Each screen of these fixtures hears the end, once they are known bet on.
    for (const QString &id : std::as_const(ids))
        block = kBets.out(id, std::move(block));
    FootballService::commitLeague(m_bet->aryLeague, stake(), block);
}

} // namespace kerav
