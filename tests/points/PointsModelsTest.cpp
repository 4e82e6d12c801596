// The points ladder as the screens show it, the points history's tabs and
// rows, and the rankings' lists.
#include "support/NetTest.h"

#include "core/CommonSession.h"
#include "core/IntegralLadder.h"
#include "core/model/CompanyRankingVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/UserVo.h"
#include "points/PointsText.h"
#include "points/history/IntegrationDetailModel.h"
#include "points/level/PointsLevel.h"
#include "points/ranking/TopRankingModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Adds nothing to NetTest but a suite name for the models that load from the fake server. The
// plain text and level checks use TEST and need no server.
class PointsModels : public NetTest
{};

// A ranking row as the server sends it. Everyone has 100 points, so a row is told apart by its id
// and its ranking.
QJsonObject user(int id, int ranking)
{
    return {
        {"id", id}, {"userName", QStringLiteral("用户%1").arg(id)}, {"ranking", ranking}, {"integral", 100}};
}

} // namespace

TEST(PointsLevelTest, WhereThePointsStand)
{
    struct Case
    {
        double points;
        QString level, next;
        double progress;
    };
    // Progress is the share of the way between two lower bounds: 1250 lies between 500 and 2000,
    // so (1250 - 500) / 1500 = 0.5. A bound belongs to the level it opens, so 500 is already the
    // second level with progress 0. Negative points stay at the first level with 0, and the top
    // level has no next one and progress 0.
    const QList<Case> cases{{0, "滑板车", "自行车", 0},   {499, "滑板车", "自行车", 0.998},
                            {500, "自行车", "电动车", 0}, {1250, "自行车", "电动车", 0.5},
                            {-40, "滑板车", "自行车", 0}, {999999.5, "喷气飞机", "火箭", 0.999999},
                            {1000000, "火箭", "", 0},     {5e9, "火箭", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.points);
        const PointsLevel level(c.points);
        EXPECT_EQ(level.current().strLevelName, c.level);
        // next() is null at the top, so it is tested before use. An empty name in the table
        // therefore also marks the top level for the isTop() check.
        EXPECT_EQ(level.next() ? level.next()->strLevelName : QString(), c.next);
        EXPECT_EQ(level.isTop(), c.next.isEmpty());
        EXPECT_NEAR(level.progress(), c.progress, 1e-6);
    }
}

TEST(PointsLevelTest, TheLadderRowsAgreeWithTheLookup)
{
    const QStringList bounds{"0",      "500",     "2,000",   "10,000",  "30,000",
                             "80,000", "150,000", "300,000", "500,000", "1,000,000"};
    const auto rows = PointsLevel::ladderRows();
    ASSERT_EQ(rows.size(), 10);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->strRemark, bounds[i]);
        // levelAt counts from 1, the rows from 0. Looking a level up by its own minimum must lead
        // back to the same level, which ties the rows shown to the lookup the rest of the app
        // uses.
        const auto info = IntegralLadder::levelAt(i + 1);
        const auto looked = IntegralLadder::getIntegralInfo(info->fMinIntegral);
        EXPECT_EQ(rows[i]->strName, looked->strLevelName);
        EXPECT_EQ(rows[i]->strImageName, looked->strLevelImage);
        EXPECT_EQ(rows[i]->strImageName, QStringLiteral("inte_%1").arg(i + 1));
    }
}

TEST(PointsLevelTest, PointsRead)
{
    // 1234567 must read in full, where a default format of six digits would turn to an exponent.
    // 1e19 no longer fits a signed 64-bit integer, so the bound has to be applied before any
    // whole-number conversion.
    const QList<std::pair<double, QString>> cases{
        {1500, "1500"},
        {12.5, "12.5"},
        {1234567, "1234567"},
        {1000000, "1000000"},
        {-25, "-25"},
        {0, "0"},
        // Whole digits up to the bound, then the bound and "+", sign kept.
        {999999999999999, "999999999999999"},
        {1e15, "1000000000000000+"},
        {1e19, "1000000000000000+"},
        {1e300, "1000000000000000+"},
        {-1e300, "-1000000000000000+"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto &[points, text] : cases)
        EXPECT_EQ(PointsText::number(points), text) << points;
    EXPECT_EQ(PointsLevel(1500).pointsText(), "1500 积分");
    // What is no number stands as no points: an empty bar, "0 积分".
    for (const double notANumber :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        // NaN equals nothing, itself included, so these checks hold only if the level replaces the
        // value with 0 when it takes it in rather than when it draws it.
        const PointsLevel level(notANumber);
        EXPECT_EQ(level.progress(), 0) << notANumber;
        EXPECT_EQ(level.points(), 0) << notANumber;
        EXPECT_EQ(level.pointsText(), "0 积分");
        EXPECT_EQ(level.current().strLevelName, PointsLevel(0).current().strLevelName);
    }
    // The menu shows the bare number, without the unit that pointsText() adds. The rows are told
    // apart by strID.
    const auto menu = PointsLevel::menuRows(12.5);
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->strID, "currentIntegration");
    EXPECT_EQ(menu[0]->strRemark, "12.5");
    EXPECT_EQ(menu[1]->strID, "integrationDetail");
}

