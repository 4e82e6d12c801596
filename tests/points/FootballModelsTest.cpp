// The guessing list's picks and sections, the bet confirmation and the
// user's own guesses, without their screens.
#include "support/NetTest.h"
#include "support/Wait.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballService.h"
#include "points/football/LotteryCommitModel.h"
#include "points/football/MyLotteryModel.h"
#include "points/level/PointsTotalModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using LeagueList = QList<std::shared_ptr<LeagueVo>>;

namespace {

// The bare paths: the tests pass each one through rest() both to set a reply and to count
// requests, so the two name the same address.
const QString kFixtures = QStringLiteral("mobile/3.0/football/fixture/list");
const QString kStakes = QStringLiteral("mobile/3.0/football/score/conf/list");
const QString kQuiz = QStringLiteral("mobile/3.0/football/quiz");
const QString kMine = QStringLiteral("mobile/football/myQuiz");

// The stored guess goes into nCurrGuess, which a tap cannot change. nCommitGuess, the pick still
// being made, is left as built. Only the date and that guess are set, enough for the tests on
// sections and days.
std::shared_ptr<LeagueVo> fixture(const QString &day, qint64 stored = 0)
{
    auto f = std::make_shared<LeagueVo>();
    f->strDate = day;
    f->nCurrGuess = stored;
    return f;
}

// One fixture as the server sends it. "result" is the stored guess, read into nCurrGuess; 0 leaves
// the fixture open to a pick. The odds are fixed, as the tests that use these rows do not look at
// them.
QJsonObject fixtureJson(int id, const QString &date, int stored = 0)
{
    return {{"id", id}, {"date", date}, {"result", stored}, {"win", 1.5}, {"draw", 3.2}, {"lose", 2}};
}

// Fixtures already picked, built without a model or a load. Each gets the same odds for win, draw
// and loss, so a reward depends on the odds given here and not on which guess was made.
LeagueList chosen(const QList<std::pair<double, qint64>> &picks)
{
    LeagueList list;
    for (const auto &[odds, guess] : picks) {
        auto f = fixture("2016年06月12日");
        // Through float and back, the same rounding the odds read from JSON show: 3.2 becomes
        // about 3.2000000477. The texts must still come out whole, so 10 points at 3.2 read 32.
        // NaN passes through unchanged.
        f->fWinOdds = f->fEqualOdds = f->fLoseOdds = double(float(odds));
        f->nCommitGuess = guess;
        list << f;
    }
    return list;
}

// nLeagueNum is set by hand and has to match the list. The bet shares its fixtures with the
// caller's list, so both see a later change to one of them.
std::shared_ptr<LeagueSelectVo> betOf(const LeagueList &list)
{
    auto bet = std::make_shared<LeagueSelectVo>();
    bet->aryLeague = list;
    bet->nLeagueNum = list.size();
    return bet;
}

// For the tests that talk to the fake server; those on plain texts and sums use TEST and need no
// server.
class FootballModels : public NetTest
{};

} // namespace

// A section is a run of neighbouring fixtures with the same date, so its title can count the run:
// three of the 12th, then two of the 13th.
TEST(FootballSections, RunsOfOneDay)
{
    const QString a = "2016年06月12日", b = "2016年06月13日";
    const auto two =
        FootballLotteryModel::sectionsOf({fixture(a), fixture(a), fixture(a), fixture(b), fixture(b)});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(FootballLotteryModel::sectionTitle(two[0]), "2016年06月12日，共3场比赛");
    EXPECT_EQ(FootballLotteryModel::sectionTitle(two[1]), "2016年06月13日，共2场比赛");
    // Days are not merged: a day that comes back opens a section again.
    EXPECT_EQ(FootballLotteryModel::sectionsOf({fixture(a), fixture(b), fixture(a)}).size(), 3);
    // Fixtures without a date share one empty heading.
    EXPECT_EQ(FootballLotteryModel::sectionsOf({fixture(""), fixture("")}).size(), 1);
}

