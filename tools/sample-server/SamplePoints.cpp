/*
 * Answers requests about points and football guesses from the records in the sample store. The
 * ledger (kHistory) is the source: addPoints appends a row, and settlePoints then works every
 * user's three figures out again from all the rows. The rankings and the checks for enough points
 * read those figures from the user records, so a figure changed without a ledger row is lost at
 * the next settling. The handlers that write do so only once nothing in the request can be refused
 * any more. pointsActions hands the handlers out by name.
 */
#include "SamplePoints.h"

#include "SampleKit.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kFixtures = QStringLiteral("fixtures");
const QString kBets = QStringLiteral("footballBets");
const QString kHistory = QStringLiteral("integralDetails");
const QList<qint64> kStakes{10, 50, 100};

// Goes through QVariant so that a number kept as text counts too: "12" gives 12. A missing field
// gives 0.
double number(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toDouble();
}

QString idOf(const QJsonValue &value)
{
    return SampleStore::idText(value);
}

QString today()
{
    return clockNow().date().toString(Qt::ISODate);
}

// A row of the ledger as the history shows it: a seeded row dated by its
// day from the server's start ("dayOffset", "time") gets its date.
QJsonObject rowView(const SampleStore &store, QJsonObject row)
{
    // A row without dayOffset passes unchanged. With a start day of the 10th, offset -2 and time
    // "09:30" give the 8th at 09:30:00. The row came by value, so taking the two fields out leaves
    // the stored row as it was.
    if (row.contains(QStringLiteral("dayOffset"))) {
        const QDate day = store.startDay().addDays(row.take(QStringLiteral("dayOffset")).toInt());
        row.insert(QStringLiteral("createDate"), day.toString(QStringLiteral("yyyy-MM-dd ")) +
                                                     row.take(QStringLiteral("time")).toString() +
                                                     QStringLiteral(":00"));
    }
    return row;
}

// The users by one of their numbers, highest first, each with its place.
QJsonArray rankedUsers(const ActionContext &c, const char *key)
{
    QList<QJsonObject> users = c.store.records(kUsers);
    // Equal users keep their stored order and still get places of their own: 30, 30 and 10 points
    // become places 1, 2 and 3.
    std::stable_sort(users.begin(), users.end(), [key](const QJsonObject &a, const QJsonObject &b) {
        return number(a, key) > number(b, key);
    });
    QJsonArray out;
    for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject view = c.store.view(kUsers, users.at(i), c.user);
        view.insert(QStringLiteral("ranking"), i + 1);
        out.append(view);
    }
    return out;
}

HttpReply pointsRanking(ActionContext &c)
{
    return HttpReply::json(rankedUsers(c, "integral"));
}

HttpReply hotUsers(ActionContext &c)
{
    return HttpReply::json(rankedUsers(c, "integralDaily"));
}

HttpReply companyRanking(ActionContext &c)
{
    struct Company
    {
        QString id, name;
        double sum = 0;
        int people = 0;
    };
    QList<Company> companies;
    for (const QJsonObject &user : c.store.records(kUsers)) {
        const QString id = idOf(user.value(QStringLiteral("orgId")));
        auto it =
            std::find_if(companies.begin(), companies.end(), [&id](const Company &x) { return x.id == id; });
        // The first user of a company opens its entry and gives it its name. Appending may move
        // the list's storage, so the iterator is taken afresh to point at the new entry.
        if (it == companies.end()) {
            companies.append({id, user.value(QStringLiteral("orgName")).toString()});
            it = companies.end() - 1;
        }
        it->sum += number(user, "integral");
        ++it->people;
    }
    std::stable_sort(companies.begin(), companies.end(),
                     [](const Company &a, const Company &b) { return a.sum > b.sum; });
    QJsonArray out;
    for (const Company &company : std::as_const(companies)) {
        out.append(QJsonObject{{QStringLiteral("id"), company.id.toLongLong()},
                               {QStringLiteral("departmentName"), company.name},
                               {QStringLiteral("sum"), company.sum},
                               {QStringLiteral("avg"), company.people ? company.sum / company.people : 0}});
    }
    return HttpReply::json(out);
}

