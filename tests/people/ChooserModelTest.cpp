// Sections, the local filter and the chosen state of the two choosers.
#include "people/chooser/ChooseUserAndGroupModel.h"
#include "people/chooser/ChooseUserModel.h"

#include <gtest/gtest.h>

using namespace kerav;

namespace {

std::shared_ptr<UserVo> user(const QString &id, const QString &name, const QString &jp,
                             const QString &qp = {})
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = id;
    vo->strUserName = name;
    vo->strJP = jp;
    vo->strQP = qp;
    return vo;
}

std::shared_ptr<GroupVo> chooserGroup(const QString &id, const QString &name, const QString &jp = {})
{
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = id;
    vo->strGroupName = name;
    vo->strJP = jp;
    return vo;
}

// Ids are compared instead of pointers, so a failure shows readable text and the order counts too.
QStringList idsOf(const QList<std::shared_ptr<UserVo>> &users)
{
    QStringList ids;
    for (const auto &u : users)
        ids.append(u->strUserID);
    return ids;
}

QStringList idsOf(const QList<std::shared_ptr<GroupVo>> &groups)
{
    QStringList ids;
    for (const auto &g : groups)
        ids.append(g->strGroupID);
    return ids;
}

} // namespace

// The section is the first character of strJP after trimming, and only a capital A to Z makes a
// letter. " BZ\n" lands under B, while "abc", "1x", an empty text and "é" go to "#". That section
// comes last although its first user is second in the list. Rows keep the order of the input.
TEST(ContactSectionsTest, LettersThenHashInStoreOrder)
{
    const QList<std::shared_ptr<UserVo>> users{
        user("1", "甲", "ABC"),   user("2", "乙", "abc"), user("3", "丙", "1x"), user("4", "丁", ""),
        user("5", "戊", " BZ\n"), user("6", "己", "AD"),  user("7", "庚", "é"),
    };
    const auto sections = ContactSections::sectionsOf(users);
    EXPECT_EQ(sections.letters, (QStringList{"A", "B", "#"}));
    EXPECT_EQ(idsOf(sections.rows.value("A")), (QStringList{"1", "6"}));
    EXPECT_EQ(idsOf(sections.rows.value("B")), (QStringList{"5"}));
    EXPECT_EQ(idsOf(sections.rows.value("#")), (QStringList{"2", "3", "4", "7"}));
    EXPECT_EQ(sections.rowCount(2), 4);
    EXPECT_EQ(sections.at(0, 1)->strUserID, "6");
    // Asking for a section past the end gives null instead of failing; there are three sections,
    // so index 3 is the first one outside.
    EXPECT_EQ(sections.at(3, 0), nullptr);
}

// Matches are ranked by where they are found, and a user is listed once, at the best rank. For
// "zh", Zhao and zhu match by name in any case and keep their order, then ZHR matches by initials,
// and LAOZHANG comes last because the text is found only inside the pinyin.
TEST(ContactSectionsTest, FilterByNameThenInitialsThenPinyin)
{
    const QList<std::shared_ptr<UserVo>> users{
        user("q", "老张", "LZ", "LAOZHANG"),   user("n2", "Zhao", "Z", "ZHAO"),
        user("j", "某人", "ZHR", "ZHANGHONG"), user("n1", "zhu", "Z", "ZHU"),
        user("none", "李四", "LS", "LISI"),
    };
    EXPECT_EQ(idsOf(ContactSections::filtered(users, "zh")), (QStringList{"n2", "n1", "j", "q"}));
    EXPECT_EQ(idsOf(ContactSections::filtered(users, "xyz")), QStringList{});

    const QList<std::shared_ptr<GroupVo>> groups{chooserGroup("1", "市场部", "SCB"),
                                                 chooserGroup("2", "SC小组", "SCXZ")};
    // Group 2 matches by name and by its initials SCXZ, yet appears once, ahead of group 1, which
    // matches only by initials.
    EXPECT_EQ(idsOf(ContactSections::filtered(groups, "sc")), (QStringList{"2", "1"}));
}

