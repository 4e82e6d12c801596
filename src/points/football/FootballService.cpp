/*
 * Builds the requests for the football guessing calls and turns their replies into typed values
 * placed in the reply info. Both fixture lists pass through putLeagues, getLeagueListByJSONArray
 * and leagueOf, so a record is read the same way from either endpoint. Odds are bounded when read
 * and again when printed. No state is kept between calls; the bet's body is built from the
 * records' current picks at the moment of sending.
 */
#include "points/football/FootballService.h"

#include "core/BusinessCommon.h"
#include "core/CommonDate.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "points/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <optional>

namespace kerav {

namespace {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

// Leaves the slot untouched for anything but an array, so callers can tell a reply of the wrong
// shape (unset) from an empty list (set, no elements).
void putLeagues(QVariant &slot, const QJsonValue &value)
{
    if (const auto list = FootballService::getLeagueListByJSONArray(value))
        slot = QVariant::fromValue(*list);
}

// Odds travel as single precision: 1.85 reads 1.850000023841858.
double odds(const ReplyFields &fields, const char *key)
{
    // Narrowed to float before the bound is checked, so the check sees the same rounded value that
    // is stored.
    return FootballService::boundedOdds(double(float(fields.real(key))));
}

// An array item that is not an object arrives here as an empty object and still gives a record, so
// the list keeps the array's length and order.
std::shared_ptr<LeagueVo> leagueOf(const QJsonObject &object)
{
    const ReplyFields fields(object);
    auto vo = std::make_shared<LeagueVo>();
    vo->strID = fields.text("id");
    vo->nLeagueType = fields.integer("leagueType");
    vo->nStatus = fields.integer("matchStatus");
    vo->fIntegration = fields.real("integral");
    vo->nConsumeIntegral = fields.integer("betIntegral");
    vo->fWinOdds = odds(fields, "win");
    vo->fEqualOdds = odds(fields, "draw");
    vo->fLoseOdds = odds(fields, "lose");
    const QDateTime kickOff =
        Common::getDateFromString(fields.text("date"), QStringLiteral("yyyy-MM-dd HH:mm"));
    // The three texts are filled together or stay empty together; a kick-off sent with "19:30"
    // ends in "19:30:00" in strDateTime and gives "19:30" in strTime.
    if (kickOff.isValid()) {
        vo->strDateTime = Common::getDateTimeStrFromDate(kickOff, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        vo->strDate = Common::getDateTimeStrFromDate(kickOff, QStringLiteral("yyyy年MM月dd日"));
        vo->strTime = Common::getDateTimeStrFromDate(kickOff, QStringLiteral("HH:mm"));
    }
    vo->nCurrGuess = fields.integer("result");
    vo->strTeam1 = fields.textAsSent("team1");
    vo->strTeam2 = fields.textAsSent("team2");
    vo->strTeam1Logo = fields.textAsSent("flag1");
    vo->strTeam2Logo = fields.textAsSent("flag2");
    // Looked up from nLeagueType, so it has to come after that field is read.
    vo->strLeagueTypeName = BusinessCommon::getLeagueTypeName(int(vo->nLeagueType));
    return vo;
}

} // namespace

double FootballService::boundedOdds(double odds)
{
    // The upper limit itself is accepted: 10000 stays, while 10000.5, -1 and NaN become 0.
    return std::isfinite(odds) && odds > 0 && odds <= kMaxOdds ? odds : 0;
}

QString FootballService::oddsText(double odds)
{
    return QString::asprintf("%.2f", boundedOdds(odds));
}

std::optional<FootballService::LeagueList> FootballService::getLeagueListByJSONArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    LeagueList list;
    for (const QJsonValue &item : value.toArray())
        list.append(leagueOf(item.toObject()));
    return list;
}

// The stake is repeated on each fixture rather than shared out: 100 on two fixtures sends 100
// twice. The guess sent is nCommitGuess, the pick being made, not nCurrGuess, the one already
// stored.
QJsonValue FootballService::betBody(const LeagueList &leagues, qint64 stake)
{
    QJsonArray body;
    for (const std::shared_ptr<LeagueVo> &league : leagues) {
        body.append(QJsonObject{{QStringLiteral("fixtureId"), league->strID},
                                {QStringLiteral("leagueType"), league->nLeagueType},
                                {QStringLiteral("result"), league->nCommitGuess},
                                {QStringLiteral("integral"), stake}});
    }
    return body;
}

void FootballService::getLeagueList(qint64 type, ServerResultBlock result)
{
    // Stays unset for a type that matches neither list, which is what the check below relies on.
    std::optional<ReadURL> url;
    if (type == kInterLeagueList)
        url = ServerURL::getInterLeagueListURL();
    else if (type == kChinaLeagueList)
        url = ServerURL::getChinaLeagueListURL();
    if (!url) {
        // No list of that type: fail as a call would, on the next turn.
        QTimer::singleShot(0, [result] {
            // Sets just the message; the other fields keep their defaults, so data stays unset.
            auto info = std::make_shared<ServerReturnInfo>();
            info->strErrorMsg = QStringLiteral("访问服务器出错,请稍后再试");
            result(info);
        });
        return;
    }
    getFromServer(*url, reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) { putLeagues(info.data, reply); });
}

void FootballService::getMyLeagueList(qint64 leagueType, qint64 page, ServerResultBlock result)
{
    QJsonObject body{
        {QStringLiteral("pageInfo"), QJsonObject{{QStringLiteral("pageNumber"), page},
                                                 {QStringLiteral("pageSize"), QStringLiteral("10")}}}};
    // All leagues are asked for by leaving the key out; -1 itself is not sent.
    if (leagueType != -1)
        body.insert(QStringLiteral("leagueType"), leagueType);
    postToServer(ServerURL::getMyLeagueListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     // Inside this lambda the name means the reply object, not the page number
                     // passed in. A reply that is not an object reads as empty, so "content" is
                     // missing and data stays unset.
                     const QJsonObject page = reply.toObject();
                     putLeagues(info.data, page.value(QStringLiteral("content")));
                     info.data2 = ReplyValue::pageFlag(page);
                 });
}

void FootballService::commitLeague(const LeagueList &leagues, qint64 stake, WriteBlock result)
{
    // Copied out of the records before the request leaves, so a pick changed later does not alter
    // the bet under way.
    const QJsonValue body = betBody(leagues, stake);
    // The user's bet stays out of the ordinary log.
    qCDebug(lcPoints).noquote() << "bet" << QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    postToServer(ServerURL::getCommitLeagueURL(), body, writing(result));
}

void FootballService::getBetList(ServerResultBlock result)
{
    getFromServer(ServerURL::getBetListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      QList<qint64> stakes;
                      // A reply that is not an array gives no items, so data is then an empty list
                      // rather than unset, unlike the fixture lists.
                      for (const QJsonValue &item : reply.toArray()) {
                          // Only whole amounts: 1e300 would read as the largest integer.
                          const double amount = ReplyFields(item.toObject()).real("integral");
                          // Tested as a double before the conversion, so the cast is exact: 50
                          // passes, 0 and 50.5 are skipped.
                          if (amount >= 1 && amount <= double(kMaxStake) && amount == std::floor(amount))
                              stakes.append(qint64(amount));
                      }
                      info.data = QVariant::fromValue(stakes);
                  });
}

} // namespace kerav