// A fixture's kick-off names its day from the day the server started.
QString kickOff(const ActionContext &c, const QJsonObject &fixture)
{
    return c.store.startDay()
               .addDays(fixture.value(QStringLiteral("dayOffset")).toInt())
               .toString(QStringLiteral("yyyy-MM-dd ")) +
           fixture.value(QStringLiteral("time")).toString();
}

// Looks for the current user's bet on a fixture, null if there is none. bet refuses a second one
// on the same fixture, so the first match is enough. The pointer leads into the stored list and
// must not be kept past a change to it.
const QJsonObject *betOf(const ActionContext &c, const QString &fixtureId)
{
    for (const QJsonObject &bet : c.store.records(kBets)) {
        if (idOf(bet.value(QStringLiteral("userId"))) == c.user &&
            idOf(bet.value(QStringLiteral("fixtureId"))) == fixtureId)
            return &bet;
    }
    return nullptr;
}

// Builds the view field by field instead of copying the record, so dayOffset and outcome are not
// sent. A result of 0 means the user has not guessed; a stored bet overwrites it and adds the
// stake and the winnings.
QJsonObject fixtureView(const ActionContext &c, const QJsonObject &fixture)
{
    QJsonObject out{{QStringLiteral("id"), fixture.value(QStringLiteral("id"))},
                    {QStringLiteral("leagueType"), fixture.value(QStringLiteral("leagueType"))},
                    {QStringLiteral("team1"), fixture.value(QStringLiteral("team1"))},
                    {QStringLiteral("team2"), fixture.value(QStringLiteral("team2"))},
                    {QStringLiteral("flag1"), fixture.value(QStringLiteral("flag1"))},
                    {QStringLiteral("flag2"), fixture.value(QStringLiteral("flag2"))},
                    {QStringLiteral("win"), fixture.value(QStringLiteral("win"))},
                    {QStringLiteral("draw"), fixture.value(QStringLiteral("draw"))},
                    {QStringLiteral("lose"), fixture.value(QStringLiteral("lose"))},
                    {QStringLiteral("date"), kickOff(c, fixture)},
                    {QStringLiteral("matchStatus"), fixture.value(QStringLiteral("matchStatus")).toInt(1)},
                    {QStringLiteral("result"), 0}};
    if (const QJsonObject *bet = betOf(c, idOf(fixture.value(QStringLiteral("id"))))) {
        out.insert(QStringLiteral("result"), bet->value(QStringLiteral("result")));
        out.insert(QStringLiteral("betIntegral"), bet->value(QStringLiteral("betIntegral")));
        // A settled fixture pays the stake times the odds of a right guess.
        const qint64 outcome = fixture.value(QStringLiteral("outcome")).toInt();
        const qint64 guess = bet->value(QStringLiteral("result")).toInt();
        // A stake of 50 on a win (guess 1) at odds of 2.5 shows 125 if outcome is 1, and 0
        // otherwise. A fixture with no outcome reads as 0, which matches no guess. The figure is
        // only shown: no ledger row is written here.
        const char *odds = guess == 1 ? "win" : guess == 2 ? "draw" : "lose";
        out.insert(QStringLiteral("integral"),
                   outcome == guess ? number(*bet, "betIntegral") * number(fixture, odds) : 0.0);
    }
    return out;
}

HttpReply fixtures(ActionContext &c)
{
    QJsonArray out;
    for (const QJsonObject &fixture : c.store.records(kFixtures)) {
        if (fixture.value(QStringLiteral("dayOffset")).toInt() >= 0)
            out.append(fixtureView(c, fixture));
    }
    return HttpReply::json(out);
}

HttpReply myGuesses(ActionContext &c)
{
    QList<QJsonObject> guessed;
    for (const QJsonObject &fixture : c.store.records(kFixtures)) {
        // Past fixtures stay in this list, unlike in fixtures, so a user can see how a guess
        // ended.
        if (betOf(c, idOf(fixture.value(QStringLiteral("id")))))
            guessed.append(fixtureView(c, fixture));
    }
    // The latest kick-off first.
    std::stable_sort(guessed.begin(), guessed.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("date")).toString() > b.value(QStringLiteral("date")).toString();
    });
    return HttpReply::json(pageOf(guessed, c.request));
}

