#pragma once

#include "net/ServerReturnInfo.h"
#include "points/football/LeagueVo.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

// The football guessing calls. Each answers its block once, on the main
// thread; a failure carries the request layer's text and no data.
class FootballService
{
public:
    FootballService() = delete;

    using LeagueList = QList<std::shared_ptr<LeagueVo>>;

    // The list types getLeagueList knows.
    static constexpr qint64 kInterLeagueList = 10;
    static constexpr qint64 kChinaLeagueList = 11;

    // GET the fixtures open for guessing. data: LeagueList of the reply
    // array; unset when the reply is not an array.
    static void getLeagueList(qint64 type, ServerResultBlock result);
    // POST one page of the user's guesses, of one league or of all (-1).
    // data: LeagueList of "content" (unset without an array); data2:
    // "lastPage" as sent, false when missing or null.
    static void getMyLeagueList(qint64 leagueType, qint64 page, ServerResultBlock result);
    // POST one bet: stake points on each fixture's nCommitGuess. No data.
    static void commitLeague(const LeagueList &leagues, qint64 stake, WriteBlock result);
    // GET the stakes a bet may use. data: QList<qint64> of those that are
    // stakes (isStake), in order.
    static void getBetList(ServerResultBlock result);

    // The largest stake the screens take.
    static constexpr qint64 kMaxStake = 1000000000;
    // Whether the amount can be a stake: 1 to kMaxStake.
    static bool isStake(qint64 amount) { return amount > 0 && amount <= kMaxStake; }
    // The largest odds a fixture can give; beyond them a reply is wrong.
    static constexpr double kMaxOdds = 10000;
    // Odds as the screens use them: 0 for no number, infinity, below 0 or
    // beyond kMaxOdds.
    static double boundedOdds(double odds);
    // Bounded odds with two decimals ("1.85", "0.00" for none).
    static QString oddsText(double odds);

    // Fixtures of a reply array; nothing for anything but an array.
    static std::optional<LeagueList> getLeagueListByJSONArray(const QJsonValue &value);
    // The body of a bet: one element per fixture, in order.
    static QJsonValue betBody(const LeagueList &leagues, qint64 stake);
};

} // namespace kerav
