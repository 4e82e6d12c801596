// The share lists against the fake server: their pages, shielded and deleted
// shares, and what a row shows and opens.
#include "ShareFeedFixture.h"

#include "support/TestVideo.h"

#include "core/CommonText.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "platform/NotificationCenter.h"
#include "platform/net/NetAccessManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareListViewController.h"
#include "share/rows/ShareListCell.h"
#include "ui/UiNotices.h"
#include "ui/lists/PagedListController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/TipNumLabel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Drives the share list screens, and single rows built by hand, against replies scripted on the
// fake server. A test first queues its JSON with server->on, because showing a list starts its
// first load at once; it then waits for the rows and acts through loadNewData, notifications or
// taps. The results are read back from the list's records, its table, the alerts and the
// navigation stack. The row tests fill a ShareListCell on the stack and use a list merely as its
// delegate. The current skin is state outside the fixture, so the test that switches it also puts
// it back.
TEST_F(FeedTest, AllSharesPageAppendsWithoutDuplicatesAndKeepsRowsOnAnEmptyFirstPage)
{
    const QString path = rest("mobile/3.0/home/list");
    // Replies are taken in request order, so the calls below must keep this order: first load,
    // next page, empty refresh, refresh with one row.
    server->on("POST", path,
               QList<Reply>{Reply::json(feedPage(range(1, 10))), Reply::json(feedPage(range(9, 18))),
                            Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}),
                            Reply::json(feedPage({30}, true))});
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    WAIT_FOR(all->aryShare().size() == 10);
    // Compares the whole body, so an extra key fails too. The page number is a JSON number but the
    // page size is a string, and the two types do not compare equal.
    EXPECT_EQ(bodyOf(server->requestsTo(path).first()),
              (QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}}));
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/top")), 1);

    // False asks for the page after the last one and appends it; true, further down, starts again
    // at page 1.
    all->loadNewData(false);
    // Pages 1 to 10 and 9 to 18 overlap in 9 and 10: 10 + 10 - 2 = 18 rows.
    WAIT_FOR(all->aryShare().size() == 18);
    EXPECT_EQ(streamIds(all->aryShare()).count(QStringLiteral("9")), 1);

    // An empty first page leaves the rows; the footer ends on the last page.
    all->loadNewData(true);
    // The row count stays at 18 whatever this reply does, so it cannot show that the reply was
    // handled. The third request and the end of loading do.
    WAIT_FOR(server->countOf(path) == 3 && !all->pagedList()->isLoading());
    EXPECT_EQ(all->aryShare().size(), 18);
    EXPECT_TRUE(all->shareTable()->hasNoMoreData());
    // Index 2 is the third request. A refresh goes back to page 1 instead of counting on to 3.
    EXPECT_EQ(bodyOf(server->requestsTo(path).at(2))["pageInfo"].toObject()["pageNumber"].toInt(), 1);

    // A first page with rows replaces everything.
    all->loadNewData(true);
    WAIT_FOR(all->aryShare().size() == 1);
    EXPECT_EQ(streamIds(all->aryShare()), QList<QString>{"30"});
}

// Makes the replies arrive in the opposite order to their requests: page 2 is held by the server
// while a refresh asked later is answered. The rows must then be those of the refresh alone.
TEST_F(FeedTest, LateSecondPageAfterARefreshIsDropped)
{
    const QString path = rest("mobile/3.0/home/list");
    server->on("POST", path,
               QList<Reply>{Reply::json(feedPage(range(1, 10))),
                            Reply::json(feedPage(range(11, 20))).untilReleased(),
                            Reply::json(feedPage(range(31, 40)))});
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    WAIT_FOR(all->aryShare().size() == 10);
    // Counting starts once page 1's rows are in, so that one finished reply can stand for the
    // refresh and two for the refresh and page 2.
    QSignalSpy replies(NetworkAccess::manager(), &NetAccessManager::finished);
    all->loadNewData(false);
    // The page 2 request must reach the server before the refresh is sent; otherwise the refresh
    // would take the held reply, which is second in the queue.
    WAIT_FOR(server->countOf(path) == 2);
    all->loadNewData(true);
    // Both replies in: the refresh first, the late page 2 after it.
    WAIT_FOR(replies.count() == 1);
    // Released after the refresh is answered, which makes page 2 the late one. It is an ASSERT
    // because without a held reply the next wait could not succeed.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(replies.count() == 2);
    // The signal tells that a reply finished, not that the list has dealt with it. Running the
    // pending events gives a wrongly accepted page 2 the chance to show.
    drainEvents();
    QList<QString> expected;
    for (int id : range(31, 40))
        expected.append(QString::number(id));
    // Comparing the full ordered list catches both mistakes: 11 to 20 appended after the refresh,
    // or put in its place.
    EXPECT_EQ(streamIds(all->aryShare()), expected);
}

