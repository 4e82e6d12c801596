// The sample company adds up: the account's points are the sum of its
// history whichever screen reads them, and the sign-in, a tip and a bet
// move both; rankings and bookings come in the order their screens state;
// the account has one name everywhere.
#include "SampleSignedIn.h"

#include "core/model/BlogVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderPoints.h"
#include "net/provider/ServerProviderUser.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

class SampleFiguresTest : public SampleSignedIn
{
protected:
    QString me() const { return Common::getCurrentUserVo()->strUserID; }

    std::shared_ptr<UserVo> detail(const QString &id)
    {
        const auto info =
            run([&](ServerResultBlock done) { ServerProvider::getUserDetail(id, std::move(done)); });
        EXPECT_TRUE(info->bSuccess);
        auto user = recordOf<UserVo>(info->data);
        return user ? user : std::make_shared<UserVo>();
    }

    // Every row of the history of one kind (0 gained, 1 spent, 2 rewards).
    QList<std::shared_ptr<IntegrationDetailVo>> history(qint64 type)
    {
        QList<std::shared_ptr<IntegrationDetailVo>> rows;
        for (qint64 page = 1; page <= 20; ++page) {
            const auto info = run([&](ServerResultBlock done) {
                ServerProvider::getIntegrationList(page, type, std::move(done));
            });
            EXPECT_TRUE(info->bSuccess);
            const auto records = pageOf<IntegrationDetailVo>(*info);
            rows += records.records;
            if (records.lastPage)
                return rows;
        }
        ADD_FAILURE() << "the history never ends";
        return rows;
    }

    double historySum()
    {
        double sum = 0;
        for (qint64 type : {0, 1, 2})
            for (const auto &row : history(type))
                sum += row->fNum;
        return sum;
    }

    // The points "我的排名" shows for the account.
    double rankedPoints()
    {
        const auto info =
            run([](ServerResultBlock done) { ServerProvider::getSelfRankUserList(std::move(done)); });
        for (const auto &user : listOf<UserVo>(info->data))
            if (user->strUserID == me())
                return user->fIntegrationCount;
        ADD_FAILURE() << "the account is not ranked";
        return -1;
    }

    // The account's points as each screen reads them, which must agree.
    double points()
    {
        const double total = detail(me())->fIntegrationCount;
        EXPECT_EQ(historySum(), total) << "积分明细 adds up to 我的积分";
        EXPECT_EQ(rankedPoints(), total) << "我的排名 shows 我的积分";
        return total;
    }

