// The sample company adds up: the account's points are the sum of its
// history whichever screen reads them, and the sign-in, a tip and a bet
// move both; rankings and bookings come in the order their screens state;
// the account has one name everywhere; a question's list row and detail
// count the same answers and collections; the reminds name who wrote what
// they point to, and the ledger holds the points they announce.
#include "SampleSignedIn.h"

#include "core/model/BlogVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderPoints.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "net/provider/ShareConverter.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleStore;
using kerav::ServerProvider::BlogList;

namespace {

// The helpers read the account through the ServerProvider calls, while raw() goes to an endpoint
// directly where a test wants plain JSON. They report trouble with non-fatal checks and still
// return a usable value, so a test goes on after a failed read and may report several mismatches
// from one cause.
class SampleFiguresTest : public SampleSignedIn
{
protected:
    QString me() const { return Common::getCurrentUserVo()->strUserID; }

    // The result is never null: when the answer carries no record an empty UserVo stands in, so
    // callers can read a field straight from the call.
    std::shared_ptr<UserVo> detail(const QString &id)
    {
        const auto info =
            run([&](ServerResultBlock done) { ServerProvider::getUserDetail(id, std::move(done)); });
        EXPECT_TRUE(info->bSuccess);
        auto user = recordOf<UserVo>(info->data);
        return user ? user : std::make_shared<UserVo>();
    }

    // Every page of a paged call, as the app reads it.
    template <class T>
    QList<std::shared_ptr<T>> everyPage(const std::function<void(qint64, ServerResultBlock)> &call)
    {
        QList<std::shared_ptr<T>> rows;
        // Pages count from 1. The cap of 20 turns a list that never reports its last page into a
        // failure instead of an endless loop, so seeded lists must stay within twenty pages.
        for (qint64 page = 1; page <= 20; ++page) {
            const auto info = run([&](ServerResultBlock done) { call(page, std::move(done)); });
            EXPECT_TRUE(info->bSuccess) << info->strErrorMsg.toStdString();
            const auto records = pageOf<T>(*info);
            rows += records.records;
            // A failed answer ends the loop as well, because its last-page mark says nothing; the
            // rows read so far are returned.
            if (records.lastPage || !info->bSuccess)
                return rows;
        }
        ADD_FAILURE() << "the list never ends";
        return rows;
    }

    BlogList questions()
    {
        return everyPage<BlogVo>([](qint64 page, ServerResultBlock done) {
            ServerProvider::getShareListByType(QStringLiteral("qa"), QString(), page, std::move(done));
        });
    }

