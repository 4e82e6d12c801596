// The local contacts store on a real database file.
#include "people/GroupAndUserDao.h"

#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/db/SQLiteDBOperator.h"
#include "net/ServerURL.h"
#include "people/ContactsTableWriter.h"
#include "people/PeopleNotices.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// strQP is the strJP with a Q added, so a mix-up of the two columns shows when a user is read
// back. A status of 1 marks a user as locked, which the listing test relies on.
std::shared_ptr<UserVo> storedUser(const QString &id, const QString &name, const QString &jp,
                                   qint32 status = 0)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = id;
    vo->strUserName = name;
    vo->strJP = jp;
    vo->strQP = jp + "Q";
    vo->nRecordStatus = status;
    return vo;
}

// nAllowJoin is set to -1 for every group, a value the read-back test expects to return with its
// sign.
std::shared_ptr<GroupVo> group(const QString &id, const QString &name, qint32 type, qint32 member,
                               qint32 allowSee)
{
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = id;
    vo->strGroupName = name;
    vo->nGroupType = type;
    vo->nIsGroupMember = member;
    vo->nAllowSee = allowSee;
    vo->nAllowJoin = -1;
    return vo;
}

// Both overloads keep the order they are given, so comparing with a list of ids also checks the
// sorting.
QStringList ids(const QList<std::shared_ptr<UserVo>> &users)
{
    QStringList out;
    for (const auto &u : users)
        out << u->strUserID;
    return out;
}

QStringList ids(const QList<std::shared_ptr<GroupVo>> &groups)
{
    QStringList out;
    for (const auto &g : groups)
        out << g->strGroupID;
    return out;
}

} // namespace

// Puts quotes and whole SQL statements into the ids and the text columns. Were a value pasted into
// the statement, the quote in O'Neil would end the string early and the insert would fail. The
// counts expect a store that is empty when the test begins.
TEST(GroupAndUserDaoTest, HostileTextIsStoredAndReadBackUnchanged)
{
    const QStringList texts{"O'Neil", "'; DROP TABLE T_USER;--", "a''b", "张'三\"); DELETE FROM T_GROUP;--"};
    GroupAndUserDao dao;
    for (int i = 0; i < texts.size(); ++i) {
        auto u = storedUser(texts[i] + QString::number(i), texts[i], texts[i]);
        u->strLoginAccount = u->strEmail = u->strPosition = u->strCompanyID = u->strCompanyName =
            u->strPhoneNumber = u->strBirthday = u->strPartImageURL = texts[i];
        ASSERT_TRUE(dao.insertAndUpdateUserData(*u));
        auto g = group(texts[i] + QString::number(i), texts[i], 1, 1, 1);
        g->strCreatorID = g->strCreatorName = g->strArticleNum = g->strMemberNum = g->strJP = g->strQP =
            texts[i];
        ASSERT_TRUE(dao.insertAndUpdateGroupData(*g));
    }
    // New DAO objects do the reading, so the rows come from the database and not from anything the
    // writing object may hold. Type 5 is none of the known selectors and returns all groups.
    const auto users = GroupAndUserDao().getDBUserList(true);
    const auto groups = GroupAndUserDao().getGroupListByType(5);
    ASSERT_EQ(users.size(), texts.size());
    ASSERT_EQ(groups.size(), texts.size());
    for (const auto &u : users) {
        const QString text = u->strUserName;
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // The id was stored with the loop index behind the text, so only its beginning can be
        // compared.
        EXPECT_TRUE(u->strUserID.startsWith(text));
        for (const QString &field : {u->strLoginAccount, u->strEmail, u->strPosition, u->strCompanyID,
                                     u->strCompanyName, u->strPhoneNumber, u->strBirthday, u->strJP})
            EXPECT_EQ(field, text);
        // The store keeps the partial image path, and reading turns it into a whole URL in
        // strHeadImageURL.
        EXPECT_EQ(u->strHeadImageURL, ServerURL::getWholeURL(text));
    }
    for (const auto &g : groups) {
        const QString text = g->strGroupName;
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // strArticleNum was set above but is left out here, because it does not come back from the
        // store.
        for (const QString &field : {g->strCreatorID, g->strCreatorName, g->strMemberNum, g->strJP, g->strQP})
            EXPECT_EQ(field, text);
    }
}

