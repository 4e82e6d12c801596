// The contacts sync from the fake server into the store.
#include "support/NetTest.h"

#include "core/db/SQLiteDBOperator.h"
#include "people/GroupAndUserDao.h"
#include "platform/NotificationCenter.h"
#include "users/BusinessCommonSync.h"
#include "users/UsersNotices.h"

#include <QJsonArray>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Builds one page of users with ids from the prefix and a running number. The odd name, if given,
// goes to the second user, so it needs a count of at least 2. lastPage is true, so the sync asks
// for no further page.
QJsonObject usersReply(int count, const QString &prefix = "u", const QString &oddName = QString())
{
    QJsonArray content;
    for (int i = 0; i < count; ++i) {
        content.append(
            QJsonObject{{"id", prefix + QString::number(i)},
                        {"userName", i == 1 && !oddName.isEmpty() ? oddName : "用户" + QString::number(i)},
                        {"loginName", "login" + QString::number(i)},
                        {"integral", 10.5 + i}});
    }
    return QJsonObject{{"content", content}, {"lastPage", true}};
}

// Each group gets exactly one member, whose id is a JSON number rather than a string, so the
// parser has to cope with both forms.
QJsonObject groupsReply(int count, const QString &prefix = "g")
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", prefix + QString::number(i)},
                                {"teamName", "组" + QString::number(i)},
                                {"userList", QJsonArray{QJsonObject{{"id", 1234}}}}});
    return QJsonObject{{"list", list}};
}

// Sorted, so that comparisons don't depend on the order in which the store returns rows. The order
// is that of text, which puts "u10" before "u2".
QStringList userIDs()
{
    QStringList out;
    for (const auto &u : GroupAndUserDao().getDBUserList(true))
        out << u->strUserID;
    out.sort();
    return out;
}

QStringList groupIDs()
{
    QStringList out;
    for (const auto &g : GroupAndUserDao().getGroupListByType(0))
        out << g->strGroupID;
    out.sort();
    return out;
}

} // namespace

// Logs in against the fake server and counts the success notices over the whole test, so the
// expected number grows with each successful sync instead of starting again at 0.
class ContactsSyncTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        // The running flag is static; left set by an earlier test, it would make the first sync
        // here be dropped, and the wait for its answer would run out.
        BusinessCommon::setRunningUpdateState(false);
        NotificationCenter::defaultCenter().addObserver(UsersNotices::kSyncServerDataSuccess, &observer,
                                                        [this](const Notification &) { ++announced; });
    }

    void reply(const QJsonObject &groups, const QJsonObject &users)
    {
        // A sync needs both answers: the groups by GET and the users by POST. Setting them again
        // replaces the replies of the round before.
        server->on("GET", rest("mobile/team/getAllTeamForMobile"), Reply::json(groups));
        server->on("POST", rest("mobile/webUser/getAttentionListByPage"), Reply::json(users));
    }

    // Runs one sync to its end; answers its outcome.
    bool sync()
    {
        int answers = 0;
        bool synced = false;
        BusinessCommon::updateServerGroupAndUserData([&](bool ok) {
            ++answers;
            synced = ok;
        });
        EXPECT_TRUE(waitUntil([&] { return answers > 0; }));
        // Runs whatever is still queued after the first answer, so that a second call of the
        // callback would show in the count.
        drainEvents();
        EXPECT_EQ(answers, 1);
        // The flag must be down once the callback has run, or the next sync would be dropped.
        EXPECT_FALSE(BusinessCommon::getRunningUpdateState());
        return synced;
    }

    QObject observer;
    int announced = 0;
};

TEST_F(ContactsSyncTest, ASyncReplacesBothTablesAndIsAnnouncedOnce)
{
    reply(groupsReply(2), usersReply(3));
    ASSERT_TRUE(sync());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(groupIDs(), (QStringList{"g0", "g1"}));
    EXPECT_EQ(userIDs(), (QStringList{"u0", "u1", "u2"}));
    const auto groups = GroupAndUserDao().getGroupListByType(0);
    EXPECT_EQ(groups[0]->nGroupType, GroupTypeMember);
    EXPECT_EQ(groups[0]->aryMemberVo->size(), 1);

    // New prefixes and smaller counts show a replacement rather than a merge: any leftover "g" or
    // "u" row would show up in the lists.
    reply(groupsReply(1, "h"), usersReply(2, "v"));
    ASSERT_TRUE(sync());
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(groupIDs(), (QStringList{"h0"}));
    EXPECT_EQ(userIDs(), (QStringList{"v0", "v1"}));

    // An empty list is an answer too: the table ends up empty.
    reply(QJsonObject{}, QJsonObject{{"content", QJsonArray{}}});
    // The groups reply here has no list entry at all, and that counts as an empty list, not as a
    // failure.
    ASSERT_TRUE(sync());
    EXPECT_EQ(announced, 3);
    EXPECT_TRUE(groupIDs().isEmpty());
    EXPECT_TRUE(userIDs().isEmpty());
}

TEST_F(ContactsSyncTest, ASyncAskedForWhileOneRunsIsDropped)
{
    reply(groupsReply(1), usersReply(1));
    int dropped = 0;
    int answers = 0;
    BusinessCommon::updateServerGroupAndUserData([&](bool) { ++answers; });
    // The flag goes up within the call itself, before any reply, and this is what makes the second
    // call below be turned away.
    EXPECT_TRUE(BusinessCommon::getRunningUpdateState());
    BusinessCommon::updateServerGroupAndUserData([&](bool) { ++dropped; });
    WAIT_FOR(answers > 0);
    drainEvents();
    EXPECT_EQ(answers, 1);
    // A dropped call never runs its callback, so a caller must not wait for an answer without
    // checking the flag first.
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(server->countOf(rest("mobile/team/getAllTeamForMobile")), 1);
    EXPECT_EQ(server->countOf(rest("mobile/webUser/getAttentionListByPage")), 1);
}

