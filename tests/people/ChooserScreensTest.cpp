// The choosers and the user list on screen, against a seeded contacts store
// and the fake server.
#include "support/FakeServer.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"

#include "activity/ActivityService.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "people/GroupAndUserDao.h"
#include "people/PeopleNotices.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "people/chooser/ChooseUserViewController.h"
#include "people/list/CommonUserListCell.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/AppConfig.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/TableIndexView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Only the id and the name are given. The id comes back as strUserID, which the tests read to tell
// the users apart.
QJsonObject userJson(const QString &id, const QString &name)
{
    return QJsonObject{{"id", id}, {"userName", name}};
}

// The last flag decides whether the list sees an end. With the default false there is still a page
// to fetch, so loadMore() has something to ask for; the paging test passes true on its second page
// and then expects isLastPage().
QJsonObject page(const QJsonArray &users, bool last = false)
{
    return QJsonObject{{"content", users}, {"lastPage", last}};
}

// The ids keep the order of the list, so comparing against them checks the order of an answer as
// well as who is in it.
QStringList shownIds(const QList<std::shared_ptr<UserVo>> &users)
{
    QStringList ids;
    for (const auto &u : users)
        ids.append(u->strUserID);
    return ids;
}

// One recorder serves as the delegate of both choosers. Each callback overwrites the stored lists
// with its latest answer, while calls goes up in either, so a test can tell "not answered yet" or
// "answered twice" from the right answer. groups is filled only by the receiver chooser and group
// only by the user picker.
class Receivers : public ChooseUserAndGroupDelegate, public ChooseUserViewControllerDelegate
{
public:
    int calls = 0;
    QList<std::shared_ptr<UserVo>> users;
    QList<std::shared_ptr<GroupVo>> groups;
    std::shared_ptr<GroupVo> group;

    void completeChooseUserAndGroupAction(ChooseUserAndGroupViewController *,
                                          const QList<std::shared_ptr<GroupVo>> &g,
                                          const QList<std::shared_ptr<UserVo>> &u) override
    {
        ++calls;
        groups = g;
        users = u;
    }
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &u,
                                  const std::shared_ptr<GroupVo> &g) override
    {
        ++calls;
        users = u;
        group = g;
    }
};

class ChooserScreensTest : public ScreenTest
{
protected:
    // The overrides are set before initServerURL(), so the addresses it works out lead to the fake
    // server. rest_base ends in kvr/ while chat_base is the bare root, which is why the tests
    // register REST paths through rest() but the discussion path as plain /api/invite. The session
    // and the store are emptied before seeding, so nothing from an earlier test adds rows or a
    // current user.
    void SetUp() override
    {
        ScreenTest::SetUp();
        server = std::make_unique<FakeServer>();
        AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server->baseUrl());
        ServerURL::initServerURL();
        Common::resetSession();
        GroupAndUserDao().clearAllBufferDBData();
        // As the share feature sets it up in the app.
        CommonUserListViewController::setSignupSource(&ActivityService::getActivityUserList);
        GroupAndUserDao dao;
        // Each seed user gets a letter section of its own: ANNA goes under A, BO under B, C under
        // C, and 1H, which starts with no letter, under #. The tests count on this layout, so
        // IndexPath{0, 0} is Anna, {1, 0} is Bo and {2, 0} is 陈. A new seed user in an earlier
        // letter would shift those rows.
        for (const auto &[id, name, jp] : {std::tuple{"1", "Anna", "ANNA"}, std::tuple{"2", "Bo", "BO"},
                                           std::tuple{"3", "陈", "C"}, std::tuple{"4", "1号", "1H"}}) {
            UserVo user;
            user.strUserID = id;
            user.strUserName = name;
            user.strJP = jp;
            user.strQP = jp;
            dao.insertAndUpdateUserData(user);
        }
    }
    // The screens are torn down first, while the server they talk to still exists. The signup
    // source is static and would otherwise stay set for later tests. initServerURL() runs again
    // after the overrides are cleared, so no address of the destroyed server is left behind.
    void TearDown() override
    {
        ScreenTest::TearDown();
        CommonUserListViewController::setSignupSource({});
        GroupAndUserDao().clearAllBufferDBData();
        Common::resetSession();
        server.reset();
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }
    static QString rest(const QString &path) { return QStringLiteral("/kvr/") + path; }

    std::unique_ptr<FakeServer> server;
    // The choosers are given its address as their delegate. As a member of the fixture it is still
    // alive while TearDown() runs, which a local of the test body would not be.
    Receivers receivers;
};

} // namespace