// Keeps two lists alive at once and posts one notice to both. The all-shares list must load again
// and go back to its top, while the followed list keeps its rows, its offset and its single
// request.
TEST_F(FeedTest, RefreshShareListReloadsOnlyTheAllSharesPage)
{
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage(range(1, 10))));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(41, 50))));
    // No type is set here, and the cover flow found below shows that this list is an all-shares
    // one by default.
    auto *all = new ShareListViewController;
    auto *followed = new ShareListViewController;
    // The type goes in before the view loads, because loading the view sends the request whose
    // address depends on it.
    followed->setShareListType(ShareListViewController::ShareListTypeAttention);
    show(all);
    // This list is not put on screen, so it gets its size by hand and its view is loaded
    // explicitly.
    followed->resize(320, 500);
    followed->loadViewIfNeeded();
    WAIT_FOR(all->aryShare().size() == 10 && followed->aryShare().size() == 10);
    EXPECT_EQ(followed->coverFlow(), nullptr);
    ASSERT_NE(all->coverFlow(), nullptr);
    // Both tables are moved away from 0 first; a list already at its top could not show whether
    // the notice scrolled it.
    all->shareTable()->setContentOffset(600);
    followed->shareTable()->setContentOffset(300);

    NotificationCenter::defaultCenter().postNotification(UiNotices::kRefreshShareList);
    WAIT_FOR(server->countOf(rest("mobile/3.0/home/list")) == 2);
    WAIT_FOR(all->shareTable()->contentOffset() == 0);
    // Lets work that the notice may have queued for the followed list run before its count and
    // offset are checked.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/attention/list")), 1);
    EXPECT_EQ(followed->shareTable()->contentOffset(), 300);
    // This list was not handed to show(), so the test still owns it and must delete it.
    delete followed;
}

// Authors 7, 8, 7, 9, 7 get ids 1 to 5. Shielding author 7 from the first row must also take out
// rows 3 and 5, which are not next to it, and leave 2 and 4.
TEST_F(FeedTest, ShieldingAnAuthorRemovesAllTheirRows)
{
    QJsonArray content;
    const QStringList authors{"7", "8", "7", "9", "7"};
    for (int i = 0; i < authors.size(); ++i)
        content.append(share(i + 1, authors[i]));
    server->on("POST", rest("mobile/3.0/home/attention/list"),
               Reply::json(QJsonObject{{"content", content}}));
    // The same address is asked twice: the first try fails with a 500, the second succeeds.
    server->on("GET", rest("mobile/3.0/user/shield/7"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "稍后再试"}}, 500), Reply::json(QJsonObject{})});
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 5);

    // Goes the user's way through a shield: the first row's arrow, the menu's first button, then
    // the confirmation's first button. An ASSERT inside a lambda leaves the lambda, not the test,
    // and needs it to return void.
    const auto shield = [&] {
        auto *cell = qobject_cast<ShareListCell *>(followed->shareTable()->cellForRow({0, 0}));
        ASSERT_NE(cell, nullptr);
        cell->buttonAction(cell->btnArrow);
        AlertView *menu = lastAlert();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->buttonTitleAtIndex(0), QStringLiteral("屏蔽"));
        menu->dismissWithClickedButtonIndex(0, false);
        // Asked for again, since dismissing the menu brings up a second alert and the old pointer
        // still means the menu.
        AlertView *confirm = lastAlert();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->title(), QStringLiteral("屏蔽后，将不再收到对方的留言和发送的消息"));
        confirm->dismissWithClickedButtonIndex(0, false);
    };
    // A failed shield keeps every row and says why.
    shield();
    // The null check covers the time after the confirmation is gone and before the failure is
    // reported.
    WAIT_FOR(lastAlert() && lastAlert()->message() == QStringLiteral("网络错误,请稍后再试"));
    EXPECT_EQ(followed->aryShare().size(), 5);
    // Cleared away so that lastAlert() finds the new menu in the second round.
    lastAlert()->dismissWithClickedButtonIndex(0, false);

    shield();
    WAIT_FOR(followed->aryShare().size() == 2);
    EXPECT_EQ(streamIds(followed->aryShare()), (QList<QString>{"2", "4"}));
    EXPECT_EQ(followed->shareTable()->numberOfRows(0), 2);
    // Heights are cached per row, so those of the removed rows must go as well. It is an upper
    // bound because a remaining row need not have been measured.
    EXPECT_LE(followed->cachedHeightCount(), 2);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/shield/7")), 2);
}