    QJsonValue raw(const QString &method, const QString &path, const QJsonValue &body = QJsonValue())
    {
        Answers a;
        VNetworkFramework::create(server.baseUrl(QStringLiteral("kvr/") + path))
            ->startRequestToServer(method, body, a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_FALSE(a.error.has_value()) << path.toStdString();
        return a.json;
    }
};

TEST_F(SampleFiguresTest, TheSignInOnceADayATipAndABetAllWriteTheOneLedger)
{
    const double start = points();
    EXPECT_FALSE(detail(me())->bDaySign);

    auto signIn = run([](ServerResultBlock done) { ServerProvider::signInByDay(std::move(done)); });
    ASSERT_TRUE(signIn->bSuccess) << signIn->strErrorMsg.toStdString();
    EXPECT_EQ(signIn->data.toDouble(), 5);
    EXPECT_EQ(signIn->data2.toDouble(), start + 5) << "the total the sign-in shows is the account's";
    EXPECT_EQ(points(), start + 5);
    const auto gained = history(0);
    ASSERT_FALSE(gained.isEmpty());
    EXPECT_EQ(gained.first()->strTitle, QStringLiteral("每日签到")) << "the sign-in heads 积分明细";
    EXPECT_EQ(gained.first()->fNum, 5);

    // A second login the same day finds the day signed and gains nothing.
    EXPECT_TRUE(detail(me())->bDaySign);
    signIn = run([](ServerResultBlock done) { ServerProvider::signInByDay(std::move(done)); });
    EXPECT_FALSE(signIn->bSuccess);
    EXPECT_EQ(points(), start + 5);

    // A tip leaves the account and reaches the author.
    const QString author = QStringLiteral("1002");
    const double authorBefore = detail(author)->fIntegrationCount;
    const auto tip = run([&](ServerResultBlock done) {
        ServerProvider::integrationOperation(author, QStringLiteral("10"), QStringLiteral("1"), QString(),
                                             std::move(done));
    });
    ASSERT_TRUE(tip->bSuccess) << tip->strErrorMsg.toStdString();
    EXPECT_EQ(points(), start - 5);
    EXPECT_EQ(detail(author)->fIntegrationCount, authorBefore + 10);
    EXPECT_TRUE(history(1).first()->strTitle.startsWith(QStringLiteral("打赏")));

    // More than the account holds is refused and changes nothing.
    const auto tooMuch = run([&](ServerResultBlock done) {
        ServerProvider::integrationOperation(author, QStringLiteral("100000"), QStringLiteral("1"), QString(),
                                             std::move(done));
    });
    EXPECT_FALSE(tooMuch->bSuccess);
    EXPECT_EQ(tooMuch->strErrorMsg, QStringLiteral("积分不足"));

    // A bet's stake is spent from the same ledger.
    const QJsonArray fixtures = raw("GET", QStringLiteral("mobile/3.0/football/fixture/list")).toArray();
    ASSERT_FALSE(fixtures.isEmpty());
    raw("POST", QStringLiteral("mobile/3.0/football/quiz"),
        QJsonArray{QJsonObject{
            {"fixtureId", fixtures.first()[QStringLiteral("id")]}, {"result", 1}, {"integral", 10}}});
    EXPECT_EQ(points(), start - 15);
}

TEST_F(SampleFiguresTest, RankingsAndBookingsComeInTheOrderTheirScreensSay)
{
    // 热贴榜: the most praised first.
    const auto hot = run([](ServerResultBlock done) { ServerProvider::getHotShareList(std::move(done)); });
    const auto shares = listOf<BlogVo>(hot->data);
    ASSERT_GT(shares.size(), 3);
    for (qsizetype i = 1; i < shares.size(); ++i)
        EXPECT_GE(shares.at(i - 1)->nPraiseCount, shares.at(i)->nPraiseCount) << "row " << i;

    // 积分榜: the most points first.
    const auto ranking =
        run([](ServerResultBlock done) { ServerProvider::getIntegrationSort(std::move(done)); });
    const auto users = listOf<UserVo>(ranking->data);
    ASSERT_GT(users.size(), 3);
    for (qsizetype i = 1; i < users.size(); ++i)
        EXPECT_GE(users.at(i - 1)->fIntegrationCount, users.at(i)->fIntegrationCount) << "row " << i;

    // 我的会议预订: by day and hour, so a booking made today for today comes
    // before the later ones.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    raw("POST", QStringLiteral("mobile/meetingRoom/book"),
        QJsonObject{
            {"id", "102"}, {"bookDate", today}, {"timeIdList", QJsonArray{2000}}, {"title", "今晚对接"}});
    const QJsonArray mine = raw("GET", QStringLiteral("mobile/meetingRoom/mybooklist")).toArray();
    ASSERT_GT(mine.size(), 1);
    EXPECT_EQ(mine.first()[QStringLiteral("title")].toString(), QStringLiteral("今晚对接"));
    for (qsizetype i = 1; i < mine.size(); ++i) {
        const auto key = [&](qsizetype row) {
            return mine.at(row)[QStringLiteral("bookDate")].toString() +
                   QStringLiteral("%1").arg(mine.at(row)[QStringLiteral("minTimeId")].toInt(), 4, 10,
                                            QLatin1Char('0'));
        };
        EXPECT_LE(key(i - 1), key(i)) << "row " << i;
    }
}

TEST_F(SampleFiguresTest, TheAccountHasOneNameEverywhere)
{
    const auto user = detail(me());
    ASSERT_EQ(user->strRealName, QStringLiteral("林小禾"));
    // The name card and its editor.
    for (const char *page : {"wxcard/show.htm", "wxcard/cardEdit.htm"}) {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(
            manager.get(QNetworkRequest(QUrl(server.baseUrl(QString::fromLatin1(page))))));
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        const QString text = QString::fromUtf8(reply->readAll());
        EXPECT_TRUE(text.contains(user->strRealName)) << page;
    }
    // The sign-up forms the account filled in.
    int forms = 0;
    const QJsonObject own =
        raw("POST", QStringLiteral("mobile/3.0/activity/list"), QJsonObject{{"selfFlag", "1"}}).toObject();
    for (const QJsonValue &activity : own[QStringLiteral("content")].toArray()) {
        for (const QJsonValue &project : activity[QStringLiteral("projects")].toArray()) {
            const QJsonObject form = project[QStringLiteral("signUpVo")].toObject();
            if (form.isEmpty())
                continue;
            ++forms;
            EXPECT_EQ(form[QStringLiteral("realName")].toString(), user->strRealName);
            EXPECT_EQ(form[QStringLiteral("orgInfo")].toString(), user->strCompanyName);
        }
    }
    EXPECT_GT(forms, 0);
}

} // namespace