TEST(PointsHistoryTest, TabsAndRows)
{
    // The moderator tab depends on badge being exactly 1. Another non-zero value, such as 2 or -1,
    // does not bring it.
    EXPECT_EQ(IntegrationDetailModel::tabTitles(1), (QStringList{"收入积分", "支出积分", "版主积分"}));
    for (qint64 badge : {0, 2, -1})
        EXPECT_EQ(IntegrationDetailModel::tabTitles(badge).size(), 2) << badge;

    const QColor red(239, 111, 88), green(121, 207, 25);
    // The sign is written apart from the amount, which loses its own minus: -25 reads "- 25". Zero
    // falls on the spending side, with a minus and in green.
    const QList<std::tuple<double, QString, QColor>> cases{
        {0, "- 0", green}, {-25, "- 25", green}, {12.5, "+ 12.5", red}, {1000000, "+ 1000000", red}};
    for (const auto &[amount, text, color] : cases) {
        EXPECT_EQ(IntegrationDetailModel::amountText(amount), text);
        EXPECT_EQ(IntegrationDetailModel::amountColor(amount), color) << amount;
    }
    EXPECT_EQ(IntegrationDetailModel::dateText("2016-03-05 08:07:09"), "2016/03/05 08:07");
    EXPECT_EQ(IntegrationDetailModel::dateText(""), "");
    EXPECT_EQ(IntegrationDetailModel::moderatorText(88), "共 88 分");
}

TEST_F(PointsModels, HistoryTabsAskTheirKind)
{
    const QString path = "mobile/3.0/user/integral/list";
    // A page of n rows whose ids start at first, so that two pages in a row do not share an id.
    auto page = [](int first, int n, bool last) {
        QJsonArray content;
        for (int i = first; i < first + n; ++i)
            content.append(QJsonObject{{"id", i}, {"integral", 5}});
        return Reply::json(QJsonObject{{"content", content}, {"lastPage", last}});
    };
    // Replies are used in order of request: two pages, a failure and an empty page for the income
    // tab, then one page each for the spending and moderator tabs. A changed or added load below
    // shifts all that follow.
    server->on("POST", rest(path),
               QList<Reply>{page(1, 10, false), page(11, 10, true), Reply::json(QJsonObject{}, 500),
                            page(0, 0, true), page(1, 1, false), page(1, 1, false)});

    IntegrationDetailModel income(0);
    PagedList *list = income.list();
    list->refresh();
    WAIT_FOR(!list->isLoading());
    // The second page is added to the first, 10 + 10 rows, while a refresh replaces what is there.
    list->loadMore();
    WAIT_FOR(!list->isLoading());
    EXPECT_EQ(list->count(), 20);
    EXPECT_TRUE(list->isLastPage());

    // A failed refresh keeps the rows; an empty one clears them.
    list->refresh();
    WAIT_FOR(!list->isLoading());
    EXPECT_EQ(list->count(), 20);
    list->refresh();
    WAIT_FOR(!list->isLoading());
    EXPECT_EQ(list->count(), 0);

    IntegrationDetailModel spent(1), moderator(2);
    // These two loads may overlap, so both get the same one-row page and it does not matter which
    // answer comes first. The order of sending still shows in the kinds checked below.
    spent.list()->refresh();
    moderator.list()->refresh();
    WAIT_FOR(spent.list()->count() == 1 && moderator.list()->count() == 1);

    QStringList kinds;
    for (const auto &request : server->requestsTo(rest(path)))
        kinds << request.json["queryType"].toString();
    // The failed refresh counts as well, so the income tab accounts for four "I". Tab 1 asks with
    // "O" and tab 2 with "M".
    EXPECT_EQ(kinds, (QStringList{"I", "I", "I", "I", "O", "M"}));
    // The request at index 1 is the one loadMore sent, and it must ask for page 2.
    EXPECT_EQ(server->requestsTo(rest(path))[1].json["pageInfo"]["pageNumber"], QJsonValue(2));
}