    // Every row of the history of one kind (0 gained, 1 spent, 2 rewards).
    QList<std::shared_ptr<IntegrationDetailVo>> history(qint64 type)
    {
        // Rows keep the order in which the pages deliver them. The tests rely on that when they
        // take first() as the latest movement.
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

    // The sum of the rows the account sees: the moderator's tab only for a
    // moderator (badge 1), as 积分明细 shows them.
    double historySum()
    {
        // The badge is read once, before the loop. All three kinds are fetched even for an
        // ordinary account, so that a reward row it must not have is noticed rather than skipped.
        const bool moderator = detail(me())->nBadge == 1;
        double sum = 0;
        for (qint64 type : {0, 1, 2})
            for (const auto &row : history(type)) {
                EXPECT_TRUE(type < 2 || moderator) << "a moderator row the account cannot see";
                // Spent rows carry a negative fNum, so a plain addition gives the balance: a gain
                // of 5 and a stake of -30 add -25. The callers compare the sum exactly, which
                // works for doubles as long as the points are whole numbers.
                sum += row->fNum;
            }
        return sum;
    }

    // The points "我的排名" shows for the account.
    double rankedPoints()
    {
        const auto info =
            run([](ServerResultBlock done) { ServerProvider::getSelfRankUserList(std::move(done)); });
        // The answer can hold other users too, so the account's own row is looked up by id and not
        // taken by position.
        for (const auto &user : listOf<UserVo>(info->data))
            if (user->strUserID == me())
                return user->fIntegrationCount;
        ADD_FAILURE() << "the account is not ranked";
        return -1;
    }

    // The account's points as each screen reads them, which must agree.
    double points()
    {
        // The detail's figure is the one returned; the history and the ranking are only checked
        // against it. All three are asked for again on each call, so calling this after a movement
        // is what proves that the movement reached them all.
        const double total = detail(me())->fIntegrationCount;
        EXPECT_EQ(historySum(), total) << "积分明细 adds up to 我的积分";
        EXPECT_EQ(rankedPoints(), total) << "我的排名 shows 我的积分";
        return total;
    }

    QJsonValue raw(const QString &method, const QString &path, const QJsonValue &body = QJsonValue())
    {
        // The answer arrives asynchronously, so wait() has to come before the error and the JSON
        // are read. A caller that expects an array and gets something else sees an empty one from
        // toArray(), which is why the tests check for emptiness before using first().
        Answers a;
        VNetworkFramework::create(server.baseUrl(QStringLiteral("kvr/") + path))
            ->startRequestToServer(method, body, a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_FALSE(a.error.has_value()) << path.toStdString();
        return a.json;
    }
};

// The steps build on one another and must keep their order: from start the total goes to start + 5
// with the sign-in, start - 5 after a tip of 10 and start - 15 after a stake of 10. With the
// seeded 260 points that is 265, 255 and 245.
TEST_F(SampleFiguresTest, TheSignInOnceADayATipAndABetAllWriteTheOneLedger)
{
    const double start = points();
    // The day must still be unsigned here, or the sign-in below would be the refused second one.
    EXPECT_FALSE(detail(me())->bDaySign);

    auto signIn = run([](ServerResultBlock done) { ServerProvider::signInByDay(written(std::move(done))); });
    ASSERT_TRUE(signIn->bSuccess) << signIn->strErrorMsg.toStdString();
    // data holds the points gained and data2 the new total, so both are compared with what the
    // account showed before.
    EXPECT_EQ(signIn->data.toDouble(), 5);
    EXPECT_EQ(signIn->data2.toDouble(), start + 5) << "the total the sign-in shows is the account's";
    EXPECT_EQ(points(), start + 5);
    const auto gained = history(0);
    // Calling first() on an empty list is undefined, so an empty history has to stop the test
    // here.
    ASSERT_FALSE(gained.isEmpty());
    EXPECT_EQ(gained.first()->strTitle, QStringLiteral("每日签到")) << "the sign-in heads 积分明细";
    EXPECT_EQ(gained.first()->fNum, 5);

    // A second login the same day finds the day signed and gains nothing.
    EXPECT_TRUE(detail(me())->bDaySign);
    signIn = run([](ServerResultBlock done) { ServerProvider::signInByDay(written(std::move(done))); });
    EXPECT_FALSE(signIn->bSuccess);
    EXPECT_EQ(points(), start + 5);

    // A tip leaves the account and reaches the author.
    const QString author = QStringLiteral("1002");
    // The author's total is read beforehand so that the check below concerns the difference of 10
    // and not a seeded figure.
    const double authorBefore = detail(author)->fIntegrationCount;
    const auto tip = run([&](ServerResultBlock done) {
        ServerProvider::integrationOperation(author, QStringLiteral("10"), QStringLiteral("1"), QString(),
                                             written(std::move(done)));
    });
    ASSERT_TRUE(tip->bSuccess) << tip->strErrorMsg.toStdString();
    EXPECT_EQ(points(), start - 5);
    EXPECT_EQ(detail(author)->fIntegrationCount, authorBefore + 10);
    EXPECT_TRUE(history(1).first()->strTitle.startsWith(QStringLiteral("打赏")));

    // More than the account holds is refused and changes nothing.
    const auto tooMuch = run([&](ServerResultBlock done) {
        ServerProvider::integrationOperation(author, QStringLiteral("100000"), QStringLiteral("1"), QString(),
                                             written(std::move(done)));
    });
    EXPECT_FALSE(tooMuch->bSuccess);
    EXPECT_EQ(tooMuch->strErrorMsg, QStringLiteral("积分不足"));

    // A bet's stake is spent from the same ledger.
    const QJsonArray fixtures = raw("GET", QStringLiteral("mobile/3.0/football/fixture/list")).toArray();
    ASSERT_FALSE(fixtures.isEmpty());
    // The endpoint takes an array of picks, so a single bet is sent as an array of one.
    raw("POST", QStringLiteral("mobile/3.0/football/quiz"),
        QJsonArray{QJsonObject{
            {"fixtureId", fixtures.first()[QStringLiteral("id")]}, {"result", 1}, {"integral", 10}}});
    // This is start - 5 less the stake of 10. It also shows that the refused tip took nothing,
    // since the total has not been read since that attempt.
    EXPECT_EQ(points(), start - 15);
}

// A bet on several matches takes each match's stake, in one row of the
// ledger; what is spent today leaves what was gained today as it was.
TEST_F(SampleFiguresTest, ABetOnSeveralMatchesTakesEachStakeAndSpendingLeavesTheDaysGain)
{
    const double start = points();
    // The day may already hold gains in the seeded data, so later checks are relative to this
    // figure instead of assuming zero.
    const double gainedBefore = detail(me())->fIntegralDaily;
    auto signIn = run([](ServerResultBlock done) { ServerProvider::signInByDay(written(std::move(done))); });
    ASSERT_TRUE(signIn->bSuccess) << signIn->strErrorMsg.toStdString();
    EXPECT_EQ(detail(me())->fIntegralDaily, gainedBefore + 5);

    QJsonArray picks;
    for (const QJsonValue &fixture :
         raw("GET", QStringLiteral("mobile/3.0/football/fixture/list")).toArray()) {
        if (!fixture[QStringLiteral("betIntegral")].isUndefined() || picks.size() == 3)
            continue;
        picks.append(
            QJsonObject{{"fixtureId", fixture[QStringLiteral("id")]}, {"result", 1}, {"integral", 10}});
    }
    ASSERT_EQ(picks.size(), 3) << "three open fixtures without a bet";
    raw("POST", QStringLiteral("mobile/3.0/football/quiz"), picks);
    // The sign-in adds 5 and the three stakes of 10 take 30.
    EXPECT_EQ(points(), start + 5 - 30);
    ASSERT_FALSE(history(1).isEmpty());
    // One row of -30 is expected at the head of the spent history, not three rows of -10.
    EXPECT_EQ(history(1).first()->fNum, -30);

    const auto tip = run([&](ServerResultBlock done) {
        ServerProvider::integrationOperation(QStringLiteral("1002"), QStringLiteral("10"),
                                             QStringLiteral("1"), QString(), written(std::move(done)));
    });
    ASSERT_TRUE(tip->bSuccess) << tip->strErrorMsg.toStdString();
    // Both the bet and the tip have been spent by now. A net figure for the day would stand at
    // gainedBefore + 5 - 30 - 10, so the unchanged gain shows that spending is kept out of it.
    EXPECT_EQ(detail(me())->fIntegralDaily, gainedBefore + 5) << "spending is not a loss of the day's gain";
}

// The seeded bets are movements too: each stake spent, each right guess paid,
// in the ledger that the total is the sum of.
TEST_F(SampleFiguresTest, EverySeededBetHasItsStakeAndItsWinInTheLedger)
{
    const double total = points();
    const QList<std::shared_ptr<IntegrationDetailVo>> spent = history(1);
    const QList<std::shared_ptr<IntegrationDetailVo>> gained = history(0);
    // The matching rows are counted, not merely found, so that a movement written twice fails just
    // as a missing one does. A row matches when its amount is equal and its title contains the
    // names of the match.
    const auto has = [](const QList<std::shared_ptr<IntegrationDetailVo>> &rows, double points,
                        const QString &match) {
        return std::count_if(rows.begin(), rows.end(), [&](const auto &row) {
            return row->fNum == points && row->strTitle.contains(match);
        });
    };
    int bets = 0;
    for (const QJsonValue &value :
         raw("POST", QStringLiteral("mobile/football/myQuiz"), QJsonObject{})[QStringLiteral("content")]
             .toArray()) {
        const QJsonObject bet = value.toObject();
        // The text has to be put together exactly as the ledger titles write it, spaces around
        // "vs" included, or no row would match.
        const QString match = bet[QStringLiteral("team1")].toString() + QStringLiteral(" vs ") +
                              bet[QStringLiteral("team2")].toString();
        SCOPED_TRACE(match.toStdString());
        ++bets;
        // The bet states its stake as a positive number while the ledger books it as spent, hence
        // the sign: a stake of 10 is looked for as -10.
        EXPECT_EQ(has(spent, -bet[QStringLiteral("betIntegral")].toDouble(), match), 1);
        const double won = bet[QStringLiteral("integral")].toDouble();
        // A bet that paid nothing, or has no integral field, reads as 0 and must have no gained
        // row of 0 points for its match; a paid one must have exactly one row.
        EXPECT_EQ(has(gained, won, match), won > 0 ? 1 : 0);
    }
    // The fixed count keeps the loop from passing on an empty answer. It and the total below
    // describe the seeded data, so a change to the seeded bets or movements has to be carried over
    // here.
    EXPECT_EQ(bets, 4);
    EXPECT_EQ(total, 260);
}

// Each list is checked by comparing neighbouring rows, and equal values may stand in either order.
// The size checks matter because a list of one row or none would pass without proving anything.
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
    // The new booking is the last one made but has to come out first, so a list left in the order
    // of booking would fail. This holds only while the account has no seeded booking for an
    // earlier day or an earlier hour of today.
    raw("POST", QStringLiteral("mobile/meetingRoom/book"),
        QJsonObject{
            {"id", "102"}, {"bookDate", today}, {"timeIdList", QJsonArray{2000}}, {"title", "今晚对接"}});
    const QJsonArray mine = raw("GET", QStringLiteral("mobile/meetingRoom/mybooklist")).toArray();
    ASSERT_GT(mine.size(), 1);
    EXPECT_EQ(mine.first()[QStringLiteral("title")].toString(), QStringLiteral("今晚对接"));
    for (qsizetype i = 1; i < mine.size(); ++i) {
        // Day and hour are joined into one text that sorts like the time itself. The hour is
        // padded to four digits because text compares digit by digit: 900 becomes "0900" and sorts
        // before "2000", whereas "900" would sort after it.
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
    // The literal pins the seeded name once; the checks below compare with the account's record.
    // An empty name must not get past this point, since every page would contain it.
    ASSERT_EQ(user->strRealName, QStringLiteral("林小禾"));
    // The name card and its editor.
    for (const char *page : {"wxcard/show.htm", "wxcard/cardEdit.htm"}) {
        QNetworkAccessManager manager;
        // The reply is declared after its manager so that it is destroyed first. The manager is
        // the parent of its replies and would otherwise delete this one before the unique_ptr did
        // so again.
        std::unique_ptr<QNetworkReply> reply(
            manager.get(QNetworkRequest(QUrl(server.baseUrl(QString::fromLatin1(page))))));
        // The body is complete only when the reply has finished; reading earlier could miss the
        // name.
        WAIT_FOR(reply->isFinished());
        const QString text = QString::fromUtf8(reply->readAll());
        EXPECT_TRUE(text.contains(user->strRealName)) << page;
    }
    // The sign-up forms the account filled in.
    int forms = 0;
    const QJsonObject own =
        raw("POST", QStringLiteral("mobile/3.0/activity/list"), QJsonObject{{"selfFlag", "1"}}).toObject();
    for (const QJsonValue &activity : own[QStringLiteral("content")].toArray()) {
        for (const QJsonValue &project : activity[QStringLiteral("projects")].toArray()) {
            // A project without a sign-up form gives an empty object here, whether the field is
            // missing or null, and is skipped.
            const QJsonObject form = project[QStringLiteral("signUpVo")].toObject();
            if (form.isEmpty())
                continue;
            ++forms;
            EXPECT_EQ(form[QStringLiteral("realName")].toString(), user->strRealName);
            EXPECT_EQ(form[QStringLiteral("orgInfo")].toString(), user->strCompanyName);
        }
    }
    // Without at least one form the loop above would have compared nothing.
    EXPECT_GT(forms, 0);
}

TEST_F(SampleFiguresTest, AQuestionCountsItsAnswersAndCollectionsAlikeInTheListAndTheDetail)
{
    // Whose 收藏 holds each post.
    QHash<QString, int> collectors;
    QSet<QString> mine;
    // The users come straight from the store, because the collections of all of them are needed,
    // not just the account's. Counting the posts in those collections gives a figure that does not
    // depend on the count the question itself reports.
    for (const QJsonObject &user : server.store().records(QStringLiteral("users"))) {
        const QString id = SampleStore::idText(user.value(QStringLiteral("id")));
        const auto held = everyPage<BlogVo>([&](qint64 page, ServerResultBlock done) {
            ServerProvider::getCollectionBlog(page, id, std::move(done));
        });
        for (const auto &post : held) {
            ++collectors[post->streamId];
            // The account's own collection is kept apart: the count covers all users, but the
            // collected mark is about the signed-in one.
            if (id == me())
                mine.insert(post->streamId);
        }
    }
    const BlogList listed = questions();
    ASSERT_FALSE(listed.isEmpty());
    bool answered = false;
    for (const auto &question : listed) {
        SCOPED_TRACE(question->strTitle.toStdString());
        const auto answers = everyPage<BlogVo>([&](qint64 page, ServerResultBlock done) {
            ServerProvider::getAnswerList(question->streamId, page, std::move(done));
        });
        // This remembers whether some question had answers, since comparing zero with zero
        // throughout would prove little.
        answered = answered || !answers.isEmpty();
        const auto info = run([&](ServerResultBlock done) {
            ServerProvider::getShareDetailBlog(question->streamId, QStringLiteral("qa"), std::move(done));
        });
        // Within the loop this name hides the fixture's detail() helper.
        const auto detail = recordOf<BlogVo>(info->data);
        ASSERT_TRUE(detail);
        EXPECT_EQ(question->nCommentCount, answers.size()) << "the list row's answers";
        EXPECT_EQ(detail->nCommentCount, answers.size()) << "条回答 of the detail";
        // value() gives 0 for a question that nobody holds, so an uncollected question must report
        // 0.
        EXPECT_EQ(question->nCollectCount, collectors.value(question->streamId));
        EXPECT_EQ(question->bCollection, mine.contains(question->streamId));
        EXPECT_EQ(detail->bCollection, question->bCollection);
    }
    EXPECT_TRUE(answered) << "a question with answers";

    // Taking one out of the 收藏 changes its state and its count together.
    const auto collected =
        std::find_if(listed.begin(), listed.end(), [](const auto &q) { return q->bCollection; });
    ASSERT_NE(collected, listed.end());
    const QString id = (*collected)->streamId;
    const auto done = run([&](ServerResultBlock result) {
        ServerProvider::cancelCollection(id, QStringLiteral("qa"), written(std::move(result)));
    });
    ASSERT_TRUE(done->bSuccess);
    // The list is fetched anew because the objects in listed are copies from before the removal.
    // If three users held the question, its count must now be 2.
    for (const auto &question : questions())
        if (question->streamId == id) {
            EXPECT_FALSE(question->bCollection);
            EXPECT_EQ(question->nCollectCount, (*collected)->nCollectCount - 1);
        }
}

TEST_F(SampleFiguresTest, NothingIsDatedBeforeWhatItAnswers)
{
    // Which record a record answers: its collection, the key naming the
    // other, and the other's collection.
    struct Link
    {
        const char *collection;
        const char *key;
        const char *answered;
    };
    // Comments appear once for each key by which they can name what they answer. A kind of record
    // that answers another in some new way needs its own row here to be checked.
    const Link links[] = {
        {"answers", "questionId", "shares"},  {"comments", "blogId", "shares"},
        {"comments", "activityId", "shares"}, {"comments", "answerId", "answers"},
        {"comments", "parentId", "comments"}, {"messages", "titleId", "messages"},
    };
    SampleStore &store = server.store();
    int checked = 0;
    for (const Link &link : links) {
        for (const QJsonObject &record : store.records(QLatin1String(link.collection))) {
            const QString other = SampleStore::idText(record.value(QLatin1String(link.key)));
            const QJsonObject *answered = store.find(QLatin1String(link.answered), other);
            // A record that lacks this key, or names something outside that collection, is passed
            // over. This lets all comments be tried with all four of their keys.
            if (!answered)
                continue;
            ++checked;
            // The dates are compared as text, which matches the order in time only while they are
            // written with fixed widths and the largest unit first. Equal times are accepted. The
            // conversion to std::string makes a failure readable in the test output.
            EXPECT_GE(record.value(QStringLiteral("createDate")).toString().toStdString(),
                      answered->value(QStringLiteral("createDate")).toString().toStdString())
                << link.collection << " "
                << SampleStore::idText(record.value(QStringLiteral("id"))).toStdString() << " answers "
                << link.answered << " " << other.toStdString();
        }
    }
    // Because unmatched records are skipped silently, a renamed key could empty the loop
    // unnoticed; this lower bound catches that.
    EXPECT_GT(checked, 10);
}

TEST_F(SampleFiguresTest, ARemindComesFromWhoWroteWhatItPointsToAndTheLedgerHoldsWhatItAnnounces)
{
    SampleStore &store = server.store();
    // Only the first sixteen characters count, which for a text such as yyyy-MM-dd HH:mm:ss means
    // down to the minute. A remind and its ledger row may therefore differ in their seconds and
    // still agree.
    const auto day = [](const QJsonValue &date) { return date.toString().left(16).toStdString(); };
    // What a remind points to, by its kind, and how the record names the
    // remind's people: its author is the sender, it lists the sender among
    // who praised it, or it is the receiver's own.
    enum class Names { Sender, Praiser, Receiver };
    // The two keys belong to different records: idKey is read from the remind and gives the id to
    // look up in the collection, while whoKey is read from the record found there and names the
    // person or people to compare.
    struct Target
    {
        int subclass;
        const char *collection;
        const char *idKey;
        const char *whoKey;
        Names names;
    };
    // For kind 39 the record is a user and its own id must be the sender's. For kind 40 it is the
    // receiver's own suggestion, so the sender plays no part in the check.
    const Target targets[] = {
        {30, "comments", "titleId", "userId", Names::Sender},
        {31, "comments", "titleId", "praisedBy", Names::Praiser},
        {32, "shares", "refId", "praisedBy", Names::Praiser},
        {33, "answers", "titleId", "userId", Names::Sender},
        {39, "users", "refId", "id", Names::Sender},
        {40, "suggestions", "refId", "createBy", Names::Receiver},
    };
    // The ledger is read once, all three kinds together, because nothing in this test moves
    // points.
    const auto ledger = [&] {
        QList<std::shared_ptr<IntegrationDetailVo>> rows;
        for (qint64 type : {0, 1, 2})
            rows += history(type);
        return rows;
    }();
    // Amount and time must always match; an empty title or sender means that this part is not
    // compared. Tips pass the sender without a title, credited points the title without a sender.
    const auto ledgerHas = [&](double points, const QString &title, const QString &from,
                               const std::string &when) {
        return std::any_of(ledger.begin(), ledger.end(), [&](const auto &row) {
            return row->fNum == points && (title.isEmpty() || row->strTitle.contains(title)) &&
                   (from.isEmpty() || row->strFromID == from) &&
                   row->strDateTime.left(16).toStdString() == when;
        });
    };
    // The first group is the title and the second the amount: "积分已到账：每日签到 5 分" gives 每日签到 and 5,
    // and a ledger row of 5 points whose title contains that text must exist.
    static const QRegularExpression credited(QStringLiteral("积分已到账：(.+) (\\d+) 分"));
    static const QRegularExpression tipped(QStringLiteral("打赏了你 (\\d+) 积分"));
    int checked = 0;
    for (const QJsonObject &remind : store.records(QStringLiteral("notifications"))) {
        // The ledger above is the signed-in account's, so reminds to other users could not be
        // checked against it.
        if (SampleStore::idText(remind.value(QStringLiteral("receiverId"))) != me())
            continue;
        const QString id = SampleStore::idText(remind.value(QStringLiteral("id")));
        SCOPED_TRACE("remind " + id.toStdString());
        const QString sender = SampleStore::idText(remind.value(QStringLiteral("sendId")));
        const QString description = remind.value(QStringLiteral("description")).toString();
        const int type = remind.value(QStringLiteral("type")).toInt();
        if (type == 14) {
            // A tip on the account's post: the sender's points, in the ledger at
            // the remind's time.
            const auto match = tipped.match(description);
            ASSERT_TRUE(match.hasMatch()) << description.toStdString();
            const QJsonObject *share = store.find(QStringLiteral("shares"),
                                                  SampleStore::idText(remind.value(QStringLiteral("refId"))));
            // A missing share is recorded and the loop goes on, so one broken remind does not hide
            // the others. A tip whose text does not match the pattern ends the test instead.
            if (!share) {
                ADD_FAILURE() << "it points to no share";
                continue;
            }
            EXPECT_EQ(SampleStore::idText(share->value(QStringLiteral("createBy"))), me());
            EXPECT_GE(day(remind.value(QStringLiteral("createDate"))),
                      day(share->value(QStringLiteral("createDate"))));
            EXPECT_TRUE(ledgerHas(match.captured(1).toDouble(), QString(), sender,
                                  day(remind.value(QStringLiteral("createDate")))));
            ++checked;
            continue;
        }
        // Only a remind of type 11 whose text announces points is settled here. Any other of that
        // type falls through to the lookup by subclass below.
        if (const auto match = credited.match(description); type == 11 && match.hasMatch()) {
            EXPECT_TRUE(ledgerHas(match.captured(2).toDouble(), match.captured(1), QString(),
                                  day(remind.value(QStringLiteral("createDate")))));
            ++checked;
            continue;
        }
        const int subclass = remind.value(QStringLiteral("subclass")).toInt();
        const auto target = std::find_if(std::begin(targets), std::end(targets),
                                         [&](const Target &t) { return t.subclass == subclass; });
        if (type == 11 && target == std::end(targets))
            continue; // an announcement, about no record
        // A remind of any other type must have a row in targets, so a new kind in the seeded data
        // stops the test until its row is added.
        ASSERT_NE(target, std::end(targets)) << "a remind of kind " << subclass;
        const QJsonObject *record =
            store.find(QLatin1String(target->collection),
                       SampleStore::idText(remind.value(QLatin1String(target->idKey))));
        if (!record) {
            ADD_FAILURE() << "it points to no record of " << target->collection;
            continue;
        }
        // Depending on the kind this is a single id or a list of those who praised the record,
        // which is why the two branches compare it differently.
        const QJsonValue who = record->value(QLatin1String(target->whoKey));
        if (target->names == Names::Praiser)
            EXPECT_TRUE(SampleStore::contains(who, sender)) << "praised by " << sender.toStdString();
        else
            EXPECT_EQ(SampleStore::idText(who), target->names == Names::Sender ? sender : me());
        EXPECT_GE(day(remind.value(QStringLiteral("createDate"))),
                  day(record->value(QStringLiteral("createDate"))));
        ++checked;
    }
    // This counts the reminds that were followed to a record or a ledger row; plain announcements
    // and reminds to other users do not add to it.
    EXPECT_GE(checked, 8);
}

} // namespace
