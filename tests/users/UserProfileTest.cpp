/*
 * Runs the profile screen against a scripted server and checks what it shows, sends and keeps. A
 * test registers its replies first, opens a page, acts through the page's own methods or simulated
 * input, then waits for a visible result before comparing widgets, requests and records. Widgets
 * are found by object name. The tests lean on state outside the page: the signed-in user, the
 * stored users, the open alerts and the navigation stack. That is why loops close alerts and take
 * pages off the stack between rounds.
 */
#include "ProfileScreenTest.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderUser.h"
#include "people/FollowWrite.h"
#include "people/GroupAndUserDao.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/AppConfig.h"
#include "platform/camera/StillCamera.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "support/FakeServer.h"
#include "support/ScreenTest.h"
#include "support/TestRoot.h"
#include "support/Wait.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/AvatarLook.h"
#include "users/UserModule.h"
#include "users/profile/ProfileContentLists.h"
#include "users/profile/ProfileHeaderScroll.h"
#include "users/profile/ProfileSectionBand.h"
#include "users/profile/UserDetailView.h"
#include "users/profile/UserProfileModel.h"
#include "users/profile/UserProfileViewController.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

using UserProfileTest = ProfileScreenTest;

// Looks the cover up by its object name on each call, and gives null if the page has none.
ImageView *cover(UserProfileViewController *page)
{
    return page->findChild<ImageView *>("profileCover");
}

} // namespace

TEST_F(UserProfileTest, OwnAndOtherProfilesDiffer)
{
    struct Case
    {
        const char *name;
        QString id;
        bool own;
    };
    for (const Case &c : {Case{"own", "1001", true}, Case{"another user's", "2002", false}}) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, because opening one's own profile in the first round changes
        // who the current user object is.
        auto previous = Common::getCurrentUserVo();
        UserProfileViewController *page = open(c.id, profile(c.id));
        // The two buttons differ in kind: on one's own page the chat button does not exist, while
        // the follow button exists but is hidden. So one check looks at the pointer and the other
        // at visibility.
        EXPECT_EQ(page->findChild<Button *>("profileChat") != nullptr, !c.own);
        // The page's own bar keeps its back arrow clear of the screen's edge.
        EXPECT_GE(page->findChild<Button *>("profileBack")->mapTo(page, QPoint(0, 0)).x(), 8);
        EXPECT_EQ(page->findChild<Button *>("profileAttention")->isVisibleTo(page), !c.own);
        EXPECT_EQ(page->findChild<Label *>("profileName")->text(), "用户" + c.id);
        // Only one's own loaded record becomes the current user.
        EXPECT_EQ(Common::getCurrentUserVo() == page->userVo(), c.own);
        EXPECT_EQ(Common::getCurrentUserVo() == previous, !c.own);

        // Without a cover only the owner is offered to add one.
        WAIT_FOR(!page->coverPicture().isNull());
        EXPECT_EQ(page->findChild<ImageView *>("profileAddCover")->isVisibleTo(page), c.own);

        page->tapCoverImage();
        // Lets an alert that opens late appear before the list is compared, which matters most
        // where none is expected.
        drainEvents();
        EXPECT_EQ(alertMessages(), c.own ? QStringList{"更换封面照片"} : QStringList{});
        closeAlerts();
        // Takes the page off the stack so the next round starts from an empty one.
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
}

// The header's avatar is drawn as asked: rounded, in its 1-point border.
TEST_F(UserProfileTest, TheHeadersAvatarIsRoundedInItsBorder)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    auto *avatar = page->findChild<ImageView *>("profileAvatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->cornerRadius(), AvatarLook::kCornerRadius);
    const QColor border = SkinManage::colorNamed(QStringLiteral("myIconBorder_Color"));
    EXPECT_EQ(avatar->borderWidth(), 1);
    EXPECT_EQ(avatar->borderColor(), border);
    // A plain red picture, so a pixel that is not red must come from the border or from the cut
    // corner.
    QPixmap red(120, 120);
    red.fill(Qt::red);
    avatar->setImage(red);
    const QImage shot = avatar->grab().toImage();
    // The grabbed image is in device pixels, so sizes in points are multiplied by this ratio. With
    // a ratio of 2, the 4 points used below become pixel 8.
    const qreal dpr = shot.devicePixelRatio();
    const int h = int(avatar->height() * dpr);
    // Three samples tell the layers apart: the very corner lies outside the rounding, the middle
    // of the left edge is on the border, and 4 points further in is past the 1-point border and
    // shows the picture.
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::red)) << "a square corner";
    EXPECT_EQ(shot.pixelColor(0, h / 2), border) << "no border along the edge";
    EXPECT_EQ(shot.pixelColor(int(4 * dpr), h / 2), QColor(Qt::red));
    navigation()->setViewControllers({}, false);
    drainEvents();
}

