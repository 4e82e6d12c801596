// The points and football screens on a navigation container against the
// fake server: the level screen's progress area, the history's tabs, and the
// road from a pick to the success page and back.
#include "support/TabRootScreenTest.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "points/PointsModule.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/football/LotteryCommitViewController.h"
#include "points/football/LotterySuccessViewController.h"
#include "points/history/IntegrationDetailManageViewController.h"
#include "points/level/MyIntegrationViewController.h"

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
    me->fIntegrationCount = 100;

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
