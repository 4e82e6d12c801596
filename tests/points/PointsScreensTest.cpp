// The points and football screens on a navigation container against the
// fake server: the level screen's progress area, the history's tabs, and the
// road from a pick to the success page and back.
#include "support/TabRootScreenTest.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "points/PointsModule.h"
#include "points/PointsTabPager.h"
#include "points/football/FootballCells.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitModel.h"
#include "points/football/LotteryCommitViewController.h"
#include "points/football/LotterySuccessViewController.h"
#include "points/history/IntegrationDetailManageViewController.h"
#include "points/level/IntegrationViewController.h"
#include "points/level/MyIntegrationViewController.h"
#include "points/level/PointsLevelCells.h"
#include "points/ranking/TopRangkingManageViewController.h"
#include "points/ranking/TopRankingModel.h"
#include "points/ranking/TopRankingViewController.h"
#include "support/Wait.h"
#include "ui/UiNotices.h"

#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Shows real screens and drives them by clicks and signals, with the fake server answering.
// Signed-in state lives in me, which a test changes before it builds a screen.
class PointsScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        // The base goes first, as the later steps build on what it prepares. The user is put into
        // the session before any screen is made, and the id 1001 is part of the path the points
        // total is read from.
        TabRootScreenTest::SetUp();
        PointsModule::registerScreens();
        me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        Common::setCurrentUserVo(me);
    }

    // Sends a real mouse click to the middle of the button, so a disabled button ignores it just
    // as it would for a user.
    static void click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Gives null when there is no navigation container or when another kind of screen is on top,
    // so it can be used in a wait until the wanted screen appears.
    template <class Screen> Screen *top() const
    {
        return qobject_cast<Screen *>(navigation ? navigation->topViewController() : nullptr);
    }

    // Shared with the session: a change made here is seen by the screens, and a total they read
    // from the server shows up here.
    std::shared_ptr<UserVo> me;
};

} // namespace

TEST_F(PointsScreensTest, TheLevelScreenShowsTheWayToTheNextLevel)
{
    me->fIntegrationCount = 499;
    auto *level = show(new MyIntegrationViewController);
    EXPECT_EQ(level->findChild<Label *>("lblLastLevel")->text(), "滑板车");
    EXPECT_EQ(level->findChild<Label *>("lblNextLevel")->text(), "自行车");
    // The bar counts in thousandths: 499 of the 500 points to the next level give 0.998, so 998.
    EXPECT_EQ(level->findChild<QProgressBar *>("progressIntegral")->value(), 998);
    EXPECT_TRUE(level->findChild<Label *>("lblCurrentIntegral")->isVisibleTo(level));
    EXPECT_EQ(level->numberOfRows(nullptr, 0), 10);

    // The user already has the highest level, so everything that describes the way to the next one
    // is hidden. A new screen is built after the total is changed, so the check does not depend on
    // the old one updating itself.
    me->fIntegrationCount = 1234567;
    level = show(new MyIntegrationViewController);
    EXPECT_EQ(level->findChild<Label *>("lblLastLevel")->text(), "火箭");
    EXPECT_FALSE(level->findChild<ImageView *>("imgViewNextLevel")->isVisibleTo(level));
    EXPECT_FALSE(level->findChild<Label *>("lblNextLevel")->isVisibleTo(level));
    EXPECT_FALSE(level->findChild<QProgressBar *>("progressIntegral")->isVisibleTo(level));
    EXPECT_FALSE(level->findChild<Label *>("lblCurrentIntegral")->isVisibleTo(level));
}

