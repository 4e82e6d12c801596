// The football calls, their bodies and the reading of fixtures.
#include "support/NetTest.h"

#include "points/football/FootballService.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Used by the tests that really send a call: the fake server plays the scripted replies and keeps
// the requests, so a test can check the result handed to the caller as well as the body that went
// out.
class FootballServiceTest : public NetTest
{
protected:
    // Gives the JSON of the latest request to the path, so after several calls it must be read
    // before the next one is made. With no request it gives a null value, whose toObject() is
    // empty, and the checks then fail without a crash.
    QJsonValue lastBody(const QString &path) const
    {
        const auto requests = server->requestsTo(rest(path));
        return requests.isEmpty() ? QJsonValue() : requests.last().json;
    }
};

// Puts one fixture through the array reader. If the list is null or does not hold exactly one
// entry, a default LeagueVo comes back, so the tests may dereference the result unchecked and fail
// on the values instead.
std::shared_ptr<LeagueVo> readOne(const QJsonObject &fixture)
{
    const auto list = FootballService::getLeagueListByJSONArray(QJsonArray{fixture});
    return list && list->size() == 1 ? list->first() : std::make_shared<LeagueVo>();
}

} // namespace

TEST(FootballReading, AFixture)
{
    // The types are mixed on purpose: the id comes as a number and is kept as text, while
    // betIntegral comes as text and is kept as a number.
    const auto f = readOne({{"id", 1024},
                            {"leagueType", 4},
                            {"matchStatus", 3},
                            {"integral", 35.5},
                            {"betIntegral", "20"},
                            {"win", 1.85},
                            {"draw", 3.2},
                            {"lose", 4},
                            {"date", "2016-06-12 21:00"},
                            {"result", 2},
                            {"team1", "曼联"},
                            {"team2", "切尔西"},
                            {"flag1", "http://img/a.png"},
                            {"flag2", QJsonValue::Null}});
    EXPECT_EQ(f->strID, "1024");
    EXPECT_EQ(f->nLeagueType, 4);
    EXPECT_EQ(f->strLeagueTypeName, "英超");
    EXPECT_EQ(f->nStatus, 3);
    EXPECT_DOUBLE_EQ(f->fIntegration, 35.5);
    EXPECT_EQ(f->nConsumeIntegral, 20);
    // Odds pass through single precision.
    EXPECT_EQ(f->fWinOdds, double(1.85f));
    // 1.85 has no exact binary form, so rounding it to float and widening it again gives a
    // different double. 4 is exact in both, which is why the losing odds compare with plain 4.0.
    EXPECT_NE(f->fWinOdds, 1.85);
    EXPECT_EQ(f->fEqualOdds, double(3.2f));
    EXPECT_EQ(f->fLoseOdds, 4.0);
    // The server sends no seconds. The reader adds ":00" and derives the separate day and clock
    // texts from the same value.
    EXPECT_EQ(f->strDateTime, "2016-06-12 21:00:00");
    EXPECT_EQ(f->strDate, "2016年06月12日");
    EXPECT_EQ(f->strTime, "21:00");
    // The server's result lands in nCurrGuess. nCommitGuess is the pick about to be sent, so
    // reading a fixture leaves it at 0.
    EXPECT_EQ(f->nCurrGuess, 2);
    EXPECT_EQ(f->nCommitGuess, 0);
    EXPECT_EQ(f->strTeam1, "曼联");
    EXPECT_EQ(f->strTeam2, "切尔西");
    EXPECT_EQ(f->strTeam1Logo, "http://img/a.png");
    EXPECT_EQ(f->strTeam2Logo, "");
}