// Works in two passes: the first checks every pick and writes nothing, the second stores the bets.
// A refusal at the third pick therefore leaves no bet from the first two.
HttpReply bet(ActionContext &c)
{
    const QJsonArray picks = c.request.json.toArray();
    if (picks.isEmpty() || picks.size() > 4)
        return refusal(QStringLiteral("竞猜一次最多选择4场"));
    // A stake is one of the offered ones and a guess 1 (win), 2 (draw) or
    // 3 (lose), each sent as a whole number: anything else is no bet.
    const QJsonValue firstStake = picks.first().toObject().value(QStringLiteral("integral"));
    const qint64 stake = wholeNumber(firstStake, 0, 1000, -1);
    // The -1 for an unusable value is not in kStakes, so one lookup turns away both a bad value
    // and a stake that is not offered. isDouble also refuses a number sent as text.
    if (!firstStake.isDouble() || !kStakes.contains(stake))
        return badRequest(QStringLiteral("投注积分无效"));
    QStringList seen;
    for (const QJsonValue &value : picks) {
        const QJsonObject pick = value.toObject();
        const QString id = idOf(pick.value(QStringLiteral("fixtureId")));
        const QJsonObject *fixture = c.store.find(kFixtures, id);
        const QJsonValue guess = pick.value(QStringLiteral("result"));
        if (!guess.isDouble() || wholeNumber(guess, 1, 3, 0) == 0)
            return badRequest(QStringLiteral("竞猜结果只能是 1（胜）、2（平）或 3（负）"));
        if (!pick.value(QStringLiteral("integral")).isDouble() ||
            wholeNumber(pick.value(QStringLiteral("integral")), 0, 1000, -1) != stake)
            return badRequest(QStringLiteral("每场比赛的投注积分须相同"));
        // betOf cannot catch a fixture named twice in one request, since none of its bets is
        // stored yet; seen does that.
        if (seen.contains(id))
            return refusal(QStringLiteral("同一场比赛不能重复投注"));
        if (!fixture || fixture->value(QStringLiteral("dayOffset")).toInt() < 0)
            return refusal(QStringLiteral("比赛已截止竞猜"));
        if (betOf(c, id))
            return refusal(QStringLiteral("已竞猜过该场比赛"));
        seen << id;
    }
    QJsonObject *user = c.store.find(kUsers, c.user);
    // The whole request has to be covered: three picks at 50 need 150 points, and a user with 149
    // is refused.
    const double total = double(stake) * picks.size();
    if (!user || number(*user, "integral") < total)
        return refusal(QStringLiteral("积分不足"));
    for (const QJsonValue &value : picks) {
        const QJsonObject pick = value.toObject();
        c.store.records(kBets).append(QJsonObject{
            {QStringLiteral("id"), c.store.nextId(kBets)},
            {QStringLiteral("userId"), c.user.toLongLong()},
            {QStringLiteral("fixtureId"), pick.value(QStringLiteral("fixtureId"))},
            {QStringLiteral("result"), wholeNumber(pick.value(QStringLiteral("result")), 1, 3, 0)},
            {QStringLiteral("betIntegral"), stake}});
    }
    addPoints(c.store, c.user, -total, QStringLiteral("O"),
              QStringLiteral("足球竞猜投注 %1 场").arg(picks.size()), QStringLiteral("quiz"),
              QStringLiteral("竞猜投注"));
    return HttpReply::json(QJsonObject{});
}

// Five points once a day; a second sign-in the same day is refused.
HttpReply signIn(ActionContext &c)
{
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user)
        return missing(QStringLiteral("users %1").arg(c.user));
    if (user->value(QStringLiteral("signDate")).toString() == today())
        return refusal(QStringLiteral("今天已经签过到了"));
    user->insert(QStringLiteral("signDate"), today());
    constexpr double kSignPoints = 5;
    addPoints(c.store, c.user, kSignPoints, QStringLiteral("I"), QStringLiteral("每日签到"),
              QStringLiteral("sign"), QStringLiteral("签到"));
    // Looked up again after addPoints, so that currentIntegral is the settled total: 40 points
    // before give 45 here.
    const QJsonObject *signedIn = c.store.find(kUsers, c.user);
    return HttpReply::json(QJsonObject{{QStringLiteral("lastIntegral"), kSignPoints},
                                       {QStringLiteral("currentIntegral"), number(*signedIn, "integral")}});
}