// The followers' count beside its list follows each follow taken (48 in
// the record), and one's own following count with it.
TEST_F(UserProfileTest, FollowTogglePatchesTheStoreAndTheCountsOnlyOnSuccess)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    const QString add = rest("mobile/relation/addRelation/2002");
    const QString cancel = rest("mobile/relation/cancelRelation/2002");
    // Served in order: the first follow fails and the second succeeds.
    server->on("GET", add,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "关注失败"}}, 500), Reply::json(QJsonObject{})});
    server->on("GET", cancel, Reply::json(QJsonObject{}));
    // The title is rich text, so it goes through a text document to drop the markup and leave the
    // plain words.
    const auto followers = [page] {
        QTextDocument text;
        text.setHtml(page->findChild<Button *>("profileFans")->findChild<Label *>("title")->text());
        return text.toPlainText();
    };
    ASSERT_EQ(followers(), "48 关注者");
    // This is the shared session object and not a copy, so the page's changes to one's own
    // following count can be read from it. Starting at 5 makes both the step up and the step down
    // visible.
    const auto me = Common::getCurrentUserVo();
    me->nAttentionCount = 5;

    struct Step
    {
        const char *name;
        QString path;
        bool failed;
        bool followsAfter;
        const char *followersAfter;
        qint64 myFollowingAfter;
    };
    // Each step starts where the last one ended. The failure must leave 48 and 5 as they were, the
    // follow moves both up by one, and the unfollow brings both back.
    const QList<Step> steps = {
        {"a failed follow changes nothing", add, true, false, "48 关注者", 5},
        {"follow", add, false, true, "49 关注者", 6},
        {"unfollow", cancel, false, false, "48 关注者", 5},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = server->countOf(step.path);
        page->attentionAction();
        WAIT_FOR(server->countOf(step.path) > before);
        // A failed step cannot be awaited through the follow flag, which already has its expected
        // value of false. The alert is the sign that the answer has come.
        WAIT_FOR(step.failed ? !alertMessages().isEmpty()
                             : page->userVo()->bAttentioned == step.followsAfter);
        drainEvents();
        EXPECT_EQ(!alertMessages().isEmpty(), step.failed);
        closeAlerts();
        EXPECT_EQ(page->userVo()->bAttentioned, step.followsAfter);
        EXPECT_EQ(GroupAndUserDao().getUserInfoByUserID("2002") != nullptr, step.followsAfter);
        EXPECT_EQ(followers(), step.followersAfter);
        EXPECT_EQ(me->nAttentionCount, step.myFollowingAfter);
    }
}

// A follow taken on another record of the same person (a row of a list
// pushed over the profile) moves the profile's count too, once.
TEST_F(UserProfileTest, AFollowFromAnotherRecordMovesTheProfilesCount)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    server->on("GET", rest("mobile/relation/addRelation/2002"), Reply::json(QJsonObject{}));
    // A second object for the same person, with a count of its own. Only the id links it to the
    // profile's record.
    auto row = std::make_shared<UserVo>();
    row->strUserID = "2002";
    row->nFansCount = 48;
    bool answered = false;
    // Sent directly, as a list row might do it, and not through the page's attentionAction(). The
    // page has to learn of the follow by another way.
    FollowWrite::send(row, true, ServerResultBlock::detached([&answered](const auto &) { answered = true; }));
    WAIT_FOR(answered && page->userVo()->bAttentioned);
    // Gives a second update the chance to arrive. If the change were applied twice, the counts
    // below would be 50 and not 49.
    drainEvents();
    EXPECT_EQ(row->nFansCount, 49);
    EXPECT_EQ(page->userVo()->nFansCount, 49);
    // Looks at the raw markup, where the number directly follows a closing bracket, to see that
    // the label was rewritten along with the record.
    EXPECT_TRUE(
        page->findChild<Button *>("profileFans")->findChild<Label *>("title")->text().contains(">49 <"));
}