// Every answer to the fixtures' request ends the load, so that the screen
// can tell there are none; only a failure is told as a tip.
TEST_F(FootballModels, EveryAnswerEndsTheLoad)
{
    const struct
    {
        const char *name;
        Reply reply;
        int fixtures;
        int tips;
    } cases[] = {
        {"no fixtures", Reply::json(QJsonArray{}), 0, 0},
        {"fixtures", Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00")}), 1, 0},
        {"a failure", Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500), 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each round, so it has to take the place of the reply from the round before.
        server->on("GET", rest(kFixtures), c.reply);
        FootballLotteryModel model;
        // Both spies are in place before load(), so no signal of the load can be missed.
        QSignalSpy ended(&model, &FootballLotteryModel::loadEnded);
        QSignalSpy tips(&model, &ServerModel::tipRequested);
        model.load();
        WAIT_FOR(ended.count() == 1);
        EXPECT_EQ(model.fixtures().size(), c.fixtures);
        EXPECT_EQ(tips.count(), c.tips);
        // Checked without another wait: the busy state must already be over when loadEnded has
        // been seen.
        EXPECT_FALSE(model.isBusy());
    }
}

TEST_F(FootballModels, PicksUpToFourFixtures)
{
    FootballLotteryModel model;
    // Six fixtures on three days, two on each, hence three sections. The sixth comes with a stored
    // guess of 1 and serves for the locked case at the end.
    server->on(
        "GET", rest(kFixtures),
        Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00"), fixtureJson(2, "2016-06-12 21:00"),
                               fixtureJson(3, "2016-06-13 20:00"), fixtureJson(4, "2016-06-13 20:00"),
                               fixtureJson(5, "2016-06-14 20:00"), fixtureJson(6, "2016-06-14 20:00", 1)}));
    model.load();
    WAIT_FOR(model.hasLoadedFixtures());
    // The copied list holds pointers to the model's own fixtures, so each tap shows in f without
    // asking the model again.
    const LeagueList f = model.fixtures();
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(model.sections().size(), 3);
    // A refused pick is told through bubbleRequested, not through tipRequested, which tells of
    // failed requests.
    QSignalSpy tips(&model, &ServerModel::bubbleRequested);
    using Tap = FootballLotteryModel::Tap;

    // The guesses run 1, 2, 3, 1, so each of the three outcomes is chosen at least once on the way
    // to four.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.tapGuess(f[i], 1 + i % 3), Tap::Chosen);
    EXPECT_EQ(model.selection()->nLeagueNum, 4);
    EXPECT_EQ(model.countText(), "已选择4场");

    // A fifth fixture is refused and changes nothing.
    EXPECT_EQ(model.tapGuess(f[4], 2), Tap::TooMany);
    // 0 stands for no pick. The refusal has to come before the fixture is marked, or the list
    // would show a fifth pick that the selection does not count.
    EXPECT_EQ(f[4]->nCommitGuess, 0);
    EXPECT_EQ(model.selection()->nLeagueNum, 4);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0][0].toString(), "竞猜一次最多选择4场");

    // Another guess on a chosen fixture keeps the count.
    EXPECT_EQ(model.tapGuess(f[0], 3), Tap::Switched);
    EXPECT_EQ(f[0]->nCommitGuess, 3);
    EXPECT_EQ(model.selection()->nLeagueNum, 4);

    // The chosen guess again takes the fixture out.
    EXPECT_EQ(model.tapGuess(f[0], 3), Tap::Unchosen);
    EXPECT_EQ(f[0]->nCommitGuess, 0);
    EXPECT_EQ(model.selection()->nLeagueNum, 3);
    // The place just given up can be used again: the fixture refused above now goes in, and the
    // count is back at four.
    EXPECT_EQ(model.tapGuess(f[4], 2), Tap::Chosen);

    // A stored guess is locked.
    EXPECT_EQ(model.tapGuess(f[5], 2), Tap::Locked);
    EXPECT_EQ(f[5]->nCommitGuess, 0);
    EXPECT_EQ(f[5]->nCurrGuess, 1);

    // Clearing has to reset the mark on each fixture as well as the selection, since the two are
    // kept apart.
    model.clear();
    EXPECT_EQ(model.selection()->nLeagueNum, 0);
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](const auto &x) { return x->nCommitGuess == 0; }));
    EXPECT_EQ(model.countText(), "已选择0场");
}