// Posts the detail's notice three times: with an equal copy, with no share, and with the very
// record the list holds. Just the last may remove a row, so the match is on the shared pointer and
// not on the id.
TEST_F(FeedTest, ADeletedShareLeavesByIdentityOnly)
{
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(1, 3))));
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 3);
    // Held by value, so the record outlives its removal from the list.
    const auto shown = followed->aryShare().at(1);
    auto lookalike = std::make_shared<BlogVo>(*shown);

    auto &center = NotificationCenter::defaultCenter();
    center.postNotification(ShareNotices::kRefreshShareListFromDetail, QVariant::fromValue(lookalike));
    center.postNotification(ShareNotices::kRefreshShareListFromDetail);
    EXPECT_EQ(followed->aryShare().size(), 3);
    center.postNotification(ShareNotices::kRefreshShareListFromDetail, QVariant::fromValue(shown));
    // Checked without a wait: the row must be gone by the time postNotification returns.
    EXPECT_EQ(streamIds(followed->aryShare()), (QList<QString>{"1", "3"}));
    EXPECT_EQ(followed->shareTable()->numberOfRows(0), 2);
}

TEST_F(FeedTest, TappingARowOpensItsDetailOrSaysTheDataIsBad)
{
    QJsonArray content{share(1), share(2)};
    // The second share is replaced by one without an id; the list still shows it, but a tap cannot
    // open it.
    content[1] = QJsonObject{{"type", "blog"}, {"titleName", "无编号"}};
    server->on("POST", rest("mobile/3.0/home/attention/list"),
               Reply::json(QJsonObject{{"content", content}}));
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 2);
    // The bad row goes first, while the stack holds just the list, so a count of 1 proves that
    // nothing was pushed.
    followed->didSelectRow(followed->shareTable(), {0, 1});
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("数据异常，请求失败"));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    followed->didSelectRow(followed->shareTable(), {0, 0});
    drainEvents();
    auto *detail = qobject_cast<ShareDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // The detail holds the same record as the row, not a copy. Removal by identity depends on
    // this.
    EXPECT_EQ(detail->model()->original(), followed->aryShare().at(0));
}

// With title height T and body height B, the text row is T + B + 123.5, the link row T + 155.5 and
// the empty one T + 123.5. Pictures or a video give a flat 192, however long the text is.
TEST_F(FeedTest, RowHeights)
{
    const double width = 320;
    const QFont title = Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14);
    const QFont text = Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
    const auto fit = [&](const QString &s, const QFont &font) {
        // The text wraps at 320 - 75 = 245; the height has no limit, so the full wrapped height
        // comes back.
        return Common::getStringSize(s, font, QSizeF(width - 75, std::numeric_limits<double>::max()),
                                     LineBreakMode::ByWordWrapping)
            .height();
    };
    const QString longText = QString(QStringLiteral("很长的正文，")).repeated(30);
    struct Case
    {
        const char *name;
        QStringList pictures;
        QStringList videos;
        QString link;
        QString body;
        double expected;
    };
    const Case cases[] = {
        {"pictures", {"http://h/a-mid.jpg"}, {}, {}, longText, 192},
        {"video", {}, {"http://h/v.mp4"}, {}, longText, 192},
        {"text", {}, {}, {}, longText, fit("标题", title) + 83.5 + fit(longText, text) + 40},
        {"link", {}, {}, "http://x", longText, fit("标题", title) + 83.5 + 32 + 40},
        {"empty text", {}, {}, {}, {}, fit("标题", title) + 83.5 + 40},
    };
    for (const Case &c : cases) {
        // A new record for each case, so no picture, video or link is left over from the one
        // before.
        BlogVo blog;
        blog.strTitle = QStringLiteral("标题");
        blog.strText = c.body;
        blog.aryPictureUrl = c.pictures;
        blog.aryVideoUrl = c.videos;
        blog.strShareLink = c.link;
        EXPECT_DOUBLE_EQ(ShareListCell::heightFor(blog, width), c.expected) << c.name;
    }
    EXPECT_GT(fit(longText, text), fit("一行", text)); // the long text wraps
}

