#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// A fixture with the user's guess on it. Guesses: 0 none, 1 home win, 2 draw,
// 3 home loss.
class LeagueVo
{
public:
    QString strID;
    // 1 to 7; strLeagueTypeName is its name ("" for other codes).
    qint64 nLeagueType = 0;
    QString strLeagueTypeName;
    // The guess in the bet being put together.
    qint64 nCommitGuess = 0;
    // The guess already stored on the server ("result").
    qint64 nCurrGuess = 0;
    qint64 nCurrResult = 0;
    // Points won by the stored guess, and staked on it.
    double fIntegration = 0;
    qint64 nConsumeIntegral = 0;
    QString strTeam1;
    QString strTeam2;
    // Kick-off: "yyyy-MM-dd HH:mm:ss", its day "yyyy年MM月dd日" and "HH:mm".
    QString strDateTime;
    QString strDate;
    QString strTime;
    // 1 result not out yet, 3 settled.
    qint64 nStatus = 0;
    // Odds, read through single precision.
    double fWinOdds = 0;
    double fEqualOdds = 0;
    double fLoseOdds = 0;
    QString strTeam1Logo;
    QString strTeam2Logo;
    QString strBlogID;
    QString strTitle;
    QString strSeason;
    qint64 nRound = 0;
    qint64 nHot = 0;
    qint64 nHomeScore = 0;
    qint64 nAwayScore = 0;
    QString strCity;
    QString strWinNames;

    // The odds of a guess: 1 win, 2 draw, anything else a loss.
    double oddsOf(qint64 guess) const { return guess == 1 ? fWinOdds : guess == 2 ? fEqualOdds : fLoseOdds; }
};

// The bet being put together on the guessing list.
class LeagueSelectVo
{
public:
    // Fixtures chosen so far, 0 to 4.
    qint64 nLeagueNum = 0;
    double fIntegralSum = 0;
    // The chosen fixtures, the list's own records; rebuilt on confirming.
    QList<std::shared_ptr<LeagueVo>> aryLeague;
};

} // namespace kerav