TEST_F(FootballModels, AnEmptyOrFailedLoadKeepsTheFixtures)
{
    FootballLotteryModel model;
    // The replies are used up in order, one for each request: a fixture, an empty list, a failure.
    server->on("GET", rest(kFixtures),
               QList<Reply>{Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00", 2)}),
                            Reply::json(QJsonArray{}), Reply::json(QJsonObject{}, 500)});
    QSignalSpy alerts(&model, &FootballLotteryModel::tipRequested);
    QSignalSpy busy(&model, &FootballLotteryModel::busyChanged);
    for (int i = 0; i < 3; ++i) {
        model.load();
        // Each load changes the busy state twice, on and off, so load i is over at 2 * (i + 1)
        // changes: 2, 4 and 6.
        WAIT_FOR(busy.size() == 2 * (i + 1));
        EXPECT_EQ(model.fixtures().size(), 1);
    }
    // One tip for three loads: the failure is told, while the empty list passes in silence.
    EXPECT_EQ(alerts.size(), 1);
    // Every fixture holds a stored guess: nothing is open.
    EXPECT_FALSE(model.hasOpenFixture());
}

TEST_F(FootballModels, AReloadKeepsThePicksOnOpenFixtures)
{
    // Fixture 2 was guessed meanwhile (on another phone): its pick goes.
    server->on(
        "GET", rest(kFixtures),
        QList<Reply>{
            Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00"), fixtureJson(2, "2016-06-12 21:00"),
                                   fixtureJson(3, "2016-06-12 22:00")}),
            Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00"), fixtureJson(2, "2016-06-12 21:00", 3),
                                   fixtureJson(3, "2016-06-12 22:00")})});
    FootballLotteryModel model;
    QSignalSpy busy(&model, &FootballLotteryModel::busyChanged);
    model.load();
    WAIT_FOR(busy.size() == 2);
    // The first two fixtures are picked and the third is left alone, so the reload meets a pick to
    // keep, a pick to drop and a fixture without one.
    model.tapGuess(model.fixtures()[0], 3);
    model.tapGuess(model.fixtures()[1], 1);
    ASSERT_EQ(model.selection()->nLeagueNum, 2);

    model.load();
    WAIT_FOR(busy.size() == 4);
    // Read again after the reload, so the checks look at the fixtures the model holds now and not
    // at those picked before.
    const LeagueList f = model.fixtures();
    EXPECT_EQ(f[0]->nCommitGuess, 3);
    EXPECT_EQ(f[1]->nCommitGuess, 0);
    // The selection is brought in line with the marks: dropping the pick on fixture 2 takes the
    // count from two to one.
    EXPECT_EQ(model.selection()->nLeagueNum, 1);
    EXPECT_EQ(model.countText(), "已选择1场");
}