// Gives each column a value of its own, so that two swapped columns cannot go unnoticed.
TEST(GroupAndUserDaoTest, AUserReadBackCarriesTheStoredFields)
{
    auto u = storedUser("42", "张三", "ZS");
    u->strLoginAccount = "zhang";
    u->strPartImageURL = "/img/a.png";
    u->strEmail = "z@example.com";
    u->gender = 1;
    u->nBadge = 3;
    u->fIntegrationCount = 1234567.89;
    u->strPosition = "工程师";
    u->strCompanyID = "77";
    u->strCompanyName = "总部";
    u->strPhoneNumber = "13800138000";
    u->bViewPhone = true;
    u->strBirthday = "1990-01-02";
    u->strSignature = "not stored";
    GroupAndUserDao dao;
    ASSERT_TRUE(dao.insertAndUpdateUserData(*u));
    const auto users = dao.getDBUserList(true);
    ASSERT_EQ(users.size(), 1);
    const UserVo &back = *users[0];
    EXPECT_EQ(back.strUserID, "42");
    EXPECT_EQ(back.strLoginAccount, "zhang");
    EXPECT_EQ(back.strUserName, "张三");
    // The slash at the front of /img/a.png is dropped when the path is joined to the server URL.
    // The partial path itself is not filled in again, as the next line shows.
    EXPECT_EQ(back.strHeadImageURL, ServerURL::getServerURL() + "img/a.png");
    EXPECT_TRUE(back.strPartImageURL.isEmpty());
    EXPECT_EQ(back.strEmail, "z@example.com");
    EXPECT_EQ(back.gender, 1);
    EXPECT_EQ(back.nBadge, 3);
    // Bound as a double: nothing is cut to six digits.
    EXPECT_EQ(back.fIntegrationCount, 1234567.89);
    EXPECT_EQ(back.strPosition, "工程师");
    EXPECT_EQ(back.strCompanyID, "77");
    EXPECT_EQ(back.strCompanyName, "总部");
    EXPECT_EQ(back.strPhoneNumber, "13800138000");
    EXPECT_TRUE(back.bViewPhone);
    EXPECT_EQ(back.strBirthday, "1990-01-02");
    EXPECT_EQ(back.strJP, "ZS");
    EXPECT_EQ(back.strQP, "ZSQ");
    // The signature has no place in the table: it was set before the insert and comes back null.
    EXPECT_TRUE(back.strSignature.isNull());
}

// The result is sorted by letter and not by id or order of insertion: 2 is A, 5 is B, 1 is C and
// 1234 is M. User 3 has status 1 and is missing in every listing, even when the flag asks for the
// current user too.
TEST(GroupAndUserDaoTest, ListingLeavesOutLockedUsersAndTheCurrentUser)
{
    GroupAndUserDao dao;
    for (const auto &u :
         {storedUser("1", "c", "C"), storedUser("2", "a", "A"), storedUser("3", "locked", "B", 1),
          storedUser("1234", "me", "M"), storedUser("5", "b", "B")})
        ASSERT_TRUE(dao.insertAndUpdateUserData(*u));
    auto me = std::make_shared<UserVo>();
    me->strUserID = "1234";
    Common::setCurrentUserVo(me);
    EXPECT_EQ(ids(dao.getDBUserList(false)), (QStringList{"2", "5", "1"}));
    EXPECT_EQ(ids(dao.getDBUserList(true)), (QStringList{"2", "5", "1", "1234"}));
    // With nobody logged in there is no one to leave out, so false now gives the same list as
    // true. It also clears the global session user for later tests.
    Common::setCurrentUserVo(nullptr);
    EXPECT_EQ(ids(dao.getDBUserList(false)), (QStringList{"2", "5", "1", "1234"}));
}

TEST(GroupAndUserDaoTest, FollowAndUnfollowPatchTheTableWithoutDuplicates)
{
    int posted = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(PeopleNotices::kUpdateLocalUserList, &observer,
                                                    [&](const Notification &) { ++posted; });
    GroupAndUserDao dao;
    auto li = storedUser("7", "李四", "LS");
    dao.updateUserAfterAttentionAction(li, true);
    // The same id is followed again under a new name. The row must be overwritten, which the
    // single 7 and the changed name below confirm.
    li->strUserName = "李四四";
    dao.updateUserAfterAttentionAction(li, true);
    dao.updateUserAfterAttentionAction(storedUser("8", "王五", "WW"), true);
    auto users = dao.getDBUserList(true);
    EXPECT_EQ(ids(users), (QStringList{"7", "8"}));
    EXPECT_EQ(users[0]->strUserName, "李四四");

    dao.updateUserAfterAttentionAction(li, false);
    // Nobody with the id 99 is stored. The call must leave the table as it is, yet it still posts
    // its notification.
    dao.updateUserAfterAttentionAction(storedUser("99", "", ""), false);
    EXPECT_EQ(ids(dao.getDBUserList(true)), (QStringList{"8"}));
    // One notification for each of the five calls: three follows and two unfollows, the one
    // without effect included.
    EXPECT_EQ(posted, 5);
}