TEST_F(ContactsSyncTest, AFailedServerCallKeepsTheRowsAndClaimsNoSuccess)
{
    reply(groupsReply(2), usersReply(3));
    ASSERT_TRUE(sync());
    ASSERT_EQ(announced, 1);

    struct Case
    {
        const char *name;
        bool groupsFail;
        bool usersFail;
    } cases[] = {{"groups", true, false}, {"users", false, true}, {"both", true, true}};
    // One failed call is enough to fail the whole sync. The replies that succeed repeat the rows
    // already stored, so the expected lists are the same whether or not that half was written.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("GET", rest("mobile/team/getAllTeamForMobile"),
                   c.groupsFail ? Reply::text("down", 500) : Reply::json(groupsReply(2)));
        server->on("POST", rest("mobile/webUser/getAttentionListByPage"),
                   c.usersFail ? Reply::text("down", 500) : Reply::json(usersReply(3)));
        EXPECT_FALSE(sync());
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(groupIDs(), (QStringList{"g0", "g1"}));
        EXPECT_EQ(userIDs(), (QStringList{"u0", "u1", "u2"}));
    }
}

TEST_F(ContactsSyncTest, AFailedInsertKeepsTheOldRows)
{
    reply(groupsReply(2), usersReply(3));
    ASSERT_TRUE(sync());
    // The trigger makes the insert of one particular user fail inside the database. ABORT undoes
    // only the failing statement, so getting the old rows back takes a rollback of the whole
    // refresh.
    ASSERT_TRUE(SQLiteDBOperator::getDBInstance()->executeSql(
        "CREATE TRIGGER boom BEFORE INSERT ON T_USER WHEN NEW.USER_NAME = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'boom'); END"));

    // The bad name belongs to v1, the second of five, so the failure comes in the middle of the
    // new rows and not before the first.
    reply(groupsReply(1, "h"), usersReply(5, "v", "boom"));
    EXPECT_FALSE(sync());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(userIDs(), (QStringList{"u0", "u1", "u2"}));
    EXPECT_EQ(groupIDs(), (QStringList{"h0"})) << "the groups' own refresh went through";
}

// Both refreshes are large and differ in size, so each count read tells which state was seen: 3000
// is the old one, 4000 the new one, and 0 or anything between would be a half-done refresh.
TEST_F(ContactsSyncTest, AReaderDuringARefreshSeesTheOldOrTheNewRowsNeverAnEmptyTable)
{
    reply(groupsReply(10), usersReply(3000));
    ASSERT_TRUE(sync());
    ASSERT_EQ(userIDs().size(), 3000);

    std::atomic_bool stop{false};
    std::atomic_int reads{0};
    std::mutex lock;
    std::set<qsizetype> seen;
    std::thread reader([&] {
        // The reader uses its own dao on its own thread, and so competes with the refresh as a
        // screen's background load would.
        GroupAndUserDao dao;
        while (!stop) {
            const qsizetype n = dao.getDBUserList(true).size();
            ++reads;
            std::lock_guard<std::mutex> guard(lock);
            seen.insert(n);
        }
    });
    reply(groupsReply(10, "h"), usersReply(4000, "v"));
    const bool synced = sync();
    // A few reads of the new rows, too.
    const int before = reads;
    // Asks for at least four more reads, because the one under way when the sync ended may still
    // have seen the old rows.
    const bool readAfter = waitUntil([&] { return reads > before + 3; });
    stop = true;
    // Joined before the checks: the set is then read without the lock, and a thread still joinable
    // at the end of the scope would terminate the program.
    reader.join();
    EXPECT_TRUE(synced);
    EXPECT_TRUE(readAfter) << "no reads after the sync";
    EXPECT_GT(reads, 3);
    for (qsizetype n : seen)
        EXPECT_TRUE(n == 3000 || n == 4000) << "a reader saw " << n << " rows";
    EXPECT_EQ(seen.count(4000), 1u);
}

TEST_F(ContactsSyncTest, ALogoutLetsTheNextSyncRunAndTheOldOneLeavesItsFlag)
{
    // The first sync's groups arrive late; the logout comes before.
    server->on("GET", rest("mobile/team/getAllTeamForMobile"),
               QList<Reply>{Reply::json(groupsReply(1)), Reply::json(groupsReply(1)).untilReleased()});
    // The two group replies are handed out in turn: the first sync gets its own at once, while the
    // second sync's is held until the test releases it. That gives a stretch of time in which the
    // first is over and the second is not.
    server->on("POST", rest("mobile/webUser/getAttentionListByPage"), Reply::json(usersReply(1)));
    int first = 0;
    int second = 0;
    BusinessCommon::updateServerGroupAndUserData([&](bool) { ++first; });
    // Stands in for the logout, which clears the flag while the first sync is still under way and
    // so lets the next call start.
    BusinessCommon::setRunningUpdateState(false);
    BusinessCommon::updateServerGroupAndUserData([&](bool) { ++second; });
    EXPECT_TRUE(BusinessCommon::getRunningUpdateState());
    WAIT_FOR(first > 0);
    // The old sync is over; the new one still runs.
    EXPECT_EQ(second, 0);
    // The first sync ends after the second took the flag, so it must leave the flag up. If it
    // cleared it, a third sync could start beside the running one.
    EXPECT_TRUE(BusinessCommon::getRunningUpdateState());
    // Succeeds only once the second sync's request is waiting at the server, so the release can't
    // come too early.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(second > 0);
    drainEvents();
    EXPECT_FALSE(BusinessCommon::getRunningUpdateState());
}