TEST_F(FootballModels, StakesAreAskedOnceAndAFailureSaysSo)
{
    server->on("GET", rest(kFixtures), Reply::json(QJsonArray{fixtureJson(1, "2016-06-12 20:00")}));
    // An empty list of stakes counts as a failure just as the 500 does, and neither is kept, so
    // the next confirm() asks again. The third reply mixes two usable amounts with too large,
    // zero, negative and broken ones.
    server->on(
        "GET", rest(kStakes),
        QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonArray{}),
                     Reply::json(QJsonArray{QJsonObject{{"integral", 10}}, QJsonObject{{"integral", 1e300}},
                                            QJsonObject{{"integral", 0}}, QJsonObject{{"integral", -5}},
                                            QJsonObject{{"integral", 2.5}}, QJsonObject{{"integral", 50}}})});
    FootballLotteryModel model;
    model.load();
    WAIT_FOR(model.hasLoadedFixtures());
    model.tapGuess(model.fixtures().first(), 2);
    QSignalSpy alerts(&model, &FootballLotteryModel::tipRequested);
    QSignalSpy ready(&model, &FootballLotteryModel::confirmationReady);

    // Counted from 1 so that i is also the number of tips expected so far.
    for (int i = 1; i <= 2; ++i) {
        model.confirm();
        WAIT_FOR(alerts.size() == i);
        EXPECT_EQ(alerts.last()[0].toString(), "获取投注积分失败，不能参与竞猜");
    }
    model.confirm();
    WAIT_FOR(ready.size() == 1);
    // Amounts that are no stake are left out.
    EXPECT_EQ(model.stakes(), (QList<qint64>{10, 50}));
    // The one fixture loaded is the one picked, so both lists hold the same pointer; a copied
    // fixture would not compare equal.
    EXPECT_EQ(model.selection()->aryLeague, model.fixtures());

    model.confirm();
    // No wait here: with the stakes at hand the confirmation is ready before confirm() returns.
    // The three requests are the failure, the empty list and the good one; the fourth confirm()
    // adds none.
    EXPECT_EQ(ready.size(), 2);
    EXPECT_EQ(server->countOf(rest(kStakes)), 3);
}

// With one fixture the reward is a single amount, stake times odds: 10 * 3.2 = 32, then 50 * 3.2 =
// 160. The total is the stake times the number of fixtures.
TEST(BetConfirmation, RewardAndTotal)
{
    LotteryCommitModel one(betOf(chosen({{3.2, 2}})), {10, 50, 100});
    EXPECT_EQ(one.stakeIndex(), 0);
    EXPECT_EQ(one.bettingText(), "投注：10积分");
    EXPECT_EQ(one.rewardText(), "猜中将获得：32积分");
    EXPECT_EQ(one.totalText(), "合计：10积分");
    one.chooseStake(1);
    EXPECT_EQ(one.rewardText(), "猜中将获得：160积分");
    EXPECT_EQ(one.totalText(), "合计：50积分");
    // An index past the last stake is ignored and the earlier choice of 50 stands.
    one.chooseStake(7);
    EXPECT_EQ(one.stake(), 50);

    LotteryCommitModel three(betOf(chosen({{1.5, 1}, {2.0, 2}, {3.1, 3}})), {10});
    // With several fixtures the reward is a range. The low end is one right guess at the lowest
    // odds, 10 * 1.5 = 15; the high end is all of them right, 10 * (1.5 + 2.0 + 3.1) = 66.
    EXPECT_EQ(three.rewardText(), "猜中将获得：15~66积分");
    EXPECT_EQ(three.totalText(), "合计：30积分");
}