TEST_F(FeedTest, AReusedRowShowsNothingOfThePreviousRecord)
{
    // One cell is filled again and again, with prepareForReuse() before each new record, as a
    // table does with its rows.
    ShareListCell cell;
    cell.resize(320, 192);
    auto question = std::make_shared<BlogVo>();
    question->setType(QStringLiteral("qa"));
    question->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/never-mid.jpg")};
    cell.setEntity(question);
    EXPECT_FALSE(cell.imgViewType->image().isNull());
    // The cell is not on screen yet, so isVisible() would be false for its children. isVisibleTo()
    // tells whether they would show along with it.
    EXPECT_FALSE(cell.imgViewPraiseIcon->isVisibleTo(&cell));
    EXPECT_EQ(cell.lblPicNum->text(), QStringLiteral("1"));

    auto answer = std::make_shared<BlogVo>();
    answer->setType(QStringLiteral("answer"));
    cell.prepareForReuse();
    cell.setEntity(answer);
    EXPECT_TRUE(cell.imgViewType->image().isNull());
    EXPECT_TRUE(cell.imgViewPraiseIcon->isVisibleTo(&cell));
    EXPECT_FALSE(cell.imgViewSharePic->isVisibleTo(&cell));

    // A first frame that comes after the row moved on is not taken.
    auto video = std::make_shared<BlogVo>();
    video->setType(QStringLiteral("blog"));
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(writeTestVideo(clip, 640, 480, 0));
    video->aryVideoUrl = {QUrl::fromLocalFile(clip).toString()};
    // Starts fetching the first frame, and the row is given another record before the result can
    // be delivered.
    cell.setEntity(video);
    auto plain = std::make_shared<BlogVo>();
    plain->setType(QStringLiteral("blog"));
    plain->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/p-mid.jpg")};
    cell.prepareForReuse();
    cell.setEntity(plain);
    const QPixmap placeholder = cell.imgViewSharePic->image();
    // Both steps are needed: the pool finishes the frame, then the event loop delivers it. Without
    // them the check would pass before a late frame had its chance.
    QThreadPool::globalInstance()->waitForDone();
    drainEvents();
    EXPECT_EQ(cell.imgViewSharePic->image().cacheKey(), placeholder.cacheKey());

    // One that comes in time is.
    cell.prepareForReuse();
    cell.setEntity(video);
    EXPECT_FALSE(cell.imgViewVideoIcon->isHidden());
    EXPECT_TRUE(cell.lblPicNum->isHidden());
    // The frame is 640 wide, so a width of 400 also shows that it was scaled down for the row.
    WAIT_FOR(cell.imgViewSharePic->image().width() == 400);
}

// A row keeps what it measured and looked up, but never past a change: a
// record's new texts and a new skin show when the row is filled again.
TEST_F(FeedTest, ARowFilledAgainShowsTheRecordAndTheSkinAsTheyAreNow)
{
    ShareListCell cell;
    cell.resize(320, 192);
    auto blog = std::make_shared<BlogVo>();
    blog->setType(QStringLiteral("blog"));
    blog->strTitle = QStringLiteral("旧标题");
    blog->strText = QStringLiteral("旧正文");
    cell.setEntity(blog);
    EXPECT_EQ(cell.lblTitle->text(), QStringLiteral("旧标题"));
    // The cache key identifies the pixmap's contents, which makes it a cheap way to tell later
    // whether the icon was exchanged.
    const qint64 dayIcon = cell.imgViewType->image().cacheKey();
    const QColor dayTitle = cell.lblTitle->palette().color(QPalette::WindowText);

    // The same record is changed in place, so a row that compared just the pointer would keep the
    // old texts.
    blog->strTitle = QStringLiteral("新标题");
    blog->strText = QString(QStringLiteral("新正文很长。")).repeated(40);
    cell.prepareForReuse();
    cell.setEntity(blog);
    EXPECT_EQ(cell.lblTitle->text(), QStringLiteral("新标题"));
    EXPECT_TRUE(cell.lblContent->text().startsWith(QStringLiteral("新正文很长。")));
    EXPECT_TRUE(cell.lblContent->text().endsWith(QStringLiteral("…"))) << "cut to the row's lines";

    // No skin notice is posted, so filling the row again must be enough to pick up the new icon
    // and colours.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    cell.prepareForReuse();
    cell.setEntity(blog);
    EXPECT_NE(cell.imgViewType->image().cacheKey(), dayIcon);
    EXPECT_NE(cell.lblTitle->palette().color(QPalette::WindowText), dayTitle);
    // The skin is static state and would carry over into later tests.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(FeedTest, APictureTapOpensTheViewerAtTheFirstPicture)
{
    // The row asks its list, and the list's screen opens the viewer.
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *host = list(ShareListViewController::ShareListTypeAll);
    ShareListCell cell;
    cell.resize(320, 192);
    auto blog = std::make_shared<BlogVo>();
    blog->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/a-mid.jpg"),
                           QStringLiteral("http://127.0.0.1:1/b-mid.jpg")};
    cell.setEntity(blog);
    cell.tapContentImageView();
    drainEvents();
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "a row without its list opens nothing";
    cell.setDelegate(host);
    cell.tapContentImageView();
    drainEvents();
    auto *viewer = qobject_cast<PhotoPagerViewController *>(navigation->topViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->bShowImageNumBarBtn());
    EXPECT_EQ(viewer->photoCount(), 2);
    EXPECT_EQ(viewer->currentIndex(), 0);
    // The full-size address is the shown one without "-mid": b-mid.jpg gives b.jpg, with the
    // smaller picture kept as second choice. value() yields an empty list if the entry is absent.
    EXPECT_EQ(blog->aryMaxPictureUrl.value(1), (QStringList{QStringLiteral("http://127.0.0.1:1/b.jpg"),
                                                            QStringLiteral("http://127.0.0.1:1/b-mid.jpg")}));
}