// A tip ("integral" points to "receiver" for the share "refId"): taken from
// the user, given to the author.
HttpReply tip(ActionContext &c)
{
    const QJsonObject sent = c.request.json.toObject();
    // Whole points, as a number or its text.
    const double points = double(wholeNumber(sent.value(QStringLiteral("integral")), 1, 1'000'000, 0));
    if (points == 0)
        return badRequest(QStringLiteral("打赏积分须为 1 到 1000000 的整数"));
    const QString receiver = idOf(sent.value(QStringLiteral("receiver")));
    QJsonObject *user = c.store.find(kUsers, c.user);
    if (!user)
        return missing(QStringLiteral("users %1").arg(c.user));
    // Checked before points move, because addPoints does nothing for an unknown user: the giver
    // would pay and nobody would receive.
    if (receiver.isEmpty() || !c.store.find(kUsers, receiver))
        return refusal(QStringLiteral("打赏对象不存在"));
    // A tip to oneself would cancel out in the total but still raise integralDaily, which counts
    // gains and leaves out spending.
    if (receiver == c.user)
        return refusal(QStringLiteral("不能给自己的分享打赏"));
    if (number(*user, "integral") < points)
        return refusal(QStringLiteral("积分不足"));
    const QJsonObject *share = c.store.find(kShares, idOf(sent.value(QStringLiteral("refId"))));
    const QString title = share ? share->value(QStringLiteral("titleName")).toString() : QString();
    addPoints(c.store, c.user, -points, QStringLiteral("O"), QStringLiteral("打赏：") + title,
              QStringLiteral("spend"), QStringLiteral("支出"));
    addPoints(c.store, receiver, points, QStringLiteral("I"), QStringLiteral("收到打赏：") + title,
              QStringLiteral("reward"), QStringLiteral("打赏收入"));
    return ok();
}

// A share sent out to another app earns points once per share.
HttpReply shareOut(ActionContext &c)
{
    const QString id = lastSegment(c.request);
    const QJsonObject *share = c.store.find(kShares, id);
    if (!share)
        return missing(QStringLiteral("shares %1").arg(id));
    // The ledger itself remembers what was rewarded: a row of this user with this type and share
    // id means the points were given, and the answer is then 0 points, not a refusal.
    for (const QJsonObject &row : c.store.records(kHistory)) {
        if (idOf(row.value(QStringLiteral("userId"))) == c.user &&
            row.value(QStringLiteral("integralType")).toString() == QLatin1String("shareOut") &&
            idOf(row.value(QStringLiteral("refId"))) == id)
            return HttpReply::json(QJsonObject{{QStringLiteral("integral"), 0}});
    }
    constexpr double kShareOutPoints = 2;
    addPoints(c.store, c.user, kShareOutPoints, QStringLiteral("I"),
              QStringLiteral("分享到站外：") + share->value(QStringLiteral("titleName")).toString(),
              QStringLiteral("shareOut"), QStringLiteral("分享奖励"));
    // addPoints takes no share id, so it is set on the row just appended at the end of the ledger.
    // The search above needs it to recognise the next attempt.
    c.store.records(kHistory).last().insert(QStringLiteral("refId"), id.toLongLong());
    return HttpReply::json(QJsonObject{{QStringLiteral("integral"), kShareOutPoints}});
}

// Praise is counted from the praisedBy list, not from a stored number; a share without the list
// counts 0.
qint64 praiseOf(const QJsonObject &share)
{
    return share.value(QStringLiteral("praisedBy")).toArray().size();
}

// The most praised shares first, the newer first among equals.
HttpReply hotShares(ActionContext &c)
{
    QList<QJsonObject> shares = c.store.records(kShares);
    std::stable_sort(shares.begin(), shares.end(), [](const QJsonObject &a, const QJsonObject &b) {
        if (praiseOf(a) != praiseOf(b))
            return praiseOf(a) > praiseOf(b);
        return a.value(QStringLiteral("createDate")).toString() >
               b.value(QStringLiteral("createDate")).toString();
    });
    return pageReply(c, kShares, shares);
}