// Receivers handed in from outside must come back even when the contacts store does not know them.
// The stranger's id is in no seeded row, while Bo is passed with nothing but an id and has to be
// matched to the stored Bo.
TEST_F(ChooserScreensTest, ReceiverChooserReturnsPassedReceiversAndTheNewOnes)
{
    show(new ViewController);
    auto *chooser = new ChooseUserAndGroupViewController;
    chooser->setDelegate(&receivers);
    auto stranger = std::make_shared<UserVo>();
    stranger->strUserID = "12345678901234";
    stranger->strUserName = "外人";
    stranger->strJP = "WR";
    auto bo = std::make_shared<UserVo>();
    bo->strUserID = "2";
    // The receivers are set before the push, so the screen opens with both already chosen.
    chooser->setAryOutUser({bo, stranger});
    push(chooser);

    // The stranger is chosen but adds no W here: the full table lists only stored contacts. The
    // button below still counts him, which gives 2 with only one ticked row in the table.
    EXPECT_EQ(chooser->letterIndex()->titles(), (QStringList{"A", "B", "C", "#"}));
    EXPECT_EQ(chooser->userTable()->numberOfSections(), 4);
    EXPECT_EQ(chooser->viewButton()->text(), "显示已选(2)");
    EXPECT_TRUE(chooser->doneButton()->isEnabled());

    chooser->didSelectRow(chooser->userTable(), IndexPath{0, 0}); // Anna
    EXPECT_EQ(chooser->viewButton()->text(), "显示已选(3)");

    // The view now shows the chosen people only, so C and # go away and the stranger appears under
    // W, taken from his strJP "WR".
    chooser->switchView();
    EXPECT_EQ(chooser->letterIndex()->titles(), (QStringList{"A", "B", "W"}));
    chooser->doneAction();
    EXPECT_EQ(receivers.calls, 1);
    // The passed receivers come first in the order they were given, then the newly ticked one. The
    // letter order of the table has no say here: Anna is under A and still comes last.
    EXPECT_EQ(shownIds(receivers.users), (QStringList{"2", "12345678901234", "1"}));
}

// The three queued replies are used in the order of the requests: the first search gets u7 and u8,
// the next page gets u9, and the refresh gets u10.
TEST_F(ChooserScreensTest, ReceiverChooserFiltersThenSearchesOnlineByPages)
{
    const QString path = rest("mobile/webUser/userLists");
    server->on("POST", path,
               QList<Reply>{Reply::json(page({userJson("7", "u7"), userJson("8", "u8")})),
                            Reply::json(page({userJson("9", "u9")})),
                            Reply::json(page({userJson("10", "u10")}))});
    show(new ViewController);
    auto *chooser = new ChooseUserAndGroupViewController;
    push(chooser);
    EXPECT_FALSE(chooser->doneButton()->isEnabled());

    // A lower-case letter finds Bo, so the match ignores case. While the results are shown the
    // choose-all button is off, and it comes back when the field is cleared.
    chooser->searchField()->setText("b");
    EXPECT_TRUE(chooser->resultTable()->isVisible());
    EXPECT_FALSE(chooser->chooseAllButton()->isEnabled());
    EXPECT_EQ(chooser->resultTable()->numberOfRows(0), 1);

    chooser->searchOnline();
    WAIT_FOR(chooser->onlinePages()->count() == 2);
    chooser->onlinePages()->loadMore();
    WAIT_FOR(chooser->onlinePages()->count() == 3);
    // Index 2 is the first row of the second page, so that page was added behind the first two
    // records and did not replace them.
    EXPECT_EQ(chooser->onlinePages()->recordAt<UserVo>(2)->strUserID, "9");
    const auto bodies = server->requestsTo(path, "POST");
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[1].json.toObject().value("pageInfo").toObject().value("pageNumber").toInt(), 2);

    // Row 2 exists only among the online results, since the local filter gave a single row. The
    // tap therefore chooses the online user 9, who is not in the contacts store, and that is
    // enough to enable the done button.
    chooser->didSelectRow(chooser->resultTable(), IndexPath{0, 2});
    EXPECT_TRUE(chooser->doneButton()->isEnabled());

    // A pull-down starts again from the first page.
    chooser->onlinePages()->refresh();
    WAIT_FOR(server->requestsTo(path, "POST").size() == 3);
    // The count falls from 3 to 1, so the first page replaces the old rows; had it been appended
    // there would be 4.
    WAIT_FOR(chooser->onlinePages()->count() == 1);
    EXPECT_EQ(chooser->onlinePages()->recordAt<UserVo>(0)->strUserID, "10");

    chooser->searchField()->clear();
    EXPECT_FALSE(chooser->resultTable()->isVisible());
    EXPECT_TRUE(chooser->userTable()->isVisible());
    EXPECT_TRUE(chooser->chooseAllButton()->isEnabled());
}