TEST_F(UserProfileTest, APickedPictureBecomesTheNewCover)
{
    // A 3000 x 2000 photo from the library: the server gets a 1000 x 1000
    // JPEG, and the cover shows it.
    const QString photo = QDir(TestRootListener::currentRoot()).filePath("photo.png");
    // Deliberately not square: scaling alone would give 1000 x 667, so a 1000 x 1000 result shows
    // that the picture was also made square.
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(photo));
    // Answers at once with the photo, so no file dialog opens and the test does not block.
    ImagePicker::setFileChooser(
        [photo](const QString &, bool, QWidget *, ImagePicker::FilesChosen done) { done({photo}); });
    // A new cover takes two requests: the upload, and then an update of the user that carries the
    // address as backPicUrl.
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", rest("mobile/webUser/update"), Reply::json(QJsonObject{}));

    UserProfileViewController *page = open("1001", profile("1001"));
    // Choice 1 of the sheet is the photo library; choice 0 is the camera.
    page->actionSheetClickedButtonAtIndex(1);
    // Waits for success or failure alike, so an error ends the wait early and the next line
    // reports it.
    WAIT_FOR(!bubbleTips(page).isEmpty() || !alertMessages().isEmpty());
    EXPECT_EQ(bubbleTips(page), QStringList{"您已成功更换了封面照片"});

    const auto uploads = server->requestsTo(rest("upload"));
    ASSERT_EQ(uploads.size(), 1);
    ASSERT_EQ(uploads[0].parts.size(), 1);
    QBuffer bytes;
    // Has to be set before the reader opens the buffer, because QBuffer ignores setData() while it
    // is open. The reader then judges the format from the bytes and not from a file name.
    bytes.setData(uploads[0].parts[0].data);
    QImageReader reader(&bytes);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(1000, 1000));
    EXPECT_EQ(server->requestsTo(rest("mobile/webUser/update"))[0].json.toObject().value("backPicUrl"),
              "img/a.png");
    // The server is sent the relative address, but the record holds the whole one.
    EXPECT_EQ(page->userVo()->strCoverImageURL, ServerURL::getWholeURL(QStringLiteral("img/a.png")));
    EXPECT_EQ(page->coverPicture().size(), QSize(1000, 1000));
    EXPECT_EQ(cover(page)->image().size(), QSize(1000, 1000));
    EXPECT_FALSE(page->findChild<ImageView *>("profileAddCover")->isVisibleTo(page));
}

TEST_F(UserProfileTest, NoCameraMeansTheCameraChoiceSaysSoAndOpensNothing)
{
    // A factory that gives null stands for a machine without a camera.
    StillCamera::setFactory([] { return std::unique_ptr<StillCamera>(); });
    UserProfileViewController *page = open("1001", profile("1001"));
    page->actionSheetClickedButtonAtIndex(0);
    drainEvents();
    // No picker may be left behind: the message replaces it and does not merely cover it.
    EXPECT_EQ(page->imagePicker(), nullptr);
    EXPECT_EQ(alertMessages(), QStringList{ImagePicker::noCameraText()});
    closeAlerts();
}

TEST_F(UserProfileTest, TheHeaderCollapsesWithTheBlurLevelsMadeAside)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    // A profile without a cover shows the theme colour; its blur levels come
    // later, from a worker.
    WAIT_FOR(!page->coverPicture().isNull());
    // Levels 0 to 10 make 11. They arrive from a worker, so the stops below would be checked too
    // early without this wait.
    WAIT_FOR(page->blurLevelCount() == 11);
    // The stops go as far as 100, and a table with too little content could not be scrolled there.
    WAIT_FOR(page->findChild<TableView *>("profileList")->maximumOffset() > 200);

    TableView *table = page->findChild<TableView *>("profileList");
    struct Stop
    {
        double y;
        bool collapsed;
        int blur;
        double titleOffset;
    };
    // The bar is still open at 32 and collapsed at 40, where the title starts 60 away and no blur
    // shows yet (-1). At 62 the title is 30 away with blur level 5, and at 100 it is in place with
    // level 10. The last stop returns to 0 to show that all of this is undone.
    const QList<Stop> stops = {{-64, false, -1, 0}, {32, false, -1, 0}, {40, true, -1, 60},
                               {62, true, 5, 30},   {100, true, 10, 0}, {0, false, -1, 0}};
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.y);
        // The stops are given as page offsets, so they are converted into the table's own offsets
        // first.
        table->setContentOffset(ProfileContentLists::tableOffset(stop.y));
        drainEvents();
        EXPECT_EQ(page->headerScroll().barIsCollapsed(), stop.collapsed);
        EXPECT_EQ(page->shownBlurLevel(), stop.blur);
        // While the bar is open its title is not shown, and the 0 listed for those stops is just a
        // filler.
        if (stop.collapsed) {
            EXPECT_EQ(page->barTitleOffset(), stop.titleOffset);
        }
        // The title label may not exist yet, and a missing one counts as not shown.
        EXPECT_EQ(page->findChild<Label *>("profileBarTitle") &&
                      page->findChild<Label *>("profileBarTitle")->isVisibleTo(page),
                  stop.collapsed);
        // However far the list is scrolled, the cover keeps at least 64 of its height.
        EXPECT_GE(cover(page)->height(), 64);
    }
}