// The balance known here may be older than points earned since: every stake
// the server allows is offered whatever it reads, and the server refuses.
TEST(BetConfirmation, EveryStakeIsOfferedWhateverTheBalance)
{
    // Zero, negative and anything above kMaxStake are dropped; kMaxStake itself stays. The rest
    // keep their order, which matters because chooseStake() takes an index into the filtered list.
    const QList<qint64> offered{0,
                                -5,
                                10,
                                50,
                                100,
                                FootballService::kMaxStake,
                                FootballService::kMaxStake + 1,
                                std::numeric_limits<qint64>::max()};
    const QList<qint64> stakes{10, 50, 100, FootballService::kMaxStake};
    // The first check runs with no user set at all, so a missing balance must not empty the stakes
    // either.
    Common::resetSession();
    EXPECT_EQ(LotteryCommitModel(betOf(chosen({{2, 1}, {2, 1}})), offered).stakes(), stakes);
    auto me = std::make_shared<UserVo>();
    for (const double balance : {0.0, 5.0, 120.0}) {
        me->fIntegrationCount = balance;
        Common::setCurrentUserVo(me);
        LotteryCommitModel two(betOf(chosen({{2, 1}, {2, 1}})), offered);
        EXPECT_EQ(two.stakes(), stakes) << balance;
        two.chooseStake(2);
        // Index 2 is 100, on two fixtures 200, which is more than each of the balances tried, 120
        // included.
        EXPECT_EQ(two.totalText(), "合计：200积分") << balance;
    }
    // No stake at all: nothing to send.
    LotteryCommitModel none(betOf(chosen({{2, 1}})), {0, -5});
    EXPECT_TRUE(none.stakes().isEmpty());
    QSignalSpy tips(&none, &ServerModel::bubbleRequested);
    // Refused at once, before any request: the tip is there without a wait and the model does not
    // turn busy.
    none.send();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0][0].toString(), "投注积分无效");
    EXPECT_FALSE(none.isBusy());
    // The session outlives the test, so the user set here is taken out again.
    Common::resetSession();
}

TEST(BetConfirmation, OddsThatAreNoNumberCountAsNone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LotteryCommitModel model(betOf(chosen({{nan, 1}, {2.0, 1}})), {10});
    EXPECT_EQ(model.minOdds(), 0);
    // The NaN odds count as 0, which makes the low end 0 * 10 and the high end (0 + 2.0) * 10 =
    // 20. Left as NaN they would spoil both the comparison and the sum.
    EXPECT_EQ(model.rewardText(), "猜中将获得：0~20积分");
    // Odds beyond any a fixture gives count as none too; those at the bound
    // show whole.
    LotteryCommitModel huge(betOf(chosen({{1e30, 1}})), {10});
    EXPECT_EQ(huge.rewardText(), "猜中将获得：0积分");
    LotteryCommitModel largest(betOf(chosen({{FootballService::kMaxOdds, 1}})), {10});
    EXPECT_EQ(largest.rewardText(), "猜中将获得：100000积分");
    EXPECT_EQ(LotteryCommitModel::pickText(*betOf(chosen({{1e30, 1}}))->aryLeague.first()), "胜(0.00)");

    // Odds that cannot be used are read as 0 and do not fail the list. 1e39 does not fit a float,
    // 1e30 fits but lies above the bound, and "nan" and "inf" come as strings a number parser may
    // accept. 10000 is kept.
    const auto read = FootballService::getLeagueListByJSONArray(
        QJsonArray{QJsonObject{{"id", 1}, {"win", 1e39}, {"draw", "nan"}, {"lose", -2}},
                   QJsonObject{{"id", 2}, {"win", "inf"}, {"draw", 1.85}, {"lose", 0}},
                   QJsonObject{{"id", 3}, {"win", 1e30}, {"draw", "1e30"}, {"lose", 10000}}});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ((QList<double>{read->at(0)->fWinOdds, read->at(0)->fEqualOdds, read->at(0)->fLoseOdds,
                             read->at(1)->fWinOdds, read->at(1)->fEqualOdds, read->at(1)->fLoseOdds,
                             read->at(2)->fWinOdds, read->at(2)->fEqualOdds, read->at(2)->fLoseOdds}),
              (QList<double>{0, 0, 0, 0, double(1.85f), 0, 0, 0, 10000}));
}