// The model works on the same shared records the fixture holds, so the flags it sets can be read
// here. Each test gets its own fixture and so starts with unmarked records.
class ReceiverChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        users = {user("1", "Anna", "A"), user("2", "Bo", "B"), user("3", "Cai", "C")};
        groups = {chooserGroup("g1", "一组"), chooserGroup("g2", "二组")};
    }

    QList<std::shared_ptr<UserVo>> users;
    QList<std::shared_ptr<GroupVo>> groups;
    ChooseUserAndGroupModel model;
};

// Receivers passed in are matched to the store by id. A match is replaced by the store's record,
// so its row shows the mark; one without a match stays as its own record. The order is the one
// passed in: 2, then the stranger, then 1.
TEST_F(ReceiverChooserTest, PassedReceiversStayChosenEvenWhenNotFollowed)
{
    auto stranger = user("99999999999", "Wang", "W");
    auto again = user("2", "Bo", "B"); // the record of the composer, not the store's
    model.load(users, groups, {again, stranger, user("1", "Anna", "A")},
               {chooserGroup("g2", ""), chooserGroup("gx", "外")});

    EXPECT_EQ(idsOf(model.aryUserChoosed), (QStringList{"2", "99999999999", "1"}));
    EXPECT_EQ(model.aryUserChoosed[0], users[1]); // the store's record
    EXPECT_TRUE(users[1]->bChecked);
    EXPECT_TRUE(stranger->bChecked);
    EXPECT_FALSE(users[2]->bChecked);
    EXPECT_EQ(idsOf(model.aryGroupChoosed), (QStringList{"g2", "gx"}));
    // The title counts the tab shown: three users, with the two chosen groups left out.
    EXPECT_EQ(model.viewSwitchTitle(), "显示已选(3)");
    EXPECT_TRUE(model.isDoneEnabled());

    model.switchView();
    EXPECT_EQ(model.viewSwitchTitle(), "显示关注");
    // The chosen-only view is built from the chosen list, not the store, so the stranger brings a
    // section W that the contacts don't have.
    EXPECT_EQ(model.userSections().letters, (QStringList{"A", "B", "W"}));
    // The chosen-only view stays on when the tab changes, so the group tab opens with its chosen
    // rows, gx from outside the store among them.
    model.switchTab();
    EXPECT_EQ(model.viewSwitchTitle(), "显示全部");
    EXPECT_EQ(model.title(), "选择群组");
    EXPECT_EQ(model.tabSwitchTitle(), "显示用户");
    EXPECT_EQ(model.chooseAllTitle(), "选择所有群组");
    EXPECT_EQ(idsOf(model.groupRows()), (QStringList{"g2", "gx"}));
}

// A receiver is known by id, not by record. Tapping any record of a chosen user takes the user out
// again, and the marks on all the records must follow.
TEST_F(ReceiverChooserTest, TapsChooseOnceAndSkipLockedRows)
{
    model.load(users, groups, {}, {});
    EXPECT_FALSE(model.isDoneEnabled());
    EXPECT_EQ(model.viewSwitchTitle(), "显示已选(0)");

    ASSERT_TRUE(model.tapUser(users[2]));
    EXPECT_TRUE(model.isDoneEnabled());
    // The same user found online is the same receiver.
    auto online = user("3", "Cai", "C");
    // The result has to be in the filtered list, as after a real search, so that the model works
    // with both records of user 3.
    model.aryUserFilteredObject = {online};
    ASSERT_TRUE(model.tapUser(online));
    EXPECT_EQ(idsOf(model.aryUserChoosed), QStringList{});
    EXPECT_FALSE(users[2]->bChecked);
    EXPECT_FALSE(online->bChecked);

    // The first tap chooses through the online record and the second, on the store's record, takes
    // it back. A choice kept by pointer would hold user 3 twice here.
    model.tapUser(online);
    model.tapUser(users[2]);
    EXPECT_EQ(idsOf(model.aryUserChoosed), QStringList{});
    model.tapUser(users[2]);
    EXPECT_EQ(idsOf(model.aryUserChoosed), QStringList{"3"});

    users[0]->bCanNotCheck = true;
    // A locked row answers false and keeps its state.
    EXPECT_FALSE(model.tapUser(users[0]));
    EXPECT_FALSE(users[0]->bChecked);

    // The chosen-only view loses the letter with its last user.
    model.switchView();
    EXPECT_EQ(model.userSections().letters, QStringList{"C"});
    model.tapUser(users[2]);
    EXPECT_TRUE(model.userSections().letters.isEmpty());

    model.switchTab();
    ASSERT_TRUE(model.tapGroup(groups[1]));
    EXPECT_EQ(idsOf(model.aryGroupChoosed), QStringList{"g2"});
    EXPECT_TRUE(model.isDoneEnabled());
    model.tapGroup(groups[1]);
    // Done depends on both tabs together. It goes off here only because the last user was taken
    // out before.
    EXPECT_FALSE(model.isDoneEnabled());
}