// 我的积分 and 积分详情 show the total the server counts, read as they open
// and again after a movement (a bet, the sign-in, a tip), not the one the
// account held when it signed in.
TEST_F(PointsScreensTest, EveryPointsScreenShowsTheTotalReadAfterAMovement)
{
    // The reply nests the user, with the total as integral, inside userInfo.
    const auto detail = [](double points) {
        return Reply::json(QJsonObject{{"userInfo", QJsonObject{{"id", 1001}, {"integral", points}}}});
    };
    const QString path = rest("mobile/webUser/userDetail/1001");
    // The account starts with 260, and the server says 265 and then 255. Three different numbers
    // show whether a screen has the session's total, the first reading or the second.
    server->on("GET", path, QList<Reply>{detail(265), detail(255)});
    me->fIntegrationCount = 260;
    auto *points = show(new IntegrationViewController);
    // Finds the row by its title and gives its value, or an empty text while the row does not
    // exist. The cells are searched again on every call, so no pointer to a cell is kept while the
    // table changes.
    const auto shown = [points] {
        for (IntegrationViewCell *cell : points->findChildren<IntegrationViewCell *>())
            if (cell->lblTitle->text() == QStringLiteral("当前积分"))
                return cell->lblValue->text();
        return QString();
    };
    WAIT_FOR(shown() == QStringLiteral("265 积分"));
    // The total read is also written back to the signed-in user, so that other screens start from
    // it.
    EXPECT_EQ(me->fIntegrationCount, 265);

    // The open screen listens for this notice and asks the server again without being reopened.
    NotificationCenter::defaultCenter().postNotification(UiNotices::kPointsMoved);
    WAIT_FOR(shown() == QStringLiteral("255 积分"));
    EXPECT_EQ(server->countOf(path), 2);

    auto *level = show(new MyIntegrationViewController);
    // Opening the level screen asks a third time. The label is read after that answer, so the old
    // total cannot be mistaken for the new one.
    WAIT_FOR(server->countOf(path) == 3 && answered(path) == 3);
    EXPECT_TRUE(level->findChild<Label *>("lblCurrentIntegral")->text().contains(QStringLiteral("255")));
}

