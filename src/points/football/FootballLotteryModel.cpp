/*
 * Keeps the fixtures, the picks on them and the stakes for the guessing screen. A load replaces
 * the fixtures, carries picks over, regroups them by day and then signals. Each pick is stored in
 * its fixture's nCommitGuess, while the number of picked fixtures is kept apart in the selection's
 * nLeagueNum, so whatever changes one must keep the other in step. confirm() gathers the picked
 * fixtures and signals once stakes are there.
 */
#include "points/football/FootballLotteryModel.h"

#include "points/football/FootballService.h"

#include <QHash>

#include <algorithm>

namespace kerav {

FootballLotteryModel::FootballLotteryModel(QObject *parent)
    : ServerModel(parent), m_select(std::make_shared<LeagueSelectVo>())
{}

FootballLotteryModel::~FootballLotteryModel() = default;

// False for an empty list too, so no bar shows before fixtures arrive.
bool FootballLotteryModel::hasOpenFixture() const
{
    return std::any_of(m_original.cbegin(), m_original.cend(),
                       [](const std::shared_ptr<LeagueVo> &f) { return f->nCurrGuess == 0; });
}

void FootballLotteryModel::load()
{
    FootballService::getLeagueList(
        FootballService::kInterLeagueList,
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            const LeagueList fixtures = info->bSuccess ? listOf<LeagueVo>(info->data) : LeagueList();
            if (!info->bSuccess)
                tip(info->strErrorMsg);
            // No fixtures: what is shown stays.
            if (!fixtures.isEmpty()) {
                // Has to run before m_original is replaced, because the old picks are read from
                // it. The count is signalled last, as picks may have been dropped.
                keepPicks(fixtures);
                m_original = fixtures;
                m_loadedOnce = true;
                regroup();
                emit countChanged();
            }
            emit loadEnded();
        }));
}

// Matches old and new fixtures by strID. A pick is dropped if its fixture is gone or now has a
// stored guess, and the count is taken anew: of three picks with one stored meanwhile, two remain.
void FootballLotteryModel::keepPicks(const LeagueList &fresh)
{
    // A reload keeps what the user picked on fixtures still open.
    QHash<QString, qint64> picks;
    for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_original)) {
        if (fixture->nCommitGuess > 0)
            picks.insert(fixture->strID, fixture->nCommitGuess);
    }
    qint64 kept = 0;
    for (const std::shared_ptr<LeagueVo> &fixture : fresh) {
        const qint64 guess = picks.value(fixture->strID);
        if (guess > 0 && fixture->nCurrGuess == 0 && kept < kMaxFixtures) {
            fixture->nCommitGuess = guess;
            ++kept;
        }
    }
    m_select->nLeagueNum = kept;
}

// Clearing right after asking empties the old fixtures' picks, so an answer that comes later finds
// none to carry over.
void FootballLotteryModel::reloadAfterBet()
{
    load();
    clear();
}

void FootballLotteryModel::regroup()
{
    m_sections = sectionsOf(m_original);
    emit fixturesChanged();
}

// Compares each fixture with the one before it and does not sort: days A, A, B, A give three
// sections, with A twice. No section is ever empty, which makes last().last() valid.
QList<FootballLotteryModel::LeagueList> FootballLotteryModel::sectionsOf(const LeagueList &fixtures)
{
    QList<LeagueList> sections;
    for (const std::shared_ptr<LeagueVo> &fixture : fixtures) {
        if (sections.isEmpty() || sections.last().last()->strDate != fixture->strDate)
            sections.append(LeagueList());
        sections.last().append(fixture);
    }
    return sections;
}

QString FootballLotteryModel::sectionTitle(const LeagueList &section)
{
    if (section.isEmpty())
        return QString();
    return QStringLiteral("%1，共%2场比赛").arg(section.first()->strDate).arg(section.size());
}

QString FootballLotteryModel::countText() const
{
    return QStringLiteral("已选择%1场").arg(m_select->nLeagueNum);
}

// The count moves when a fixture enters or leaves the bet, not when its guess is switched. Tapping
// 1, 3, 3 gives Chosen, Switched, Unchosen and counts 1, 1, 0. The limit therefore concerns new
// fixtures alone.
FootballLotteryModel::Tap FootballLotteryModel::tapGuess(const std::shared_ptr<LeagueVo> &fixture,
                                                         qint64 guess)
{
    if (!fixture || fixture->nCurrGuess > 0)
        return Tap::Locked;
    Tap tap = Tap::Chosen;
    if (fixture->nCommitGuess == guess) {
        fixture->nCommitGuess = 0;
        --m_select->nLeagueNum;
        tap = Tap::Unchosen;
    } else if (fixture->nCommitGuess == 0) {
        if (m_select->nLeagueNum >= kMaxFixtures) {
            emit bubbleRequested(QStringLiteral("竞猜一次最多选择4场"));
            return Tap::TooMany;
        }
        ++m_select->nLeagueNum;
        fixture->nCommitGuess = guess;
    } else {
        fixture->nCommitGuess = guess;
        tap = Tap::Switched;
    }
    emit pickChanged(fixture.get());
    emit countChanged();
    return tap;
}

void FootballLotteryModel::clear()
{
    for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_original))
        fixture->nCommitGuess = 0;
    m_select->nLeagueNum = 0;
    m_select->fIntegralSum = 0;
    emit pickChanged(nullptr);
    emit countChanged();
}

// Rebuilds the list on each call, in list order, so earlier confirmations leave nothing behind.
void FootballLotteryModel::confirm()
{
    m_select->aryLeague.clear();
    for (const std::shared_ptr<LeagueVo> &fixture : std::as_const(m_original)) {
        if (fixture->nCommitGuess > 0)
            m_select->aryLeague.append(fixture);
    }
    if (!m_stakes.isEmpty()) {
        emit confirmationReady();
        return;
    }
    if (m_fetchingStakes)
        return;
    m_fetchingStakes = true;
    FootballService::getBetList(
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            // Reset before the answer is judged, so a failed one can be followed by another try.
            // Until then further taps send no second request.
            m_fetchingStakes = false;
            const QList<qint64> stakes = info->data.value<QList<qint64>>();
            if (!info->bSuccess || stakes.isEmpty()) {
                tip(QStringLiteral("获取投注积分失败，不能参与竞猜"));
                return;
            }
            m_stakes = stakes;
            emit confirmationReady();
        }));
}

} // namespace kerav