// The lock holds back taps only. Choosing all and clearing all go over locked users, and clearing
// also drops receivers from outside the store.
TEST_F(ReceiverChooserTest, ChooseAllTogglesWithLockedEntries)
{
    auto stranger = user("x", "Out", "O");
    users[0]->bCanNotCheck = true;
    model.load(users, groups, {users[0], stranger}, {});

    model.chooseAll();
    // The store's users come first in store order and outsiders after them. The list began as 1,
    // x, so adding the missing users at its end would give another order.
    EXPECT_EQ(idsOf(model.aryUserChoosed), (QStringList{"1", "2", "3", "x"}));
    for (const auto &u : users)
        EXPECT_TRUE(u->bChecked);
    model.chooseAll();
    EXPECT_TRUE(model.aryUserChoosed.isEmpty());
    for (const auto &u : users)
        EXPECT_FALSE(u->bChecked);
    EXPECT_FALSE(stranger->bChecked);

    model.switchTab();
    model.tapGroup(groups[0]);
    // With one of two groups chosen this fills up the rest. It clears only when all of them are
    // chosen already, as the next call shows.
    model.chooseAll();
    EXPECT_EQ(idsOf(model.aryGroupChoosed), (QStringList{"g1", "g2"}));
    model.chooseAll();
    EXPECT_TRUE(model.aryGroupChoosed.isEmpty());
    EXPECT_FALSE(groups[0]->bChecked);
}

TEST_F(ReceiverChooserTest, FilterFollowsTheTab)
{
    model.load(users, groups, {}, {});
    model.setSearchText("b");
    EXPECT_EQ(idsOf(model.aryUserFilteredObject), QStringList{"2"});
    model.switchTab();
    model.setSearchText("二");
    EXPECT_EQ(idsOf(model.aryGroupFilteredObject), QStringList{"g2"});
    // An empty store keeps the last results.
    ChooseUserAndGroupModel empty;
    // With nothing to search, setSearchText returns without touching the results, so user 1 stays
    // although "z" doesn't match Anna.
    empty.load({}, {}, {}, {});
    empty.aryUserFilteredObject = {users[0]};
    empty.setSearchText("z");
    EXPECT_EQ(idsOf(empty.aryUserFilteredObject), QStringList{"1"});
}

class UserPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Twelve contacts leave two beyond the limit of ten, so a tap past it has someone to
        // refuse.
        for (int i = 1; i <= 12; ++i)
            contacts.append(user(QString::number(i), QStringLiteral("U%1").arg(i), "U"));
    }
    QList<std::shared_ptr<UserVo>> contacts;
    ChooseUserModel model;
};

// The strip gives 50 to each chosen user and 50 to the add mark, which goes away at the limit.
// None chosen is 50, ten without the mark are 500, and nine with the mark are 500 again.
TEST_F(UserPickerTest, MentionStopsAtTenAndCountsInItsText)
{
    model.chooseUserType = ChooseUserTypeMention;
    model.load(contacts);
    model.appear();
    EXPECT_EQ(model.counterText(), "(0/10)");
    EXPECT_DOUBLE_EQ(model.stripContentWidth(), 50);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(model.tapUser(contacts[i]), ChooseUserModel::Tap::Chosen);
    EXPECT_EQ(model.counterText(), "(10/10)");
    EXPECT_FALSE(model.isAddMarkShown());
    EXPECT_DOUBLE_EQ(model.stripContentWidth(), 500);
    // The refused tap must leave the record unmarked, or the row would show a user who isn't in
    // the list. Taking someone out still works at the limit.
    EXPECT_EQ(model.tapUser(contacts[10]), ChooseUserModel::Tap::LimitReached);
    EXPECT_FALSE(contacts[10]->bChecked);
    EXPECT_EQ(model.tapUser(contacts[3]), ChooseUserModel::Tap::Unchosen);
    EXPECT_TRUE(model.isAddMarkShown());
    EXPECT_DOUBLE_EQ(model.stripContentWidth(), 500);
    EXPECT_EQ(model.counterText(), "(9/10)");
}