TEST(GroupAndUserDaoTest, EveryIdHasARowOfItsOwnAndCanBeUnfollowed)
{
    // Ids as a reply carries them: a byte order mark, nothing, lone
    // surrogates (one at the end), and the plain id beside it.
    const QJsonArray fromReply =
        Common::getObjectFromJSONData("[\"\xEF\xBB\xBF\",\"\",\"a\\ud800\",\"\\udc00b\",\"c\\ud83d\",\"c\"]")
            .toArray();
    ASSERT_EQ(fromReply.size(), 6);
    // The byte order mark has to survive parsing as an id one character long. If it were dropped,
    // the id would equal the empty one next to it and five distinct ids would remain.
    ASSERT_EQ(fromReply.at(0).toString(), QString(QChar(0xFEFF)));
    QList<std::shared_ptr<UserVo>> users;
    for (const QJsonValue &id : fromReply)
        users << storedUser(id.toString(), "名", "M");

    GroupAndUserDao dao;
    // The rows can be written in two ways, all at once by ContactsTableWriter or one by one by the
    // DAO, and both must store an id in the form the unfollow looks for. The first round ends with
    // an empty table, so the second starts from nothing.
    for (const bool wholesale : {true, false}) {
        SCOPED_TRACE(wholesale ? "refreshed" : "followed one by one");
        if (wholesale) {
            ASSERT_TRUE(
                ContactsTableWriter::replaceUsers(SQLiteDBOperator::getDBInstance()->filePath(), users));
        } else {
            for (const auto &u : users)
                dao.updateUserAfterAttentionAction(u, true);
        }
        // If a lone surrogate got lost on the way into the database, "c" with a half pair behind
        // it and the plain "c" would share a row, and fewer than six would come back.
        EXPECT_EQ(dao.getDBUserList(true).size(), users.size());
        for (const auto &u : users)
            dao.updateUserAfterAttentionAction(u, false);
        // An id stored in one form and searched for in another would leave its row behind here.
        EXPECT_TRUE(dao.getDBUserList(true).isEmpty());
    }
}