TEST(BetConfirmation, PicksAndStakeRow)
{
    // One fixture with three different odds, so a text that took the odds of the wrong outcome
    // would show. A guess outside 1 to 3 gives an empty text.
    LeagueVo f;
    f.fWinOdds = double(1.85f);
    f.fEqualOdds = 3;
    f.fLoseOdds = double(4.1f);
    const QList<std::pair<qint64, QString>> cases{
        {1, "胜(1.85)"}, {2, "平(3.00)"}, {3, "负(4.10)"}, {0, ""}, {4, ""}};
    for (const auto &[guess, text] : cases) {
        f.nCommitGuess = guess;
        EXPECT_EQ(LotteryCommitModel::pickText(f), text) << guess;
    }
    EXPECT_EQ(LotteryCommitModel::stakeRowWidth(4), 374);
    // The buttons start at 12 and step by 95, so the fourth is at 12 + 3 * 95 = 297. The row for
    // four is 77 wider than that.
    EXPECT_EQ((QList<double>{LotteryCommitModel::stakeButtonX(0), LotteryCommitModel::stakeButtonX(1),
                             LotteryCommitModel::stakeButtonX(2), LotteryCommitModel::stakeButtonX(3)}),
              (QList<double>{12, 107, 202, 297}));
}

TEST_F(FootballModels, ABetIsSentOnceAtATime)
{
    // The first try is refused and the second goes in, so one model passes through both endings.
    server->on("POST", rest(kQuiz),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "积分不足"}}, 400), Reply::json(QJsonObject{})});
    const LeagueList picks = chosen({{3.2, 2}});
    picks[0]->strID = "5";
    LotteryCommitModel model(betOf(picks), {10, 50});
    model.chooseStake(1);
    QSignalSpy sent(&model, &LotteryCommitModel::sent);
    QSignalSpy failed(&model, &LotteryCommitModel::tipRequested);
    // The points screens open meanwhile read the total again after the bet
    // that went in, and only then.
    auto account = std::make_shared<UserVo>();
    account->strUserID = "1001";
    // 260 before the bet, and the server answers 210 afterwards: the stake of 50 on one fixture.
    // The total can reach 210 only by being read again.
    account->fIntegrationCount = 260;
    Common::setCurrentUserVo(account);
    const QString detail = rest("mobile/webUser/userDetail/1001");
    server->on("GET", detail,
               Reply::json(QJsonObject{{"userInfo", QJsonObject{{"id", 1001}, {"integral", 210}}}}));
    PointsTotalModel total;

    model.send();
    model.send(); // a double tap
    EXPECT_TRUE(model.isBusy());
    WAIT_FOR(failed.size() == 1);
    // Lets a wrongly sent second request arrive before the count below; counted earlier, it could
    // go unseen.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kQuiz)), 1);
    EXPECT_FALSE(failed[0][0].toString().isEmpty());
    // The choice stays for another try.
    EXPECT_EQ(model.stake(), 50);
    EXPECT_FALSE(model.isBusy());

    // The refused bet took no points, so the total has not been asked for.
    EXPECT_EQ(server->countOf(detail), 0);
    model.send();
    WAIT_FOR(sent.size() == 1);
    WAIT_FOR(PointsTotalModel::total() == 210);
    EXPECT_EQ(server->countOf(detail), 1);
    EXPECT_EQ(server->countOf(rest(kQuiz)), 2);
    // The body is an array, and the entry for the fixture carries the stake itself as a number,
    // not its index.
    EXPECT_EQ(server->requestsTo(rest(kQuiz)).last().json.toArray()[0].toObject()["integral"],
              QJsonValue(50));
}