TEST_F(FeedTest, AVideoTapPlaysTheVideo)
{
    // The player stands in, named by what it plays (it keeps nothing of this test).
    ScreenRegistry::add("MessageModule", "DocViewController", [](const QVariantMap &p) {
        auto *player = new ViewController;
        // The address goes into the object name, where the test can read it without knowing the
        // real player's type.
        player->setObjectName(QStringLiteral("player ") + p.value(RouteKey::urlFile).toString());
        return player;
    });
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *host = list(ShareListViewController::ShareListTypeAll);
    ShareListCell cell;
    cell.resize(320, 192);
    auto blog = std::make_shared<BlogVo>();
    blog->aryVideoUrl = {QStringLiteral("http://127.0.0.1:1/v.mp4")};
    cell.setEntity(blog);
    cell.setDelegate(host);
    cell.tapContentImageView();
    drainEvents();
    // topScreen() also finds a screen presented over the stack, which topViewController() would
    // not give here.
    ViewController *shown = ViewController::topScreen(navigation);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("player http://127.0.0.1:1/v.mp4"));
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "played over the list, not pushed";
}

// The row's author and link open what the detail's open: the author's
// profile, and the link routed (here a profile link, user 42).
TEST_F(FeedTest, TheAvatarAndTheLinkOfARowOpenTheirScreens)
{
    // A stand-in profile that names its user (it stays registered: it keeps
    // nothing of this test).
    ScreenRegistry::add("UserModule", "UserProfileViewController", [](const QVariantMap &p) {
        auto *profile = new ViewController;
        profile->setObjectName(QStringLiteral("profile ") + p.value(RouteKey::strUserID).toString());
        return profile;
    });
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *host = list(ShareListViewController::ShareListTypeAll);
    ShareListCell cell;
    cell.resize(320, 192);
    auto blog = std::make_shared<BlogVo>();
    blog->strCreateBy = QStringLiteral("7");
    blog->strShareLink = QStringLiteral("http://intranet.example.com/#/me/42");
    blog->strLinkTitle = QStringLiteral("李四的主页");
    cell.setEntity(blog);
    cell.setDelegate(host);
    // The clicks below use the positions of the row's parts, so the row must be shown and laid out
    // first.
    cell.show();
    drainEvents();
    const int screens = int(navigation->viewControllers().size());

    QTest::mouseClick(cell.headerView, Qt::LeftButton, {}, cell.headerView->rect().center());
    drainEvents();
    ASSERT_EQ(navigation->viewControllers().size(), screens + 1);
    EXPECT_EQ(navigation->topViewController()->objectName(), QStringLiteral("profile 7"));

    ASSERT_TRUE(cell.viewLinkCotainer->isVisibleTo(&cell));
    // The click is sent to the row itself at the link's centre, so the point has to be in the
    // row's coordinates.
    const QPoint link = cell.viewLinkCotainer->mapTo(&cell, cell.viewLinkCotainer->rect().center());
    QTest::mouseClick(&cell, Qt::LeftButton, {}, link);
    drainEvents();
    // The first profile is still on the stack, hence two more screens than at the start.
    ASSERT_EQ(navigation->viewControllers().size(), screens + 2);
    EXPECT_EQ(navigation->topViewController()->objectName(), QStringLiteral("profile 42"));
}