TEST(RankingTexts, NumbersAndRanks)
{
    // From 1000 on the total is given in thousands with one decimal: 12345 / 1000 = 12.345, shown
    // as 12.3. The average per head keeps two decimals and is not shortened.
    EXPECT_EQ(TopRankingModel::totalText(999), "总积分 999");
    EXPECT_EQ(TopRankingModel::totalText(1000), "总积分 1.0 K");
    EXPECT_EQ(TopRankingModel::totalText(12345), "总积分 12.3 K");
    EXPECT_EQ(TopRankingModel::perHeadText(1234.5678), "人均积分 1234.57");

    UserVo u;
    u.nIndex = 9;
    u.fIntegrationCount = 1500.5;
    u.fIntegralDaily = 1000000;
    // Hot users are ranked by their row, counted from 1, though nIndex says 9; the other boards
    // use nIndex. The points shown differ likewise: the daily sum for hot users, the whole count
    // for the points board.
    EXPECT_EQ(TopRankingModel::rankOf(TopRankingModel::HotUsers, 0, u), 1);
    EXPECT_EQ(TopRankingModel::rankOf(TopRankingModel::Points, 0, u), 9);
    EXPECT_EQ(TopRankingModel::rankOf(TopRankingModel::OwnRanking, 4, u), 9);
    EXPECT_EQ(TopRankingModel::pointsValue(TopRankingModel::Points, u), "1500.5");
    EXPECT_EQ(TopRankingModel::pointsValue(TopRankingModel::HotUsers, u), "1000000");
    EXPECT_EQ(TopRankingModel::pointsCaption(TopRankingModel::HotUsers), "当日积分");
    // Rank 0 is highlighted together with the first three.
    for (qint64 rank : {0, 1, 2, 3})
        EXPECT_TRUE(TopRankingModel::isHighlighted(rank)) << rank;
    EXPECT_FALSE(TopRankingModel::isHighlighted(4));
}

TEST_F(PointsModels, OwnRankingSeeksTheUserOnTheFirstLoadOnly)
{
    auto me = std::make_shared<UserVo>();
    me->strUserID = "42";
    Common::setCurrentUserVo(me);
    // User 42 is the third row of the first two replies, hence row 2 in the signal. It is in the
    // second reply too, so the silence after load(false) comes from the model and not from a
    // missing row.
    server->on("GET", rest("mobile/webUser/myRanking"),
               QList<Reply>{Reply::json(QJsonArray{user(40, 7), user(41, 8), user(42, 9)}),
                            Reply::json(QJsonArray{user(40, 7), user(41, 8), user(42, 9)}),
                            Reply::json(QJsonArray{user(40, 7)})});
    TopRankingModel model(TopRankingModel::OwnRanking);
    QSignalSpy found(&model, &TopRankingModel::ownRowFound);
    QSignalSpy loaded(&model, &TopRankingModel::loaded);

    model.refreshData();
    WAIT_FOR(loaded.size() == 1);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].toInt(), 2);
    // Filled: switching back does not ask again.
    model.refreshData();
    // Gives a request sent by mistake the time to arrive before the count is checked.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/webUser/myRanking")), 1);

    model.load(false);
    WAIT_FOR(loaded.size() == 2);
    EXPECT_EQ(found.size(), 1);
    model.load(true);
    WAIT_FOR(loaded.size() == 3);
    EXPECT_EQ(found.size(), 1);
    EXPECT_EQ(model.count(), 1);
}

TEST_F(PointsModels, ARankingWithoutRows)
{
    // The points ranking keeps its rows on an empty reply; the hot users
    // empty theirs; a failure keeps them.
    server->on("GET", rest("mobile/webUser/findUsersByIntegral"),
               QList<Reply>{Reply::json(QJsonArray{user(1, 1)}), Reply::json(QJsonArray{})});
    server->on("GET", rest("mobile/webUser/hot"),
               QList<Reply>{Reply::json(QJsonArray{user(1, 1)}), Reply::json(QJsonObject{}, 500),
                            Reply::json(QJsonArray{})});
    TopRankingModel points(TopRankingModel::Points), hot(TopRankingModel::HotUsers);
    QSignalSpy pointsLoaded(&points, &TopRankingModel::loaded), hotLoaded(&hot, &TopRankingModel::loaded);
    for (int i = 1; i <= 2; ++i) {
        // The first load passes true, the second false. The second reply is empty, yet the one row
        // from the first must still be there.
        points.load(i == 1);
        WAIT_FOR(pointsLoaded.size() == i);
        EXPECT_EQ(points.count(), 1);
    }
    for (int i = 1; i <= 3; ++i) {
        hot.load(i == 1);
        // The loaded signal comes after a failure too, as the second round gets a 500. A screen
        // can rely on it to end its loading state.
        WAIT_FOR(hotLoaded.size() == i);
    }
    EXPECT_EQ(hot.count(), 0);

    server->on("GET", rest("mobile/dept/ranking"),
               Reply::json(QJsonArray{QJsonObject{{"id", 3}, {"sum", 12345}}, QJsonObject{{"id", 4}}}));
    TopRankingModel companies(TopRankingModel::Companies);
    QSignalSpy companiesLoaded(&companies, &TopRankingModel::loaded);
    companies.refreshData();
    WAIT_FOR(companiesLoaded.size() == 1);
    ASSERT_EQ(companies.count(), 2);
    // The company reply carries no ranking, so the index comes from the position in the list,
    // counted from 1. A company without a sum still gets its row.
    EXPECT_EQ(companies.companyAt(1)->nIndex, 2);
    EXPECT_EQ(companies.companyAt(0)->nIndex, 1);
}