TEST_F(FootballModels, AFixtureBetOnTakesNoSecondBetFromAnyScreen)
{
    // The answer is held back until released, so the bet stays out while the second confirmation
    // opens and the first goes away.
    server->on("POST", rest(kQuiz), Reply(Reply::json(QJsonObject{})).untilReleased());
    const LeagueList picks = chosen({{3.2, 2}});
    picks[0]->strID = "6";
    // On the heap, so it can be destroyed while its request is still out.
    auto first = std::make_unique<LotteryCommitModel>(betOf(picks), QList<qint64>{10});
    first->send();
    WAIT_FOR(server->countOf(rest(kQuiz)) == 1);
    // A second confirmation of the fixture, opened while the first is out.
    const LeagueList again = chosen({{3.2, 1}});
    again[0]->strID = "6";
    // This model has its own fixture object and another guess; only the id "6" is shared. The
    // sending state must therefore be kept by fixture id outside the models, and already be there
    // when one is built.
    LotteryCommitModel second(betOf(again), {10});
    ASSERT_TRUE(second.isSending()) << "the second confirmation does not see the bet that is out";
    QSignalSpy sending(&second, &ServerModel::sendingChanged);
    // The bet must not end with the model that sent it. Were the answer dropped along with the
    // model, the fixture would stay in the sending state and the second confirmation would never
    // be told.
    first.reset(); // its screen left
    ASSERT_TRUE(server->releaseWhenWaiting());
    // Told of the end once the answer is handled, or never.
    WAIT_FOR(answered(rest(kQuiz)) == 1);
    drainEvents();
    EXPECT_FALSE(sending.isEmpty()) << "the second confirmation was not told the bet ended";
    EXPECT_FALSE(second.isSending());
    EXPECT_TRUE(second.isBetPlaced()) << "the fixture shows its bet";
    // A placed bet makes send() do nothing; the drain gives a stray request time to show up in the
    // count.
    second.send();
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kQuiz)), 1) << "no second bet";
    // Another fixture is still open to a bet.
    const LeagueList other = chosen({{2, 1}});
    other[0]->strID = "7";
    EXPECT_FALSE(LotteryCommitModel(betOf(other), {10}).isBetPlaced());
}

// A bet is remembered for the account that made it: after a logout another
// account finds the fixture open, and the first finds its bet again.
TEST_F(FootballModels, AFixtureBetOnIsRememberedForItsAccountOnly)
{
    server->on("POST", rest(kQuiz), Reply::json(QJsonObject{}));
    const auto account = [](const char *id) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        user->fIntegrationCount = 1000;
        Common::setCurrentUserVo(user);
    };
    // A new fixture object at each call, so a model can know the bet by the fixture's id and the
    // account, not by a shared pointer.
    const auto fixtureSix = [] {
        const LeagueList picks = chosen({{3.2, 2}});
        picks[0]->strID = "6";
        return betOf(picks);
    };
    account("1001");
    LotteryCommitModel bet(fixtureSix(), {10});
    QSignalSpy sent(&bet, &LotteryCommitModel::sent);
    bet.send();
    WAIT_FOR(sent.size() == 1 && bet.isBetPlaced());

    // Logging out must leave the remembered bets in place, as the last check finds the first
    // account's bet again.
    Common::resetSessionForLogout();
    account("1002");
    LotteryCommitModel other(fixtureSix(), {10});
    EXPECT_FALSE(other.isBetPlaced());
    // Without a bet there is no stake to report, so the optional is empty and the stake can still
    // be chosen.
    EXPECT_FALSE(other.betStake().has_value());
    EXPECT_TRUE(other.choosesStake());

    account("1001");
    // The user is a new object with the old id, so the bet belongs to the id.
    EXPECT_TRUE(LotteryCommitModel(fixtureSix(), {10}).isBetPlaced());
}

// An empty list of stakes is refused like one whose amounts are all unusable, and nothing reaches
// the server.
TEST_F(FootballModels, NoStakesNoBet)
{
    LotteryCommitModel model(betOf(chosen({{2, 1}})), {});
    QSignalSpy tips(&model, &ServerModel::bubbleRequested);
    model.send();
    drainEvents();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0][0].toString(), "投注积分无效");
    EXPECT_EQ(server->countOf(rest(kQuiz)), 0);
}