TEST_F(UserProfileTest, AFailedLoadKeepsThePlaceholders)
{
    server->on("GET", rest("mobile/webUser/userDetail/3003"),
               Reply::json(QJsonObject{{"msg", "用户不存在"}}, 500));
    // Built by hand, because this test is about a page whose record never arrives.
    auto *page = new UserProfileViewController;
    page->setUserID("3003");
    show(page);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    closeAlerts();
    EXPECT_EQ(page->findChild<Label *>("profileName")->text(), "My Display Name");
    // Without a record the page does not ask for the shares either.
    EXPECT_EQ(server->countOf(rest("mobile/blog/blogs")), 0);

    // The card then has no record: no gender, points 0.
    page->viewUserDetailInfo();
    ASSERT_NE(page->userDetailView(), nullptr);
    // In the first section, row 3 is the gender and row 4 the points.
    const auto &rows = page->userDetailView()->aryUserSection();
    EXPECT_EQ(rows[0][3]->strValue, "");
    EXPECT_EQ(rows[0][4]->strValue, "0");
    EXPECT_TRUE(page->userDetailView()->view()->isVisible());
    page->userDetailView()->closeDetailView();
    drainEvents();
    // Closing hides the card's view but does not destroy it, so it can still be asked here.
    EXPECT_FALSE(page->userDetailView()->view()->isVisible());
}

TEST_F(UserProfileTest, EscapeClosesTheDetailCardAndKeepsTheProfile)
{
    server->on("GET", rest("mobile/webUser/userDetail/2002"), Reply::json(profile("2002")));
    PhoneWindow window;
    // A page below the profile, so that the second Escape has somewhere to go back to.
    auto *home = new ViewController;
    auto *nav = new NavigationController(home);
    window.setRootViewController(nav);
    window.show();
    auto *page = new UserProfileViewController;
    page->setUserID("2002");
    nav->pushViewController(page, false);
    WAIT_FOR(page->userVo() != nullptr);
    page->viewUserDetailInfo();
    QWidget *card = page->userDetailView()->view();
    ASSERT_TRUE(card->isVisible());

    // The same key does two things in turn: while the card is open it closes the card alone, and
    // once the card is gone it leaves the profile.
    QTest::keyClick(&window, Qt::Key_Escape);
    WAIT_FOR(!card->isVisible());
    EXPECT_EQ(nav->topViewController(), page);
    QTest::keyClick(&window, Qt::Key_Escape);
    WAIT_FOR(nav->topViewController() == home);
    drainEvents();
}

TEST_F(UserProfileTest, TheDetailCardFollowsTheLoadedRecord)
{
    // The first load fails, so the card can be opened without a record; the second load brings
    // one.
    server->on("GET", rest("mobile/webUser/userDetail/2002"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "慢"}}, 500), Reply::json(profile("2002"))});
    auto *page = new UserProfileViewController;
    page->setUserID("2002");
    show(page);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    closeAlerts();
    page->viewUserDetailInfo();
    EXPECT_EQ(page->userDetailView()->nameLabel()->text(), "");
    // The card stays open and is not asked for again, so the name and gender can only change if
    // the page passes the new record on to it.
    page->getUserDetail();
    WAIT_FOR(page->userVo() != nullptr);
    EXPECT_EQ(page->userDetailView()->nameLabel()->text(), "用户2002");
    EXPECT_EQ(page->userDetailView()->aryUserSection()[0][3]->strValue, "女");
}

TEST_F(UserProfileTest, CountButtonsOpenTheirLists)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    for (auto [button, type] :
         {std::pair{page->findChild<Button *>("profileFans"), UserListTypeFollowers},
          std::pair{page->findChild<Button *>("profileFollowing"), UserListTypeFollowing}}) {
        // The button handed over decides which list opens. Both buttons are looked up once, before
        // the loop, as the profile stays on the stack beneath the list.
        page->enterAttentionList(button);
        drainEvents();
        // Gives null if another kind of page is on top, which includes the case that nothing was
        // pushed.
        auto *list = dynamic_cast<CommonUserListViewController *>(navigation()->topViewController());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->userListType(), type);
        EXPECT_EQ(list->strUserID(), "2002");
        navigation()->popViewController(false);
        drainEvents();
    }
}