// Covers the new-chat mode from an empty choice to a private chat. The current user is 99, an id
// that is not in the seeded store.
TEST_F(ChooserScreensTest, UserPickerModesAndTheirTexts)
{
    auto self = std::make_shared<UserVo>();
    self->strUserID = "99";
    Common::setCurrentUserVo(self);
    show(new ViewController);
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(&receivers);
    picker->setChooseUserType(ChooseUserTypeNewChat);
    push(picker);
    EXPECT_EQ(picker->chosenCounter()->text(), "(0)");
    EXPECT_NE(picker->userTable()->tableHeaderView(), nullptr);
    EXPECT_FALSE(picker->rightBtnItem()->isEnabled());

    // Oneself, found online, cannot be a private chat.
    picker->model()->tapUser(self);
    picker->righBarClick();
    EXPECT_EQ(receivers.calls, 0);
    // Taken out again so that the next tap leaves Bo as the only one chosen; otherwise the counter
    // would show (2).
    picker->removeChosenUser("99");

    picker->didSelectRow(picker->userTable(), IndexPath{1, 0}); // Bo
    EXPECT_EQ(picker->chosenCounter()->text(), "(1)");
    EXPECT_TRUE(picker->rightBtnItem()->isEnabled());
    EXPECT_NE(picker->avatarButton("2"), nullptr);
    picker->righBarClick();
    EXPECT_EQ(receivers.calls, 1);
    EXPECT_EQ(shownIds(receivers.users), QStringList{"2"});
    // A single chosen person needs no discussion, so the delegate gets the user and a null group.
    EXPECT_EQ(receivers.group, nullptr);
}

