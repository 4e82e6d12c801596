// The points and football screens on a navigation container against the
// fake server: the level screen's progress area, the history's tabs, and the
// road from a pick to the success page and back.
#include "support/TabRootScreenTest.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "points/PointsModule.h"
#include "points/PointsTabPager.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/football/LotteryCommitViewController.h"
#include "points/football/LotterySuccessViewController.h"
#include "points/history/IntegrationDetailManageViewController.h"
#include "points/level/MyIntegrationViewController.h"
#include "points/ranking/TopRangkingManageViewController.h"
#include "points/ranking/TopRankingViewController.h"

#include <QJsonArray>
#include <QProgressBar>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

class PointsScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        PointsModule::registerScreens();
        me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        Common::setCurrentUserVo(me);
    }

    static void click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    template <class Screen> Screen *top() const
    {
        return qobject_cast<Screen *>(navigation ? navigation->topViewController() : nullptr);
    }

    std::shared_ptr<UserVo> me;
};

} // namespace

TEST_F(PointsScreensTest, TheLevelScreenShowsTheWayToTheNextLevel)
{
    me->fIntegrationCount = 499;
    auto *level = show(new MyIntegrationViewController);
    EXPECT_EQ(level->lblLastLevel->text(), "滑板车");
    EXPECT_EQ(level->lblNextLevel->text(), "自行车");
    EXPECT_EQ(level->progressIntegral->value(), 998);
    EXPECT_TRUE(level->lblCurrentIntegral->isVisibleTo(level));
    EXPECT_EQ(level->aryLevel.size(), 10);

    me->fIntegrationCount = 1234567;
    level = show(new MyIntegrationViewController);
    EXPECT_EQ(level->lblLastLevel->text(), "火箭");
    EXPECT_FALSE(level->imgViewNextLevel->isVisibleTo(level));
    EXPECT_FALSE(level->lblNextLevel->isVisibleTo(level));
    EXPECT_FALSE(level->progressIntegral->isVisibleTo(level));
    EXPECT_FALSE(level->lblCurrentIntegral->isVisibleTo(level));
}