TEST(FootballReading, MissingAndUnreadableValues)
{
    const auto empty = readOne({});
    EXPECT_EQ(empty->strID, "");
    EXPECT_EQ(empty->nLeagueType, 0);
    EXPECT_EQ(empty->strLeagueTypeName, "");
    EXPECT_EQ(empty->fWinOdds, 0);
    EXPECT_EQ(empty->strDate, "");

    // None of these is a full date with a time: the clock is missing, the order is wrong, month 13
    // and hour 25 do not exist, or it is a word. All three date fields then stay empty, with no
    // half-read day. Type 8 has no league name.
    for (const char *date : {"2016-06-12", "12/06/2016 21:00", "2016-13-40 25:00", "soon"}) {
        SCOPED_TRACE(date);
        const auto f = readOne({{"date", date}, {"leagueType", 8}});
        EXPECT_EQ(f->strDateTime, "");
        EXPECT_EQ(f->strDate, "");
        EXPECT_EQ(f->strTime, "");
        EXPECT_EQ(f->strLeagueTypeName, "");
    }

    // A value that is not an array gives a null list, an empty array gives a list without entries.
    // Callers can so tell an unreadable reply from one with no fixtures.
    EXPECT_FALSE(FootballService::getLeagueListByJSONArray(QJsonObject{}));
    const auto none = FootballService::getLeagueListByJSONArray(QJsonArray{});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(FootballServiceTest, FixtureListsByType)
{
    server->on("GET", rest("mobile/3.0/football/fixture/list"),
               Reply::json(QJsonArray{QJsonObject{{"id", 7}}}));
    server->on("GET", rest("mobile/football/zhongchao"), Reply::json(QJsonObject{{"x", 1}}));

    // Type 10 asks the general fixture list and type 11 the zhongchao path. The two replies differ
    // in shape, so the result shows which path was asked.
    auto info = run([](ServerResultBlock b) { FootballService::getLeagueList(10, std::move(b)); });
    ASSERT_TRUE(info->bSuccess);
    ASSERT_EQ(listOf<LeagueVo>(info->data).size(), 1);
    EXPECT_EQ(listOf<LeagueVo>(info->data).first()->strID, "7");

    // Not an array: a success without data.
    info = run([](ServerResultBlock b) { FootballService::getLeagueList(11, std::move(b)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());

    // No list of that type: a failure, nothing sent.
    info = run([](ServerResultBlock b) { FootballService::getLeagueList(3, std::move(b)); });
    EXPECT_FALSE(info->bSuccess);
    EXPECT_FALSE(info->strErrorMsg.isEmpty());
    // The two requests are those of types 10 and 11; type 3 added none.
    EXPECT_EQ(server->requests().size(), 2);
}

TEST_F(FootballServiceTest, MyGuessesBodyAndLastPage)
{
    const QString path = "mobile/football/myQuiz";
    // Three replies for the three calls below, used in order: a page whose lastPage is null, a
    // last page, and a server error.
    server->on("POST", rest(path),
               QList<Reply>{Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{}}},
                                                    {"lastPage", QJsonValue::Null}}),
                            Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}),
                            Reply::json(QJsonObject{}, 500)});

    auto info = run([](ServerResultBlock b) { FootballService::getMyLeagueList(-1, 1, std::move(b)); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(listOf<LeagueVo>(info->data).size(), 1);
    // A null lastPage counts as "more to come", so paging goes on.
    EXPECT_FALSE(isLastPageFlag(info->data2));
    QJsonObject body = lastBody(path).toObject();
    // -1 stands for all leagues and is never sent: the key is left out of the body. With type 4
    // below the key is there.
    EXPECT_FALSE(body.contains("leagueType"));
    EXPECT_EQ(body["pageInfo"].toObject()["pageNumber"], QJsonValue(1));
    // pageNumber travels as a number but pageSize as text. QJsonValue compares the type too, so 10
    // in place of "10" would fail here.
    EXPECT_EQ(body["pageInfo"].toObject()["pageSize"], QJsonValue("10"));

    info = run([](ServerResultBlock b) { FootballService::getMyLeagueList(4, 2, std::move(b)); });
    EXPECT_TRUE(isLastPageFlag(info->data2));
    body = lastBody(path).toObject();
    EXPECT_EQ(body["leagueType"], QJsonValue(4));
    EXPECT_EQ(body["pageInfo"].toObject()["pageNumber"], QJsonValue(2));

    info = run([](ServerResultBlock b) { FootballService::getMyLeagueList(-1, 3, std::move(b)); });
    EXPECT_FALSE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
}

TEST_F(FootballServiceTest, ABetIsAnArrayWithOneStake)
{
    server->on("POST", rest("mobile/3.0/football/quiz"), Reply::json(QJsonObject{}));
    auto a = std::make_shared<LeagueVo>();
    a->strID = "1024";
    a->nLeagueType = 4;
    a->nCommitGuess = 2;
    auto b = std::make_shared<LeagueVo>();
    b->strID = "9";
    b->nLeagueType = 7;
    b->nCommitGuess = 3;

    // The single stake of 20 is passed once for both fixtures, and the service copies it into
    // every element of the bet.
    const auto info = run([&](ServerResultBlock r) {
        FootballService::commitLeague({a, b}, 20, written(std::move(r)));
    });
    EXPECT_TRUE(info->bSuccess);
    const QJsonValue body = lastBody("mobile/3.0/football/quiz");
    ASSERT_TRUE(body.isArray());
    const QJsonArray bet = body.toArray();
    ASSERT_EQ(bet.size(), 2);
    // Comparing the whole object also catches a key too many. The pick nCommitGuess goes out under
    // "result", the same key that carries the server's guess when a fixture is read.
    EXPECT_EQ(bet[0].toObject(),
              (QJsonObject{{"fixtureId", "1024"}, {"leagueType", 4}, {"result", 2}, {"integral", 20}}));
    EXPECT_EQ(bet[1].toObject()["fixtureId"], QJsonValue("9"));
    EXPECT_EQ(bet[1].toObject()["integral"], QJsonValue(20));
}

TEST_F(FootballServiceTest, Stakes)
{
    // The first reply has three elements, with an amount of 10, a null amount and no amount at
    // all, and yields one stake. The second is an error and must leave the data unset, not an
    // empty list.
    server->on(
        "GET", rest("mobile/3.0/football/score/conf/list"),
        QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"integral", 10}},
                                            QJsonObject{{"integral", QJsonValue::Null}}, QJsonObject{}}),
                     Reply::json(QJsonObject{}, 500)});
    auto info = run([](ServerResultBlock b) { FootballService::getBetList(std::move(b)); });
    ASSERT_TRUE(info->bSuccess);
    // An element without an amount is no stake.
    EXPECT_EQ(info->data.value<QList<qint64>>(), (QList<qint64>{10}));

    info = run([](ServerResultBlock b) { FootballService::getBetList(std::move(b)); });
    EXPECT_FALSE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
}