// The user's points of one kind, the latest first.
HttpReply pointsHistory(ActionContext &c)
{
    const QString kind = c.request.json.toObject().value(QStringLiteral("queryType")).toString();
    QList<QJsonObject> rows;
    for (const QJsonObject &row : c.store.records(kHistory)) {
        if (idOf(row.value(QStringLiteral("userId"))) == c.user &&
            row.value(QStringLiteral("queryType")).toString() == kind)
            rows.prepend(rowView(c.store, row));
    }
    // Rows were put in front one by one, so they stand last stored first, and the stable sort
    // keeps that among equal times. Seeded rows had to pass rowView before this, since it gives
    // them the createDate to sort by.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("createDate")).toString() >
               b.value(QStringLiteral("createDate")).toString();
    });
    return HttpReply::json(pageOf(rows, c.request));
}

} // namespace

void addPoints(SampleStore &store, const QString &user, double points, const QString &queryType,
               const QString &title, const QString &type, const QString &typeName)
{
    // An unknown user leaves the ledger untouched and the caller is not told, so a caller that
    // needs to know has to look the user up itself.
    if (!store.find(kUsers, user))
        return;
    // The points are stored as they stand: queryType does not turn their sign, so a caller that
    // spends has to pass a negative number.
    store.records(kHistory).append(QJsonObject{{QStringLiteral("id"), store.nextId(kHistory)},
                                               {QStringLiteral("userId"), user.toLongLong()},
                                               {QStringLiteral("queryType"), queryType},
                                               {QStringLiteral("refTitle"), title},
                                               {QStringLiteral("createDate"), now()},
                                               {QStringLiteral("integral"), points},
                                               {QStringLiteral("integralType"), type},
                                               {QStringLiteral("integralTypeName"), typeName}});
    settlePoints(store);
}

// Goes once through the ledger adding up by user id, then writes the sums over the figures in the
// user records. Nothing is added to the old figures, so running it twice on the same day gives the
// same result.
void settlePoints(SampleStore &store)
{
    struct Sums
    {
        double total = 0, today = 0, moderator = 0;
    };
    QHash<QString, Sums> sums;
    const QString day = today();
    for (const QJsonObject &row : store.records(kHistory)) {
        Sums &sum = sums[idOf(row.value(QStringLiteral("userId")))];
        const double points = number(row, "integral");
        sum.total += points;
        // Moderator rows count in the total as well. Rows of 5 and -50 today and an M row of 10
        // yesterday give total -35, today 5 and moderator 10.
        if (row.value(QStringLiteral("queryType")).toString() == QLatin1String("M"))
            sum.moderator += points;
        const QJsonObject view = rowView(store, row);
        if (points > 0 && view.value(QStringLiteral("createDate")).toString().startsWith(day))
            sum.today += points;
    }
    // Taken by reference to write into the store. A user with no rows gets zeros from the hash's
    // default, whatever the record held before.
    for (QJsonObject &user : store.records(kUsers)) {
        const Sums sum = sums.value(idOf(user.value(QStringLiteral("id"))));
        user.insert(QStringLiteral("integral"), sum.total);
        user.insert(QStringLiteral("integralDaily"), sum.today);
        user.insert(QStringLiteral("integralBadge"), sum.moderator);
    }
}

const QHash<QString, SampleAction> &pointsActions()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("pointsRanking"), pointsRanking},
        {QStringLiteral("hotUsers"), hotUsers},
        {QStringLiteral("companyRanking"), companyRanking},
        {QStringLiteral("footballFixtures"), fixtures},
        {QStringLiteral("footballGuesses"), myGuesses},
        {QStringLiteral("footballBet"), bet},
        {QStringLiteral("pointsHistory"), pointsHistory},
        {QStringLiteral("signIn"), signIn},
        {QStringLiteral("tip"), tip},
        {QStringLiteral("shareOut"), shareOut},
        {QStringLiteral("hotShares"), hotShares},
    };
    return actions;
}

} // namespace kerav::sample