TEST(MyGuesses, Outcomes)
{
    struct Case
    {
        qint64 status;
        double won;
        QString text, color, points;
    };
    // Status 1 is still waiting whatever the points say. Status 3 is decided, and the points won
    // tell a win from a loss. Other statuses give no text, even with points set.
    const QList<Case> cases{{1, 0, "等待开奖", "Tab_Item_Color", ""},
                            {1, 10, "等待开奖", "Tab_Item_Color", ""},
                            {3, 35.5, "中奖", "Tab_Item_Color_H", "获得35.5积分"},
                            {3, 0, "未中奖", "Tab_Item_Color", ""},
                            {2, 10, "", "", ""},
                            {0, 0, "", "", ""}};
    for (const Case &c : cases) {
        LeagueVo g;
        g.nStatus = c.status;
        g.fIntegration = c.won;
        const auto outcome = MyLotteryModel::outcomeOf(g);
        EXPECT_EQ(outcome.text, c.text) << c.status << " " << c.won;
        EXPECT_EQ(outcome.colorKey, c.color);
        EXPECT_EQ(outcome.points, c.points);
    }
    // The numbers differ from those of LotteryCommitModel::pickText: here 0 is the home side's
    // loss, while there 3 is the loss and 0 means no pick. A value cannot be passed from one to
    // the other unchanged.
    EXPECT_EQ(MyLotteryModel::pickText(1), "主胜");
    EXPECT_EQ(MyLotteryModel::pickText(2), "平局");
    EXPECT_EQ(MyLotteryModel::pickText(0), "主负");
    LeagueVo g;
    g.nConsumeIntegral = 20;
    g.strTime = "21:00";
    // The wide gaps in these texts are full-width spaces, while the one before 积分 is a plain
    // space; typed otherwise, the comparison fails.
    EXPECT_EQ(MyLotteryModel::bettingText(g), "投注　20 积分");
    EXPECT_EQ(MyLotteryModel::matchTimeText(g), "比赛时间　21:00");
    EXPECT_EQ(MyLotteryModel::myGuessText(g), "我猜　主负");
}

TEST(MyGuesses, DayHeadings)
{
    const auto a1 = fixture("2016年06月10日"), a2 = fixture("2016年06月10日"), b = fixture("2016年06月11日");
    // The second argument is the row before, null for the first row, which therefore gets a
    // heading. The rows compared next are separate objects, so the date decides.
    EXPECT_FALSE(MyLotteryModel::sameDay(*a1, nullptr));
    EXPECT_TRUE(MyLotteryModel::sameDay(*a2, a1.get()));
    EXPECT_FALSE(MyLotteryModel::sameDay(*b, a2.get()));
}

TEST_F(FootballModels, MyGuessesPageOnlyOnRows)
{
    auto page = [](QJsonArray content, QJsonValue last) {
        return Reply::json(QJsonObject{{"content", content}, {"lastPage", last}});
    };
    // The middle page is empty yet not marked as the last, the case that could make the list skip
    // a page.
    server->on(
        "POST", rest(kMine),
        QList<Reply>{page({fixtureJson(1, "2016-06-10 20:00"), fixtureJson(2, "2016-06-10 21:00")}, false),
                     page({}, false), page({fixtureJson(3, "2016-06-11 20:00")}, true)});
    MyLotteryModel model;
    PagedList *list = model.list();
    list->refresh();
    WAIT_FOR(!list->isLoading() && list->count() == 2);
    // True means a request was started, so the wait after it has something to wait for.
    EXPECT_TRUE(list->loadMore());
    WAIT_FOR(!list->isLoading());
    EXPECT_EQ(list->count(), 2);
    // The page number moves on only when rows arrive: had the empty answer counted as page 2, the
    // next request would ask for page 3 and the rows of page 2 would be lost.
    EXPECT_EQ(list->pageNumber(), 1);
    // The empty page is asked again.
    EXPECT_TRUE(list->loadMore());
    WAIT_FOR(!list->isLoading());
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(list->isLastPage());
    const auto requests = server->requestsTo(rest(kMine));
    ASSERT_EQ(requests.size(), 3);
    // requests[0] is the refresh; the two that follow both ask for page 2.
    EXPECT_EQ(requests[1].json["pageInfo"]["pageNumber"], QJsonValue(2));
    EXPECT_EQ(requests[2].json["pageInfo"]["pageNumber"], QJsonValue(2));
}
