/*
 * Supplies the user's guesses page by page and turns a guess into the texts a row shows. The
 * constructor sets up a PagedList whose fetch asks FootballService for a page and passes the
 * list's result block on. The text functions are static and work from the LeagueVo alone, so cells
 * can use them without a model.
 */
#include "points/football/MyLotteryModel.h"

#include "points/PointsText.h"
#include "points/football/FootballService.h"
#include "ui/lists/PagedList.h"

namespace kerav {

MyLotteryModel::MyLotteryModel(QObject *parent)
    : QObject(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<LeagueVo>();
    // A page without rows neither clears the list nor moves the paging on.
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setFetch([](int page, ServerResultBlock result) {
        FootballService::getMyLeagueList(-1, page, std::move(result));
    });
}

MyLotteryModel::~MyLotteryModel() = default;

MyLotteryModel::Outcome MyLotteryModel::outcomeOf(const LeagueVo &guess)
{
    // Status 1 is still open. Status 3 is settled, and the points decide whether it was won, so
    // the test with points has to come before the plain one. Another status, such as 2, falls
    // through to three empty strings.
    if (guess.nStatus == 1)
        return {QStringLiteral("等待开奖"), QStringLiteral("Tab_Item_Color"), QString()};
    if (guess.nStatus == 3 && guess.fIntegration > 0)
        return {QStringLiteral("中奖"), QStringLiteral("Tab_Item_Color_H"),
                QStringLiteral("获得%1积分").arg(PointsText::number(guess.fIntegration))};
    if (guess.nStatus == 3)
        return {QStringLiteral("未中奖"), QStringLiteral("Tab_Item_Color"), QString()};
    return {};
}

QString MyLotteryModel::pickText(qint64 guess)
{
    if (guess == 1)
        return QStringLiteral("主胜");
    if (guess == 2)
        return QStringLiteral("平局");
    // Values other than 1 and 2, 0 included, read as a home loss.
    return QStringLiteral("主负");
}

QString MyLotteryModel::myGuessText(const LeagueVo &guess)
{
    return QStringLiteral("我猜　") + pickText(guess.nCurrGuess);
}

QString MyLotteryModel::bettingText(const LeagueVo &guess)
{
    return QStringLiteral("投注　%1 积分").arg(guess.nConsumeIntegral);
}

QString MyLotteryModel::matchTimeText(const LeagueVo &guess)
{
    return QStringLiteral("比赛时间　") + guess.strTime;
}

QString MyLotteryModel::matchTitle(const LeagueVo &guess)
{
    return QStringLiteral("%1(主) vs %2(客)").arg(guess.strTeam1, guess.strTeam2);
}

bool MyLotteryModel::sameDay(const LeagueVo &guess, const LeagueVo *previous)
{
    // The dates are compared as text. Without a previous row the answer is false, so the first row
    // starts a new day.
    return previous && previous->strDate == guess.strDate;
}

} // namespace kerav