// Pre-chosen users count like the others, so two of them already use two of the ten places of a
// mention. Only a mention lets them be tapped off; the other two types lock them and ignore the
// tap.
TEST_F(UserPickerTest, PreChosenAreLockedExceptWhenMentioningAndKeptWhenNotContacts)
{
    struct Case
    {
        qint32 type;
        bool locked;
        QString counter;
    } cases[] = {
        {ChooseUserTypeInvite, true, "(2)"},
        {ChooseUserTypeMention, false, "(2/10)"},
        {ChooseUserTypeAddMember, true, "(2)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        ChooseUserModel picker;
        auto people = QList<std::shared_ptr<UserVo>>{user("1", "A", "A"), user("2", "B", "B")};
        auto peer = user("77", "Peer", "P");
        picker.chooseUserType = c.type;
        // User 2 is passed without a name and is still found by id, so the contact's own record is
        // the one chosen. The peer matches no contact and stays as it is.
        picker.aryUserPreChoosed = {user("2", "", ""), peer};
        picker.load(people);
        picker.appear();
        EXPECT_EQ(idsOf(picker.aryUserChoosed), (QStringList{"2", "77"}));
        EXPECT_EQ(picker.aryUserChoosed[0], people[1]);
        EXPECT_EQ(people[1]->bCanNotCheck, c.locked);
        EXPECT_EQ(peer->bCanNotCheck, c.locked);
        EXPECT_EQ(picker.counterText(), c.counter);
        EXPECT_EQ(picker.tapUser(people[1]),
                  c.locked ? ChooseUserModel::Tap::Ignored : ChooseUserModel::Tap::Unchosen);
    }
}

TEST_F(UserPickerTest, OnlineResultsFollowTheChosenListAndCopiesKeepTheIdText)
{
    model.chooseUserType = ChooseUserTypeNewChat;
    model.load(contacts);
    model.appear();
    model.tapUser(contacts[0]);
    auto online = user("1", "U1", "U");
    // The answer is the record held in the chosen list, not the one asked about, so a search
    // result can take its state from it.
    EXPECT_EQ(model.isUserVoChecked(*online), contacts[0]);
    EXPECT_EQ(model.tapUser(online), ChooseUserModel::Tap::Unchosen);
    EXPECT_FALSE(contacts[0]->bChecked);
    EXPECT_TRUE(model.aryUserChoosed.isEmpty());

    // This id is above 18446744073709551615, the largest unsigned 64-bit number, so it survives
    // only if it is kept as text all the way.
    auto big = user("98765432109876543210", "Big", "B", "BIG");
    big->strHeadImageURL = "http://x/a.png";
    big->strPosition = "工程师";
    model.tapUser(big);
    model.tapUser(contacts[4]);
    const auto copies = model.doneCopies();
    ASSERT_EQ(copies.size(), 2);
    // The copies are new objects with just some of the fields: the id, picture and pinyin come
    // along, the position does not.
    EXPECT_NE(copies[0], big);
    EXPECT_EQ(copies[0]->strUserID, "98765432109876543210");
    EXPECT_EQ(copies[0]->strHeadImageURL, "http://x/a.png");
    EXPECT_EQ(copies[0]->strQP, "BIG");
    EXPECT_EQ(copies[0]->strPosition, "");
    EXPECT_EQ(copies[1]->strUserID, "5");

    // Removal takes an id and must also clear the mark on the record, here one that is not among
    // the contacts.
    model.removeChosen("98765432109876543210");
    EXPECT_EQ(idsOf(model.aryUserChoosed), QStringList{"5"});
    EXPECT_FALSE(big->bChecked);

    // Each appearance starts again from the pre-chosen users.
    model.appear();
    EXPECT_TRUE(model.aryUserChoosed.isEmpty());
    EXPECT_FALSE(contacts[4]->bChecked);
}