// Adding members to a chat between two people cannot extend a group, as there is none. The picker
// has to create a discussion from the peer and the new people, and report it to the delegate and
// by notification.
TEST_F(ChooserScreensTest, AddingMembersToAPrivateChatMakesADiscussionOfThree)
{
    server->on("POST", "/api/invite", Reply::json(QJsonObject{{"refId", 6}, {"_id", "d-6"}}));
    int started = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(PeopleNotices::kCompleteChooseAndStartChat, &observer,
                                                    [&started](const Notification &) { ++started; });
    show(new ViewController);
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(&receivers);
    picker->setChooseUserType(ChooseUserTypeAddMember);
    auto peer = std::make_shared<UserVo>();
    peer->strUserID = "2";
    // The peer is given twice, for two purposes: as an already chosen user, which ticks and locks
    // the row, and below as strVestID of the single chat the picker was opened from.
    picker->setAryUserPreChoosed({peer});
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeSingle;
    chat->strVestID = "2";
    picker->setM_chatObjectVo(chat);
    push(picker);

    const auto bo = picker->model()->sections.at(1, 0);
    ASSERT_EQ(bo->strUserID, "2");
    EXPECT_TRUE(bo->bChecked);
    // bChecked alone would let a tap untick the peer. bCanNotCheck is what locks the row, and the
    // avatar button is disabled too, so the peer cannot be dropped from there either.
    EXPECT_TRUE(bo->bCanNotCheck);
    EXPECT_FALSE(picker->avatarButton("2")->isEnabled());
    picker->didSelectRow(picker->userTable(), IndexPath{1, 0}); // locked: nothing
    picker->didSelectRow(picker->userTable(), IndexPath{0, 0}); // Anna
    picker->didSelectRow(picker->userTable(), IndexPath{2, 0}); // 陈
    // The locked peer counts as well: Bo, Anna and 陈 make 3. Had the tap on Bo's row unticked him,
    // this would be (2).
    EXPECT_EQ(picker->chosenCounter()->text(), "(3)");
    picker->righBarClick();
    // The delegate is told only after the server has answered, since the group it receives is
    // built from that reply.
    WAIT_FOR(receivers.calls == 1);

    const auto requests = server->requestsTo("/api/invite", "POST");
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject body = requests.first().json.toObject();
    // An id would name an existing discussion to add to. This request starts a new one, so it must
    // carry none and must list all three members, the peer first.
    EXPECT_FALSE(body.contains("id"));
    QStringList sent;
    for (const QJsonValue &member : body.value("members").toArray())
        sent.append(member.toObject().value("refId").toString());
    EXPECT_EQ(sent, (QStringList{"2", "1", "3"}));
    EXPECT_EQ(shownIds(receivers.users), (QStringList{"2", "1", "3"}));
    ASSERT_NE(receivers.group, nullptr);
    // The node id is the reply's _id, not its refId, which is 6.
    EXPECT_EQ(receivers.group->strGroupNodeID, "d-6");
    EXPECT_EQ(started, 1);
}

TEST_F(ChooserScreensTest, MentionPickerStopsAtTen)
{
    GroupAndUserDao dao;
    // Twelve users with ids 10 to 21, clear of the seeded 1 to 4 and all under Z. That is two more
    // than may be chosen, so the eleventh row tapped below does exist.
    for (int i = 10; i < 22; ++i) {
        UserVo user;
        user.strUserID = QString::number(i);
        user.strUserName = QStringLiteral("Z%1").arg(i);
        user.strJP = "Z";
        dao.insertAndUpdateUserData(user);
    }
    show(new ViewController);
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(&receivers);
    picker->setChooseUserType(ChooseUserTypeMention);
    push(picker);
    // The section is looked up by its letter, because its number depends on which other letters
    // the seeded users fill.
    const int z = int(picker->model()->sections.letters.indexOf("Z"));
    for (int row = 0; row < 11; ++row)
        picker->didSelectRow(picker->userTable(), IndexPath{z, row});
    // Eleven rows were tapped and the last one was refused: the counter stays at the limit, the
    // add mark is hidden, and the answer below holds ten users.
    EXPECT_EQ(picker->chosenCounter()->text(), "(10/10)");
    EXPECT_FALSE(picker->addMark()->isVisible());
    picker->righBarClick();
    EXPECT_EQ(receivers.users.size(), 10);
}