// Five groups tell the selectors apart. 0 gives all of them, 1 the groups of type 1, 2 those of
// types 1 and 2, and 4 those of type 3. 3 goes by rights instead: m2 and j1 are in as memberships
// and o1 through its nAllowSee of 1, while m1 and o2 have neither.
TEST(GroupAndUserDaoTest, GroupSelectors)
{
    GroupAndUserDao dao;
    // id, name, type, member, may write
    for (const auto &g : {group("m2", "b", 1, 1, 0), group("m1", "a", 1, 0, -1), group("j1", "c", 2, 1, 0),
                          group("o1", "d", 3, 0, 1), group("o2", "e", 3, 0, -1)})
        ASSERT_TRUE(dao.insertAndUpdateGroupData(*g));
    struct Case
    {
        int type;
        QStringList ids;
    } cases[] = {
        {0, {"m1", "m2", "j1", "o1", "o2"}},
        {1, {"m1", "m2"}},
        {2, {"m1", "m2", "j1"}},
        {3, {"m2", "j1", "o1"}},
        {4, {"o1", "o2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ids(dao.getGroupListByType(c.type)), c.ids);
    }
    // Numbers outside 0 to 4 select every group, and the test expects no particular order for
    // them, so the ids are sorted before they are compared.
    for (int other : {5, -1}) {
        QStringList all = ids(dao.getGroupListByType(other));
        all.sort();
        EXPECT_EQ(all, (QStringList{"j1", "m1", "m2", "o1", "o2"}));
    }
}

TEST(GroupAndUserDaoTest, AGroupReadBackRebuildsItsMembers)
{
    const QJsonArray members{
        QJsonObject{{"id", 1234},
                    {"aliasName", "张三"},
                    {"imageUrl", "/img/a.png"},
                    {"orgId", 77},
                    {"title", "组长"},
                    {"viewPhone", 1},
                    {"phoneNumber", 13800138000.0},
                    {"extra", "x"}},
        QJsonObject{{"id", "55"}, {"aliasName", QJsonValue()}, {"viewPhone", 2}, {"orgId", QJsonValue()}},
    };
    auto g = group("901", "研发组", 1, 1, 1);
    // The members are stored as one JSON text and parsed into aryMemberVo again on reading. The
    // two entries differ on purpose: the ids are a number and a string, and the second has nulls
    // and missing keys.
    g->strMemListJSON = QString::fromUtf8(QJsonDocument(members).toJson());
    g->strMemberNum = "2";
    g->strArticleNum = "12";
    g->strCreatorID = "1234";
    g->strCreatorName = "张三";
    g->strGroupDesc = "not stored";
    g->bIsExpanded = true;
    GroupAndUserDao dao;
    ASSERT_TRUE(dao.insertAndUpdateGroupData(*g));
    const auto groups = dao.getGroupListByType(0);
    ASSERT_EQ(groups.size(), 1);
    const GroupVo &back = *groups[0];
    EXPECT_EQ(back.strMemberNum, "2");
    // Like the description, the article count was set but is not read back. The expanded flag
    // belongs to the screen and returns as false.
    EXPECT_TRUE(back.strArticleNum.isNull());
    EXPECT_TRUE(back.strGroupDesc.isNull());
    EXPECT_EQ(back.nAllowJoin, -1);
    EXPECT_EQ(back.strCreatorName, "张三");
    EXPECT_FALSE(back.bIsExpanded);
    ASSERT_TRUE(back.aryMemberVo.has_value());
    ASSERT_EQ(back.aryMemberVo->size(), 2);
    const UserVo &first = *back.aryMemberVo->at(0);
    EXPECT_EQ(first.strUserID, "1234");
    EXPECT_EQ(first.strUserName, "张三");
    EXPECT_EQ(first.strHeadImageURL, ServerURL::getServerURL() + "img/a.png");
    // The JSON has no spelling of the name. Both forms are made from 张三 while parsing: the full
    // ZHANGSAN and the initials ZS.
    EXPECT_EQ(first.strQP, "ZHANGSAN");
    EXPECT_EQ(first.strJP, "ZS");
    EXPECT_EQ(first.strCompanyID, "77");
    EXPECT_EQ(first.strPosition, "组长");
    EXPECT_TRUE(first.bViewPhone);
    // The number is a double in the JSON and must come back as plain digits, without exponent or
    // decimal point.
    EXPECT_EQ(first.strPhoneNumber, "13800138000");
    const UserVo &second = *back.aryMemberVo->at(1);
    EXPECT_EQ(second.strUserID, "55");
    EXPECT_EQ(second.strUserName, "");
    EXPECT_EQ(second.strCompanyID, "");
    // Only a viewPhone of 1 allows the phone number to be seen; the 2 given here counts as no.
    EXPECT_FALSE(second.bViewPhone);
    EXPECT_EQ(second.strPhoneNumber, "");
    EXPECT_EQ(second.strHeadImageURL, "");

    // A null or empty text, an empty array, an object in place of an array and plain garbage all
    // give an empty list, so a caller can loop over the result without a check.
    for (const QString &text :
         {QString(), QString(""), QString("[]"), QString("{\"id\":1}"), QString("not json")})
        EXPECT_TRUE(GroupAndUserDao::getUserVoListByJSON(text).isEmpty()) << text.toStdString();
}

// One row goes into each table first, so that a table left uncleared would show.
TEST(GroupAndUserDaoTest, ClearingEmptiesBothTables)
{
    GroupAndUserDao dao;
    ASSERT_TRUE(dao.insertAndUpdateUserData(*storedUser("1", "a", "A")));
    ASSERT_TRUE(dao.insertAndUpdateGroupData(*group("g", "g", 1, 1, 1)));
    dao.clearAllBufferDBData();
    EXPECT_TRUE(dao.getDBUserList(true).isEmpty());
    EXPECT_TRUE(dao.getGroupListByType(0).isEmpty());
}

// A contact can be looked up by id as the other side of a chat. The result has field names of its
// own, with the image already made into a whole URL, and is null for an id that is not stored.
TEST(GroupAndUserDaoTest, AStoredUserAnswersAsAChatPeer)
{
    GroupAndUserDao dao;
    auto u = storedUser("7", "王五", "WW");
    u->strPartImageURL = "h/7.png";
    ASSERT_TRUE(dao.insertAndUpdateUserData(*u));

    const auto peer = dao.getUserInfoByUserID("7");
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->strNAME, "王五");
    EXPECT_EQ(peer->strIMGURL, ServerURL::getWholeURL(QStringLiteral("h/7.png")));
    EXPECT_EQ(dao.getUserInfoByUserID("8"), nullptr);
    // Pasted into a query, this id would turn the condition into one that is true for each row and
    // would return user 7. Taken as a value it matches nobody.
    EXPECT_EQ(dao.getUserInfoByUserID("7' or '1'='1"), nullptr);
}