TEST_F(PointsScreensTest, OnlyAModeratorHasTheModeratorTab)
{
    server->on("POST", rest("mobile/3.0/user/integral/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    for (qint64 badge : {0, 1}) {
        me->nBadge = badge;
        auto *history = show(new IntegrationDetailManageViewController);
        EXPECT_EQ(history->pages().size(), badge == 1 ? 3 : 2);
    }
    // Only the first tab loaded so far, once per screen.
    ASSERT_TRUE(waitUntil([&] { return server->countOf(rest("mobile/3.0/user/integral/list")) == 2; }));
}

TEST_F(PointsScreensTest, FromAPickToTheSuccessPageAndBack)
{
    const QJsonArray fixtures{
        QJsonObject{{"id", 1}, {"date", "2016-06-12 20:00"}, {"draw", 3.2}, {"result", 0}},
        QJsonObject{{"id", 2}, {"date", "2016-06-12 21:00"}, {"win", 1.5}, {"result", 1}},
    };
    server->on("GET", rest("mobile/3.0/football/fixture/list"), Reply::json(fixtures));
    server->on("GET", rest("mobile/3.0/football/score/conf/list"),
               Reply::json(QJsonArray{QJsonObject{{"integral", 10}}}));
    server->on("POST", rest("mobile/3.0/football/quiz"), Reply::json(QJsonObject{}));

    auto *list = show(new FootballLotteryViewController);
    ASSERT_TRUE(waitUntil([&] { return list->model()->hasLoadedFixtures(); }));
    EXPECT_FALSE(list->btnConfirm->isEnabled());
    list->model()->tapGuess(list->model()->fixtures().first(), 2);
    EXPECT_TRUE(list->btnConfirm->isEnabled());
    EXPECT_TRUE(list->lblSelectedNum->text().contains("1"));
    click(list->btnConfirm);
    ASSERT_TRUE(waitUntil([&] { return top<LotteryCommitViewController>() != nullptr; }));

    auto *confirmation = top<LotteryCommitViewController>();
    EXPECT_EQ(confirmation->lblReward->text(), "猜中将获得：32积分");
    click(confirmation->btnCommit);
    // Disabled while the bet travels: a second tap sends nothing.
    EXPECT_FALSE(confirmation->btnCommit->isEnabled());
    click(confirmation->btnCommit);
    ASSERT_TRUE(waitUntil([&] { return top<LotterySuccessViewController>() != nullptr; }));
    EXPECT_EQ(server->countOf(rest("mobile/3.0/football/quiz")), 1);

    top<LotterySuccessViewController>()->backForePage();
    ASSERT_TRUE(waitUntil([&] { return top<FootballLotteryViewController>() == list; }));
    ASSERT_TRUE(waitUntil([&] { return server->countOf(rest("mobile/3.0/football/fixture/list")) == 2; }));
    drainEvents();
    EXPECT_EQ(list->model()->selection()->nLeagueNum, 0);
    EXPECT_EQ(list->model()->countText(), "已选择0场");
    EXPECT_FALSE(list->btnClear->isEnabled());
    EXPECT_FALSE(list->btnConfirm->isEnabled());
}

TEST_F(PointsScreensTest, TheRankingsLoadEachBoardWhenItsTabIsTappedOrSwipedTo)
{
    const auto users = [](int n) {
        QJsonArray rows;
        for (int i = 0; i < n; ++i)
            rows.append(QJsonObject{{"id", 1000 + i},
                                    {"userName", QStringLiteral("用户%1").arg(i)},
                                    {"integral", 100 - i},
                                    {"ranking", i + 1}});
        return rows;
    };
    server->on("POST", rest("mobile/blog/fuzzyBlogs"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    server->on("GET", rest("mobile/webUser/findUsersByIntegral"), Reply::json(users(3)));
    server->on("GET", rest("mobile/webUser/hot"), Reply::json(users(2)));
    server->on("GET", rest("mobile/webUser/myRanking"), Reply::json(users(4)));
    server->on(
        "GET", rest("mobile/dept/ranking"),
        Reply::json(QJsonArray{QJsonObject{{"id", 11}, {"departmentName", "青禾科技"}, {"sum", 900}}}));
    auto *screen = push(new TopRangkingManageViewController);
    PointsTabPager *tabs = screen->tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    settle("mobile/blog/fuzzyBlogs", 1);
    EXPECT_EQ(tabs->currentIndex(), 0);

    const auto rowsOf = [&](int index) {
        auto *board = qobject_cast<TopRankingViewController *>(tabs->pages().at(index));
        return board && board->tableViewData ? board->tableViewData->numberOfRows(0) : -1;
    };
    // A tap on a tab shows its board, loaded once.
    click(tabs->tabAt(3));
    settle("mobile/webUser/myRanking", 1);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(3) == 4; }));
    EXPECT_EQ(tabs->currentIndex(), 3);
    click(tabs->tabAt(1));
    settle("mobile/webUser/findUsersByIntegral", 1);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(1) == 3; }));
    click(tabs->tabAt(3));
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/webUser/myRanking")), 1) << "a loaded board is not fetched again";

    // A swipe to the left that comes to rest shows the next board.
    ScrollView *pager = tabs->pager();
    ASSERT_TRUE(
        waitUntil([&] { return !pager->isAnimating() && pager->contentOffset().x() == 3 * pager->width(); }));
    const QPointF middle(pager->width() / 2.0, pager->height() / 2.0);
    pager->beginDrag(middle);
    pager->dragTo(middle - QPointF(pager->width() * 0.7, 0));
    pager->endDrag();
    ASSERT_TRUE(waitUntil([&] { return tabs->currentIndex() == 4; }));
    settle("mobile/dept/ranking", 1);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(4) == 1; }));
}