// One table row for each kind of list. Type 7 has no constant of its own and must behave like the
// followers list, in both title and path. The signup list goes through the source installed in
// SetUp() and asks for 15 users a page, the others for 20.
TEST_F(ChooserScreensTest, UserListTitlesPagesAndRefreshes)
{
    struct Case
    {
        qint64 type;
        QString title;
        QString path;
        int pageSize;
    } cases[] = {
        {UserListTypeSignup, "已报名的人", rest("mobile/3.0/project/signup/users"), 15},
        {UserListTypeFollowing, "正在关注", rest("mobile/webUser/getAttentionListByPage"), 20},
        {UserListTypeFollowers, "关注者", rest("mobile/webUser/fans"), 20},
        {7, "关注者", rest("mobile/webUser/fans"), 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The last two cases share one path. Without this the fourth would find the third's two
        // requests as well and count four.
        server->clearRequests();
        server->on("POST", c.path,
                   QList<Reply>{Reply::json(page({userJson("1", "a"), userJson("2", "b")})),
                                Reply::json(page({userJson("3", "c")}, true))});
        show(new ViewController);
        auto *list = new CommonUserListViewController;
        list->setUserListType(c.type);
        list->setStrUserID("42");
        auto blog = std::make_shared<BlogVo>();
        blog->streamId = "s9";
        list->setBlogVo(blog);
        push(list);
        EXPECT_EQ(list->title(), c.title);
        WAIT_FOR(list->pages()->count() == 2);
        list->pages()->loadMore();
        WAIT_FOR(list->pages()->count() == 3);
        EXPECT_TRUE(list->pages()->isLastPage());
        const auto requests = server->requestsTo(c.path, "POST");
        ASSERT_EQ(requests.size(), 2);
        const QJsonObject info = requests[1].json.toObject().value("pageInfo").toObject();
        // Going through QVariant makes the check hold whether the number is sent as a JSON number
        // or as a string.
        EXPECT_EQ(info.value("pageSize").toVariant().toString(), QString::number(c.pageSize));
        EXPECT_EQ(info.value("pageNumber").toVariant().toString(), "2");
    }
}

// Four replies for four requests: the first page, an empty refresh, a second page held back until
// released, and the refresh that overtakes it.
TEST_F(ChooserScreensTest, UserListKeepsItsRowsOnAnEmptyRefreshAndNeverDuplicates)
{
    const QString path = rest("mobile/webUser/fans");
    server->on("POST", path,
               QList<Reply>{Reply::json(page({userJson("1", "a"), userJson("2", "b")})),
                            Reply::json(page({})), Reply::json(page({userJson("3", "c")})).untilReleased(),
                            Reply::json(page({userJson("1", "a"), userJson("2", "b")}))});
    show(new ViewController);
    auto *list = new CommonUserListViewController;
    list->setUserListType(UserListTypeFollowers);
    list->setStrUserID("42");
    push(list);
    WAIT_FOR(list->pages()->count() == 2);

    list->pages()->refresh();
    // The row count is 2 before and after an empty refresh and cannot show that it has finished,
    // so the wait is on the request and the loading flag.
    WAIT_FOR(server->requestsTo(path, "POST").size() == 2 && !list->pages()->isLoading());
    EXPECT_EQ(list->pages()->count(), 2);
    EXPECT_EQ(list->pages()->pageNumber(), 1);

    // A refresh while the next page is on its way drops that page.
    list->pages()->loadMore();
    // The request for page 2 must have reached the server before the refresh starts. Otherwise the
    // refresh could take the held-back reply meant for it.
    WAIT_FOR(server->requestsTo(path, "POST").size() == 3);
    list->pages()->refresh();
    WAIT_FOR(server->requestsTo(path, "POST").size() == 4 && !list->pages()->isLoading());
    // The late page 2 comes and is dropped.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(nothingInFlight());
    drainEvents();
    // Had the late page been added there would be three rows, with user 3 at the end.
    EXPECT_EQ(list->pages()->count(), 2);
    EXPECT_EQ(list->pages()->recordAt<UserVo>(1)->strUserID, "2");
    const auto requests = server->requestsTo(path, "POST");
    // Confirms that the request left hanging really was the one for page 2, so the test did
    // exercise the overtaking.
    EXPECT_EQ(requests[2].json.toObject().value("pageInfo").toObject().value("pageNumber").toInt(), 2);
}

TEST_F(ChooserScreensTest, AUserListRowOpensThatUsersProfileByRoute)
{
    // The profile belongs to a feature above the list: it opens by route.
    QStringList opened;
    ScreenRegistry::add(QStringLiteral("UserModule"), QStringLiteral("UserProfileViewController"),
                        [&](const QVariantMap &parameters) {
                            opened << parameters.value(RouteKey::strUserID).toString();
                            return new ViewController;
                        });
    const QString path = rest("mobile/webUser/fans");
    server->on("POST", path, Reply::json(page({userJson("7", "g"), userJson("8", "h")}, true)));
    show(new ViewController);
    auto *list = new CommonUserListViewController;
    list->setUserListType(UserListTypeFollowers);
    list->setStrUserID("42");
    push(list);
    WAIT_FOR(list->pages()->count() == 2);
    const qsizetype screens = navigation()->viewControllers().size();
    // Row 1 is user 8, so a route opened with the first row's id, 7, would show up in the check
    // below.
    list->didSelectRow(list->userTable(), IndexPath{0, 1});
    drainEvents();
    EXPECT_EQ(opened, QStringList{"8"});
    EXPECT_EQ(navigation()->viewControllers().size(), screens + 1);
}

TEST_F(ChooserScreensTest, AUserListRowsFollowButtonFollowsAndTheRowShowsIt)
{
    const QString path = rest("mobile/webUser/fans");
    server->on("POST", path, Reply::json(page({userJson("7", "g"), userJson("8", "h")}, true)));
    const QString follow = rest("mobile/relation/addRelation/8");
    // The reply is held back so that the overlay can be seen while the follow is still on its way.
    server->on("GET", follow, Reply::json(QJsonObject{}).untilReleased());
    show(new ViewController);
    auto *list = new CommonUserListViewController;
    list->setUserListType(UserListTypeFollowers);
    list->setStrUserID("42");
    push(list);
    WAIT_FOR(list->pages()->count() == 2);
    drainEvents();
    auto *row = qobject_cast<CommonUserListCell *>(list->userTable()->cellForRow(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->followButton()->isVisible());
    // The overlay of the page load must be gone first, so that the one counted after the click can
    // only belong to the follow.
    WAIT_FOR(list->findChildren<ProgressHUD *>().isEmpty());
    row->followButton()->click();
    // The list waits for the follow under its overlay.
    EXPECT_EQ(list->findChildren<ProgressHUD *>().size(), 1);
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(list->pages()->recordAt<UserVo>(1)->bAttentioned);
    drainEvents();
    // The row is asked for again, because after the change the table may show it with another cell
    // than the one clicked.
    row = qobject_cast<CommonUserListCell *>(list->userTable()->cellForRow(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->followButton()->image().toImage(),
              SkinManage::imageNamed(CommonUserListCell::attentionImageName(true)).toImage());
    EXPECT_EQ(server->countOf(follow), 1);
}

// The letter index beside the list takes its drags: pressed on a letter and
// dragged down it runs through the letters below, whatever scrolls around it.
TEST_F(ChooserScreensTest, TheLetterIndexJumpsToItsLetter)
{
    show(new ViewController);
    auto *chooser = new ChooseUserAndGroupViewController;
    chooser->setDelegate(&receivers);
    push(chooser);
    TableIndexView *index = chooser->letterIndex();
    ASSERT_EQ(index->titles(), (QStringList{"A", "B", "C", "#"}));
    ASSERT_TRUE(index->isVisible());
    // These lines repeat the layout the index uses: rows of at most 16 pixels, centred as a block.
    // At a height of 400 the four rows take 64, top is 168, and the letters are centred at 176,
    // 192, 208 and 224. If the view's layout changes, this must change with it, or the drag lands
    // on the wrong letters.
    const double rowHeight = std::min(16.0, index->height() / 4.0);
    const double top = (index->height() - rowHeight * 4) / 2;
    const auto letter = [&](int i) { return QPoint(index->width() / 2, int(top + rowHeight * (i + 0.5))); };
    QWidget *window = index->window();
    // The press below is handed to the index directly and would arrive even with something lying
    // over it. This check shows that the index is the widget on top at that point.
    ASSERT_EQ(window->childAt(index->mapTo(window, letter(0))), index);
    QSignalSpy chosen(index, &TableIndexView::sectionChosen);
    QTest::mousePress(index, Qt::LeftButton, {}, letter(0));
    for (int i = 1; i < 4; ++i)
        QTest::mouseMove(index, letter(i));
    QTest::mouseRelease(index, Qt::LeftButton, {}, letter(3));
    test::drainEvents();
    QList<int> sections;
    for (const auto &args : chosen)
        sections << args.at(0).toInt();
    // The press reports A, each move reports one letter further, and the release on the last
    // letter adds no second 3.
    EXPECT_EQ(sections, (QList<int>{0, 1, 2, 3}));
}