TEST_F(UserProfileTest, ASignatureShowsOnTwoLinesAtMost)
{
    struct Case
    {
        const char *name;
        QString signature;
        bool cut;
    };
    // 24 characters still fit whole, while 121 have to be cut.
    const QList<Case> cases = {
        {"short", "周末骑行", false},
        {"two lines", QString(24, QChar(u'路')), false},
        {"long", QString(120, QChar(u'路')) + "终", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject reply = profile("2002");
        QJsonObject info = reply.value("userInfo").toObject();
        info["signature"] = c.signature;
        reply["userInfo"] = info;
        UserProfileViewController *page = open("2002", reply);
        const QString shown = page->findChild<Label *>("profileSignature")->text();
        EXPECT_EQ(shown == c.signature, !c.cut);
        EXPECT_EQ(shown.endsWith(QStringLiteral("…")), c.cut);
        // What is shown takes two lines at most.
        Label twoLines(QStringLiteral("路\n路"));
        // The yardstick needs the same font, word wrap and width as the signature, or the two
        // heights could not be compared.
        twoLines.setFont(page->findChild<Label *>("profileSignature")->font());
        twoLines.setWordWrap(true);
        const int width = page->findChild<Label *>("profileSignature")->width();
        EXPECT_LE(page->findChild<Label *>("profileSignature")->heightForWidth(width),
                  twoLines.heightForWidth(width));
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
}

TEST_F(UserProfileTest, PullingDownStretchesTheCover)
{
    UserProfileViewController *page = open("2002", profile("2002"));
    TableView *table = page->findChild<TableView *>("profileList");
    // The first page of rows has to be in before the pull, so that it does not change the table in
    // the middle of it.
    WAIT_FOR(page->contentLists()->pendingLoads() == 0);
    EXPECT_EQ(cover(page)->height(), 160);
    const QPoint from(160, 300);
    QTest::mousePress(table, Qt::LeftButton, {}, from);
    // Moves in ten steps of 10, like a real drag, rather than in one jump.
    for (int dy = 10; dy <= 100; dy += 10)
        QTest::mouseMove(table, from + QPoint(0, dy));
    // The rows follow a pull at half speed; the cover grows with them.
    EXPECT_LT(table->contentOffset(), 0);
    // The offset is negative during a pull, so subtracting it makes the cover taller: an offset of
    // -50 gives 160 + 50 = 210.
    EXPECT_EQ(cover(page)->height(), qRound(160 - table->contentOffset()));
    QTest::mouseRelease(table, Qt::LeftButton, {}, from + QPoint(0, 100));
    // The table springs back over time after the release, so the resting height is checked once
    // the offset is 0 again.
    WAIT_FOR(table->contentOffset() == 0);
    drainEvents();
    EXPECT_EQ(cover(page)->height(), 160);
}

TEST_F(UserProfileTest, AShorterListBringsTheHeaderBackWithItsOffset)
{
    // Twelve shares make the list long enough to be scrolled to 500, and marking the page as the
    // last one keeps further rows from coming.
    server->on("POST", rest("mobile/blog/blogs"), Reply::json(sharePage(100, 12, true)));
    UserProfileViewController *page = open("2002", profile("2002"));
    TableView *table = page->findChild<TableView *>("profileList");
    WAIT_FOR(table->maximumOffset() > 600);
    table->setContentOffset(ProfileContentLists::tableOffset(500));
    drainEvents();
    ASSERT_TRUE(page->headerScroll().barIsCollapsed());

    // The list empties: the table can no longer be scrolled that far.
    page->model()->list(ProfileListTypeShares)->removeRecords<BlogVo>([](const auto &) { return true; });
    // The table takes in its smaller content here and pulls its offset back; before that the
    // header would still be collapsed.
    drainEvents();
    // 32 is an offset at which the bar is still open.
    EXPECT_LT(ProfileContentLists::pageOffset(table->contentOffset()), 32);
    EXPECT_FALSE(page->headerScroll().barIsCollapsed());
    // Worked out from the offset the table ended on, so the header must have followed the table's
    // own correction and not just a scroll by the user.
    EXPECT_EQ(cover(page)->height(), qRound(ProfileHeaderScroll::coverHeight(
                                         ProfileContentLists::pageOffset(table->contentOffset()))));
}