TEST_F(PointsScreensTest, OnlyAModeratorHasTheModeratorTab)
{
    server->on("POST", rest("mobile/3.0/user/integral/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    // Only the first tab loads, once per screen. Each screen's request is
    // waited for before the next screen replaces it and cancels what it
    // has not sent yet.
    for (qint64 badge : {0, 1}) {
        // The badge is set before the screen is built, because the number of pages is checked
        // right after it is shown.
        me->nBadge = badge;
        auto *history = show(new IntegrationDetailManageViewController);
        EXPECT_EQ(history->pages().size(), badge == 1 ? 3 : 2);
        // The badge doubles as a counter here: the first screen, with badge 0, makes 1 request,
        // and the second, with badge 1, brings the sum to 2.
        WAIT_FOR(server->countOf(rest("mobile/3.0/user/integral/list")) == badge + 1);
    }
    // Both answers are in: nothing else was asked.
    WAIT_FOR(answered(rest("mobile/3.0/user/integral/list")) == 2);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/integral/list")), 2);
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
    WAIT_FOR(list->model()->hasLoadedFixtures());
    EXPECT_FALSE(list->findChild<Button *>("btnConfirm")->isEnabled());
    // Pick 2 is the draw, whose odds in the first fixture are 3.2. One pick is enough to enable
    // the confirm button.
    list->model()->tapGuess(list->model()->fixtures().first(), 2);
    EXPECT_TRUE(list->findChild<Button *>("btnConfirm")->isEnabled());
    EXPECT_TRUE(list->findChild<Label *>("lblSelectedNum")->text().contains("1"));
    click(list->findChild<Button *>("btnConfirm"));
    WAIT_FOR(top<LotteryCommitViewController>() != nullptr);

    auto *confirmation = top<LotteryCommitViewController>();
    // The single stake of 10 is chosen without a tap, so the reward is 10 x 3.2 = 32.
    EXPECT_EQ(confirmation->findChild<Label *>("lblReward")->text(), "猜中将获得：32积分");
    click(confirmation->findChild<Button *>("btnCommit"));
    // Disabled while the bet travels: a second tap sends nothing.
    EXPECT_FALSE(confirmation->findChild<Button *>("btnCommit")->isEnabled());
    click(confirmation->findChild<Button *>("btnCommit"));
    WAIT_FOR(top<LotterySuccessViewController>() != nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/football/quiz")), 1);

    top<LotterySuccessViewController>()->backForePage();
    // The way back leads past the confirmation to the very same list object, not to a new one.
    WAIT_FOR(top<FootballLotteryViewController>() == list);
    // Coming back loads the fixtures again, which makes the second request. The picks must be gone
    // as well, or the same bet could be sent once more.
    WAIT_FOR(answered(rest("mobile/3.0/football/fixture/list")) == 2);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/football/fixture/list")), 2);
    EXPECT_EQ(list->model()->selection()->nLeagueNum, 0);
    EXPECT_EQ(list->model()->countText(), "已选择0场");
    EXPECT_FALSE(list->findChild<Button *>("btnClear")->isEnabled());
    EXPECT_FALSE(list->findChild<Button *>("btnConfirm")->isEnabled());
}

// A second confirmation of a fixture whose bet is out takes no stake of its
// own, and once the bet lands shows the stake it went out with.
TEST_F(PointsScreensTest, ASecondConfirmationShowsTheBetThatWentOut)
{
    const QString quiz = rest("mobile/3.0/football/quiz");
    // The answer is held back until it is released below, which keeps the bet under way while the
    // second confirmation opens.
    server->on("POST", quiz, Reply(Reply::json(QJsonObject{})).untilReleased());
    me->fIntegrationCount = 1000;
    // Each call makes new fixture and selection objects with the same id "6". The second screen
    // can therefore not recognise the bet by a shared pointer. nLeagueNum is set by hand to match
    // the one entry in the list.
    const auto confirmation = [] {
        auto fixture = std::make_shared<LeagueVo>();
        fixture->strID = "6";
        fixture->strDate = "2016年06月12日";
        fixture->fEqualOdds = 3.2;
        fixture->nCommitGuess = 2;
        auto bet = std::make_shared<LeagueSelectVo>();
        bet->aryLeague = {fixture};
        bet->nLeagueNum = 1;
        return new LotteryCommitViewController(bet, {50, 100});
    };
    auto *first = push(confirmation());
    // No stake was tapped, so the bet goes out with the first one, 50.
    click(first->findChild<Button *>("btnCommit"));
    WAIT_FOR(server->countOf(quiz) == 1);
    // The first screen is left while its bet is still unanswered. The bet has to outlive it, as
    // the second screen must know both that it is out and how it ended.
    first->backForePage();
    drainEvents();

    auto *second = push(confirmation());
    // True when no stake button can be pressed. It is asked twice, while the bet is out and after
    // it has landed.
    const auto stakesOff = [second] {
        for (Button *stake : second->stakeButtons())
            if (stake->isEnabled())
                return false;
        return true;
    };
    ASSERT_FALSE(second->findChild<Button *>("btnCommit")->isEnabled()) << "the bet that is out is not seen";
    EXPECT_TRUE(stakesOff()) << "no stake chosen while the bet is out";
    // This button stands for 100. If the tap were taken, the total would change from 50 to 100.
    click(second->stakeButtons().at(1));
    EXPECT_EQ(second->model()->totalText(), "合计：50积分");

    ASSERT_TRUE(server->releaseWhenWaiting());
    // Told of the end once the answer is handled, or never.
    WAIT_FOR(answered(quiz) == 1);
    drainEvents();
    // The second screen never sent anything itself, yet it takes over the outcome: the button
    // reads as done and the stakes stay locked.
    EXPECT_EQ(second->findChild<Button *>("btnCommit")->title(), "已投注");
    EXPECT_TRUE(stakesOff());
    EXPECT_EQ(second->model()->bettingText(), "投注：50积分");
    EXPECT_EQ(second->model()->totalText(), "合计：50积分");
    // The reward follows the stake that went out: 50 x 3.2 = 160. With 100 it would be 320.
    EXPECT_EQ(second->findChild<Label *>("lblReward")->text(), "猜中将获得：160积分");
    EXPECT_TRUE(second->stakeButtons().at(0)->isSelected());
    EXPECT_FALSE(second->stakeButtons().at(1)->isSelected());
    EXPECT_EQ(server->countOf(quiz), 1);
}

TEST_F(PointsScreensTest, TheRankingsLoadEachBoardWhenItsTabIsTappedOrSwipedTo)
{
    // The boards get different numbers of rows, 3, 2, 4 and 1, so a row count tells which board
    // was loaded.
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
    WAIT_FOR(answered(rest("mobile/blog/fuzzyBlogs")) == 1);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Gives -1 for a page that is not a ranking board, which no expected count can match by
    // chance.
    const auto rowsOf = [&](int index) {
        auto *board = qobject_cast<TopRankingViewController *>(tabs->pages().at(index));
        return board ? board->findChild<TableView *>("tableViewData")->numberOfRows(0) : -1;
    };
    // A tap on a tab shows its board, loaded once.
    click(tabs->tabAt(3));
    WAIT_FOR(rowsOf(3) == 4);
    EXPECT_EQ(tabs->currentIndex(), 3);
    click(tabs->tabAt(1));
    WAIT_FOR(rowsOf(1) == 3);
    click(tabs->tabAt(3));
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/webUser/myRanking")), 1) << "a loaded board is not fetched again";

    // A swipe to the left that comes to rest shows the next board.
    ScrollView *pager = tabs->pager();
    // The drag must start from a pager at rest on page 3. Started while the last tap still
    // scrolls, it would set out from some offset in between.
    WAIT_FOR(!pager->isAnimating() && pager->contentOffset().x() == 3 * pager->width());
    const QPointF middle(pager->width() / 2.0, pager->height() / 2.0);
    pager->beginDrag(middle);
    // Dragging to the left by 0.7 of the width passes the halfway point towards page 4, so the
    // pager settles there.
    pager->dragTo(middle - QPointF(pager->width() * 0.7, 0));
    pager->endDrag();
    WAIT_FOR(tabs->currentIndex() == 4);
    WAIT_FOR(rowsOf(4) == 1);
    // The swipe must load the new board just as a tap does, and no more than once.
    EXPECT_EQ(server->countOf(rest("mobile/dept/ranking")), 1);
}

// One bar of tabs: titles of three and of four characters stand the same
// distance apart, whichever is selected, its stripe under its title.
TEST_F(PointsScreensTest, TabTitlesStandEquallyApart)
{
    PointsTabPager tabs(TopRankingModel::segmentTitles(), 45);
    tabs.resize(320, 400);
    // Both ends are tried, as the selected tab may be drawn in another font and so change the
    // widths of its title and the gap beside it.
    for (int selected : {0, 4}) {
        tabs.selectIndex(selected, false);
        QList<QPair<double, double>> texts;
        for (int i = 0; i < tabs.count(); ++i) {
            Button *tab = tabs.tabAt(i);
            const double width = QFontMetrics(tab->font()).horizontalAdvance(tab->title());
            // The title stands centred in its button, so half of the spare width lies to its left.
            // The gaps are measured between texts, as equal button widths alone would leave titles
            // of different length unevenly apart.
            const double left = tab->x() + (tab->width() - width) / 2;
            texts.append({left, left + width});
        }
        // The starting values lie outside what a gap can be expected to reach, so the first gap
        // replaces them both.
        double least = 1e9;
        double most = 0;
        for (int i = 1; i < texts.size(); ++i) {
            const double gap = texts.at(i).first - texts.at(i - 1).second;
            least = std::min(least, gap);
            most = std::max(most, gap);
        }
        EXPECT_GT(least, 8);
        EXPECT_LE(most - least, 2.0) << "gaps between the titles from " << least << " to " << most;
        const QWidget *stripe = nullptr;
        // The stripe has no name to look for, so it is found by its height of 3 among the widgets
        // beside the tabs.
        for (const QWidget *part : tabs.tabAt(0)->parentWidget()->findChildren<QWidget *>())
            if (part->height() == 3)
                stripe = part;
        ASSERT_NE(stripe, nullptr);
        // The stripe begins where the selected title's text begins, not at the edge of its button.
        EXPECT_NEAR(stripe->x(), texts.at(selected).first, 1.0);
    }
}

TEST_F(PointsScreensTest, FixtureAndStakeRowsReadHomeBeforeAwayAndThePullGoesWithTheFirstFixtures)
{
    // The two fixtures fall on different days, so each gets a section and a header of its own. All
    // the odds differ, which shows up any mix-up of win, draw and loss.
    const QJsonArray fixtures{
        QJsonObject{{"id", 1},
                    {"date", "2016-06-12 20:00"},
                    {"team1", "巴西"},
                    {"team2", "德国"},
                    {"win", 1.5},
                    {"draw", 3.25},
                    {"lose", 4.75},
                    {"result", 0}},
        QJsonObject{{"id", 2},
                    {"date", "2016-06-13 21:30"},
                    {"team1", "法国"},
                    {"team2", "意大利"},
                    {"win", 2.5},
                    {"draw", 3},
                    {"lose", 3.5},
                    {"result", 0}},
    };
    const QString path = rest("mobile/3.0/football/fixture/list");
    // The first answer has no fixtures and the second has two, so the test sees the pull both
    // before and after it is taken away.
    server->on("GET", path, QList<Reply>{Reply::json(QJsonArray{}), Reply::json(fixtures)});
    server->on("GET", rest("mobile/3.0/football/score/conf/list"),
               Reply::json(QJsonArray{QJsonObject{{"integral", 10}}, QJsonObject{{"integral", 20}}}));

    auto *list = show(new FootballLotteryViewController);
    TableView *table = list->findChild<TableView *>("tableViewLottery");
    WAIT_FOR(answered(path) == 1);
    EXPECT_TRUE(table->isRefreshEnabled()) << "no fixtures yet: the pull stays";
    // The signal is emitted directly in place of a pull by hand.
    emit table->refreshRequested();
    WAIT_FOR(list->model()->hasLoadedFixtures());
    // Lets the screen finish its reaction to the loaded model before the pull is checked.
    drainEvents();
    EXPECT_FALSE(table->isRefreshEnabled()) << "the first fixtures take the pull away";

    const struct
    {
        const char *header, *home, *away, *time, *win, *draw, *lose;
    } rows[] = {{"2016年06月12日，共1场比赛", "巴西", "德国", "20:00", "胜 1.50", "平 3.25", "负 4.75"},
                {"2016年06月13日，共1场比赛", "法国", "意大利", "21:30", "胜 2.50", "平 3.00", "负 3.50"}};
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        // The test asks for this header itself and so has to delete it, which the pointer does at
        // the end of every round.
        std::unique_ptr<QWidget> header(list->viewForHeader(table, s));
        auto *title = header ? header->findChild<QLabel *>() : nullptr;
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), rows[s].header);
        auto *cell = qobject_cast<FootballLotteryCell *>(table->cellForRow(IndexPath{s, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblTeam1->text(), rows[s].home);
        EXPECT_EQ(cell->lblTeam2->text(), rows[s].away);
        EXPECT_EQ(cell->lblMatchTime->text(), rows[s].time);
        EXPECT_EQ(cell->btnWin->title(), rows[s].win);
        EXPECT_EQ(cell->btnEqual->title(), rows[s].draw);
        EXPECT_EQ(cell->btnFail->title(), rows[s].lose);
    }

    // The bet confirmation reads the picks and every stake, whatever the
    // balance known here reads: points earned since may cover them.
    me->fIntegrationCount = 5;
    // Pick 1 is the home win at 1.50 and pick 3 the loss at 3.50. The confirmation must show these
    // two and not the odds of the other outcomes.
    list->model()->tapGuess(list->model()->fixtures().at(0), 1);
    list->model()->tapGuess(list->model()->fixtures().at(1), 3);
    click(list->findChild<Button *>("btnConfirm"));
    WAIT_FOR(top<LotteryCommitViewController>() != nullptr);
    drainEvents();
    auto *confirmation = top<LotteryCommitViewController>();
    auto *chosen = confirmation->findChild<TableView *>("tableViewLottery");
    QStringList picks;
    for (int s = 0; s < confirmation->numberOfSections(chosen); ++s) {
        for (int r = 0; r < confirmation->numberOfRows(chosen, s); ++r) {
            auto *cell = qobject_cast<LotteryCommitCell *>(chosen->cellForRow(IndexPath{s, r}));
            ASSERT_TRUE(cell);
            picks << cell->lblHomeCourt->text() + " " + cell->lblAway->text() + " " + cell->lblResult->text();
        }
    }
    EXPECT_EQ(picks, QStringList({"巴西(主) 德国(客) 胜(1.50)", "法国(主) 意大利(客) 负(3.50)"}));
    // The stake row lies right under the fixtures, with no empty band between.
    auto *stakeRow = confirmation->findChild<QWidget *>("middleView");
    ASSERT_TRUE(stakeRow);
    // Two fixtures need less than half of the screen. A table stretched to fill the rest would
    // pass no check below, since its height has to equal its content.
    EXPECT_LT(chosen->contentHeight(), confirmation->height() / 2.0);
    EXPECT_NEAR(chosen->height(), chosen->contentHeight(), 1);
    // QRect::bottom() is the last row of pixels inside the rectangle, so one more is the first
    // free row below the table.
    EXPECT_EQ(stakeRow->y(), chosen->geometry().bottom() + 1);
    // Each day's header spans the table, its day whole.
    int days = 0;
    for (QLabel *day : chosen->findChildren<QLabel *>()) {
        // Day headers are recognised by the year in their text. Hidden labels are skipped so that
        // one kept for reuse is not counted.
        if (!day->isVisible() || !day->text().startsWith("2016"))
            continue;
        ++days;
        EXPECT_EQ(day->width(), chosen->width() - 24) << day->text().toStdString();
    }
    // Without this count the loop would also pass if it had found no header at all.
    EXPECT_EQ(days, 2);
    QStringList stakes;
    for (Button *stake : confirmation->stakeButtons())
        stakes << stake->title();
    EXPECT_EQ(stakes, QStringList({"10积分", "20积分"}));

    // The server judges the balance: its refusal shows and the choice stays.
    const QString quiz = rest("mobile/3.0/football/quiz");
    // A 201 with a message is a refusal, although the status lies in the success range. The
    // message is what the alert shows.
    server->on("POST", quiz, Reply::json(QJsonObject{{"msg", "积分不足"}}, 201));
    // The second stake is chosen here, not the one preset, so a screen that fell back to its first
    // choice after the refusal would be noticed.
    click(confirmation->stakeButtons().at(1));
    auto *commit = confirmation->findChild<Button *>("btnCommit");
    ASSERT_TRUE(commit->isEnabled());
    click(commit);
    WAIT_FOR(openAlert() != nullptr);
    EXPECT_EQ(takeAlerts(), QStringList{"积分不足"});
    EXPECT_EQ(server->countOf(quiz), 1);
    EXPECT_EQ(top<LotteryCommitViewController>(), confirmation);
    // With a stake of 20 the lowest single win is 20 x 1.5 = 30, and both picks together bring 30
    // + 20 x 3.5 = 100. Had the stake gone back to 10, it would read 15~50.
    EXPECT_EQ(confirmation->findChild<Label *>("lblReward")->text(), "猜中将获得：30~100积分")
        << "the stake chosen stays";
}
