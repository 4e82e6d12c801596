// The share home's pages against the fake server: the share lists, the
// top-share carousel, collected shares and the daily sign-in.
#include "ShareScreenTest.h"
#include "support/TestVideo.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/CollectionShareViewController.h"
#include "share/feed/ShareCoverFlowCell.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/feed/ShareListViewController.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/StoreCollectionCell.h"
#include "share/search/MainSearchViewController.h"
#include "ui/UiNotices.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/layouts/StackedCardLayout.h"
#include "ui/lists/PagedListController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/screens/SwipePageContainer.h"
#include "ui/views/InsetsTextField.h"
#include "ui/views/RewardAnimationView.h"
#include "ui/views/TableNoDataView.h"
#include "ui/views/TipNumLabel.h"

#include "platform/net/NetAccessManager.h"
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Builds share records as the server would send them, then runs the share home's screens against
// those replies. Each test works through the same steps: queue the replies, show the screen (which
// starts its load), wait for the records, act, and check records, views, requests and navigation.
// FeedTest gives the carousel an empty answer by default, and tests about the carousel register
// their own before they show a list. The server and the navigation come from the base fixture,
// while the skin and the phone's measures are global, so their order of setting matters.
QJsonObject share(int id, const QString &author = QStringLiteral("7"), const QJsonObject &extra = {})
{
    QJsonObject s{{"id", id},
                  {"type", "blog"},
                  {"titleName", QStringLiteral("分享 %1").arg(id)},
                  {"streamText", QStringLiteral("正文 %1").arg(id)},
                  {"createBy", author},
                  {"userNickname", QStringLiteral("作者%1").arg(author)},
                  {"createDate", "2026-12-01 09:30:00"}};
    // insert() replaces a key that is already there, so extra can change a default as well as add
    // to it: {"type", "qa"} turns the blog into a question.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// The page says there is more to come unless last is true, which is what lets a test ask for the
// next page without saying so.
QJsonObject feedPage(const QList<int> &ids, bool last = false)
{
    QJsonArray content;
    for (int id : ids)
        content.append(share(id));
    return QJsonObject{{"content", content}, {"lastPage", last}};
}

// Both ends are included: range(9, 18) gives ten ids. With from greater than to, the result is
// empty.
QList<int> range(int from, int to)
{
    QList<int> ids;
    for (int i = from; i <= to; ++i)
        ids.append(i);
    return ids;
}

// Ids go out as JSON numbers but are kept as strings, so expectations are written as "9" and not
// 9. The order is the list's own, so a comparison checks the order too.
QList<QString> shownIds(const QList<std::shared_ptr<BlogVo>> &blogs)
{
    QList<QString> ids;
    for (const auto &b : blogs)
        ids.append(b->streamId);
    return ids;
}

// Common ground for the screen tests: a default carousel reply, a way to show a list of a given
// type, and a reader for request bodies.
class FeedTest : public ShareScreenTest
{
protected:
    // The base class goes first because the server is used right after it. A test that registers
    // the same address again replaces this empty carousel.
    void SetUp() override
    {
        ShareScreenTest::SetUp();
        server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{}));
    }
    ShareListViewController *list(unsigned type)
    {
        auto *list = new ShareListViewController;
        // Must come before show(): the view's first load chooses its address by this type.
        list->setShareListType(type);
        show(list);
        return list;
    }
    // A body that is empty or not an object gives an empty object, so a wrong request turns up as
    // a failed comparison.
    static QJsonObject bodyOf(const HttpRequest &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
};

} // namespace

// Walks one list through four replies: 10 rows, a page that overlaps by two, an empty first page
// and a first page with one row. The row counts run 10, 18, 18, 1.
TEST_F(FeedTest, AllSharesPageAppendsWithoutDuplicatesAndKeepsRowsOnAnEmptyFirstPage)
{
    const QString path = rest("mobile/3.0/home/list");
    server->on("POST", path,
               QList<Reply>{Reply::json(feedPage(range(1, 10))), Reply::json(feedPage(range(9, 18))),
                            Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}),
                            Reply::json(feedPage({30}, true))});
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    // Page 2 may be asked for only after page 1 is in, or the replies would not match the steps
    // they were written for.
    WAIT_FOR(all->aryShare().size() == 10);
    EXPECT_EQ(bodyOf(server->requestsTo(path).first()),
              (QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}}));
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/top")), 1);

    all->loadNewData(false);
    WAIT_FOR(all->aryShare().size() == 18);
    // Id 9 is on both pages, so a single hit shows that the second copy was dropped.
    EXPECT_EQ(shownIds(all->aryShare()).count(QStringLiteral("9")), 1);

    // An empty first page leaves the rows; the footer ends on the last page.
    all->loadNewData(true);
    // Waits for the request and the end of loading, since a kept list of 18 rows looks the same
    // before and after the reply.
    WAIT_FOR(server->countOf(path) == 3 && !all->pagedList()->isLoading());
    EXPECT_EQ(all->aryShare().size(), 18);
    EXPECT_TRUE(all->shareTable()->hasNoMoreData());
    EXPECT_EQ(bodyOf(server->requestsTo(path).at(2))["pageInfo"].toObject()["pageNumber"].toInt(), 1);

    // A first page with rows replaces everything.
    all->loadNewData(true);
    // The count falls from 18 to 1, so here it is a sufficient sign that the reply was applied.
    WAIT_FOR(all->aryShare().size() == 1);
    EXPECT_EQ(shownIds(all->aryShare()), QList<QString>{"30"});
}

// A reply belongs to the state of the list when it was asked for. Once a refresh has replaced the
// rows, a page 2 from before must not be appended to them.
TEST_F(FeedTest, LateSecondPageAfterARefreshIsDropped)
{
    const QString path = rest("mobile/3.0/home/list");
    server->on("POST", path,
               QList<Reply>{Reply::json(feedPage(range(1, 10))),
                            Reply::json(feedPage(range(11, 20))).untilReleased(),
                            Reply::json(feedPage(range(31, 40)))});
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    WAIT_FOR(all->aryShare().size() == 10);
    QSignalSpy replies(NetworkAccess::manager(), &NetAccessManager::finished);
    all->loadNewData(false);
    // Sending is asynchronous; without this wait the refresh could arrive first and be given the
    // held reply.
    WAIT_FOR(server->countOf(path) == 2);
    all->loadNewData(true);
    // Both replies in: the refresh first, the late page 2 after it.
    WAIT_FOR(replies.count() == 1);
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(replies.count() == 2);
    // Gives the list time to handle the late reply, so that the comparison does not pass merely by
    // being early.
    drainEvents();
    QList<QString> expected;
    for (int id : range(31, 40))
        expected.append(QString::number(id));
    EXPECT_EQ(shownIds(all->aryShare()), expected);
}

// The notice is broadcast, and each list decides whether it is meant. The check therefore needs
// both kinds of list alive, loaded and scrolled.
TEST_F(FeedTest, RefreshShareListReloadsOnlyTheAllSharesPage)
{
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage(range(1, 10))));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(41, 50))));
    auto *all = new ShareListViewController;
    auto *followed = new ShareListViewController;
    followed->setShareListType(ShareListViewController::ShareListTypeAttention);
    show(all);
    followed->resize(320, 500);
    // Loads the view, and with it the first page, without putting the list on the navigation
    // stack.
    followed->loadViewIfNeeded();
    WAIT_FOR(all->aryShare().size() == 10 && followed->aryShare().size() == 10);
    EXPECT_EQ(followed->coverFlow(), nullptr);
    ASSERT_NE(all->coverFlow(), nullptr);
    all->shareTable()->setContentOffset(600);
    followed->shareTable()->setContentOffset(300);

    NotificationCenter::defaultCenter().postNotification(UiNotices::kRefreshShareList);
    WAIT_FOR(server->countOf(rest("mobile/3.0/home/list")) == 2);
    // The jump to the top is waited for separately, as the request may reach the server before the
    // table has moved.
    WAIT_FOR(all->shareTable()->contentOffset() == 0);
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/attention/list")), 1);
    EXPECT_EQ(followed->shareTable()->contentOffset(), 300);
    // Deleted by hand because it was not passed to show().
    delete followed;
}

// Shows that a shield works by author and not by row: one tap on row 1 also removes rows 3 and 5.
// The failed first try proves that rows go after the server agreed, not at the tap.
TEST_F(FeedTest, ShieldingAnAuthorRemovesAllTheirRows)
{
    QJsonArray content;
    const QStringList authors{"7", "8", "7", "9", "7"};
    for (int i = 0; i < authors.size(); ++i)
        content.append(share(i + 1, authors[i]));
    server->on("POST", rest("mobile/3.0/home/attention/list"),
               Reply::json(QJsonObject{{"content", content}}));
    server->on("GET", rest("mobile/3.0/user/shield/7"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "稍后再试"}}, 500), Reply::json(QJsonObject{})});
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 5);

    // Used twice, and row 0 is author 7's both times, because the failed try changes nothing. The
    // cell is fetched anew in each round.
    const auto shield = [&] {
        auto *cell = qobject_cast<ShareListCell *>(followed->shareTable()->cellForRow({0, 0}));
        ASSERT_NE(cell, nullptr);
        cell->buttonAction(cell->btnArrow);
        AlertView *menu = lastAlert();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->buttonTitleAtIndex(0), QStringLiteral("屏蔽"));
        menu->dismissWithClickedButtonIndex(0, false);
        // A second lookup is needed: this alert comes up in answer to the menu's button.
        AlertView *confirm = lastAlert();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->title(), QStringLiteral("屏蔽后，将不再收到对方的留言和发送的消息"));
        confirm->dismissWithClickedButtonIndex(0, false);
    };
    // A failed shield keeps every row and says why.
    shield();
    WAIT_FOR(lastAlert() && lastAlert()->message() == QStringLiteral("网络错误,请稍后再试"));
    EXPECT_EQ(followed->aryShare().size(), 5);
    // Without this the failure alert would still be open when the second round looks for its menu.
    lastAlert()->dismissWithClickedButtonIndex(0, false);

    shield();
    WAIT_FOR(followed->aryShare().size() == 2);
    EXPECT_EQ(shownIds(followed->aryShare()), (QList<QString>{"2", "4"}));
    // The table must agree with the records, or it would ask for rows that no longer exist.
    EXPECT_EQ(followed->shareTable()->numberOfRows(0), 2);
    EXPECT_LE(followed->cachedHeightCount(), 2);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/shield/7")), 2);
}

// An equal copy and a notice without a share must leave all three rows; the list's own record, id
// 2, must go and leave 1 and 3.
TEST_F(FeedTest, ADeletedShareLeavesByIdentityOnly)
{
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(1, 3))));
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 3);
    const auto shown = followed->aryShare().at(1);
    // The copy has the same id and texts but another address, so a match by id would wrongly
    // remove the row.
    auto lookalike = std::make_shared<BlogVo>(*shown);

    auto &center = NotificationCenter::defaultCenter();
    center.postNotification(ShareNotices::kRefreshShareListFromDetail, QVariant::fromValue(lookalike));
    center.postNotification(ShareNotices::kRefreshShareListFromDetail);
    // One check covers both notices before it, as neither may change the count.
    EXPECT_EQ(followed->aryShare().size(), 3);
    center.postNotification(ShareNotices::kRefreshShareListFromDetail, QVariant::fromValue(shown));
    EXPECT_EQ(shownIds(followed->aryShare()), (QList<QString>{"1", "3"}));
    EXPECT_EQ(followed->shareTable()->numberOfRows(0), 2);
}

// A row without an id is listed but not opened: it brings an alert, and the stack keeps its one
// screen. The good row then opens a detail on the same record.
TEST_F(FeedTest, TappingARowOpensItsDetailOrSaysTheDataIsBad)
{
    QJsonArray content{share(1), share(2)};
    content[1] = QJsonObject{{"type", "blog"}, {"titleName", "无编号"}};
    server->on("POST", rest("mobile/3.0/home/attention/list"),
               Reply::json(QJsonObject{{"content", content}}));
    ShareListViewController *followed = list(ShareListViewController::ShareListTypeAttention);
    WAIT_FOR(followed->aryShare().size() == 2);
    followed->didSelectRow(followed->shareTable(), {0, 1});
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("数据异常，请求失败"));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    followed->didSelectRow(followed->shareTable(), {0, 0});
    drainEvents();
    auto *detail = qobject_cast<ShareDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // Compares pointers. With a copy, changes made in the detail would not reach the row.
    EXPECT_EQ(detail->model()->original(), followed->aryShare().at(0));
}

// The expected heights are built from measured text and not from fixed totals, because the fonts
// at hand decide the text heights. Rows with a picture or a video are 192 in any font.
TEST_F(FeedTest, RowHeights)
{
    const double width = 320;
    const QFont title = Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14);
    const QFont text = Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
    // Measures as the row is expected to: 75 less than the row's width, so 245 here, with no limit
    // on the height.
    const auto fit = [&](const QString &s, const QFont &font) {
        return Common::getStringSize(s, font, QSizeF(width - 75, std::numeric_limits<double>::max()),
                                     LineBreakMode::ByWordWrapping)
            .height();
    };
    const QString longText = QString(QStringLiteral("很长的正文，")).repeated(30);
    // The long body stays in the picture, video and link cases, which shows that it adds nothing
    // to their height.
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
        BlogVo blog;
        blog.strTitle = QStringLiteral("标题");
        blog.strText = c.body;
        blog.aryPictureUrl = c.pictures;
        blog.aryVideoUrl = c.videos;
        blog.strShareLink = c.link;
        // The height is asked of the class and not of a cell, so it depends on the record and the
        // width alone.
        EXPECT_DOUBLE_EQ(ShareListCell::heightFor(blog, width), c.expected) << c.name;
    }
    EXPECT_GT(fit(longText, text), fit("一行", text)); // the long text wraps
}

// Sends one cell through a question, an answer, a video and a picture. Icons, visibility and late
// pictures of one record must not be seen with the next.
TEST_F(FeedTest, AReusedRowShowsNothingOfThePreviousRecord)
{
    ShareListCell cell;
    cell.resize(320, 192);
    auto question = std::make_shared<BlogVo>();
    question->setType(QStringLiteral("qa"));
    question->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/never-mid.jpg")};
    cell.setEntity(question);
    EXPECT_FALSE(cell.imgViewType->image().isNull());
    // Asked relative to the cell, since nothing inside a cell that was not shown counts as
    // visible.
    EXPECT_FALSE(cell.imgViewPraiseIcon->isVisibleTo(&cell));
    EXPECT_EQ(cell.lblPicNum->text(), QStringLiteral("1"));

    auto answer = std::make_shared<BlogVo>();
    answer->setType(QStringLiteral("answer"));
    cell.prepareForReuse();
    cell.setEntity(answer);
    // An answer has no type icon, so the question's must be cleared and not just left in place.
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
    cell.setEntity(video);
    auto plain = std::make_shared<BlogVo>();
    plain->setType(QStringLiteral("blog"));
    plain->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/p-mid.jpg")};
    cell.prepareForReuse();
    // The record changes while the video's frame may still be in the making; the result then
    // belongs to a record the row no longer shows.
    cell.setEntity(plain);
    // Taken after the new record is in, so it is the picture that a late frame would overwrite.
    const QPixmap placeholder = cell.imgViewSharePic->image();
    // Waits for the pool's work, then lets its result be delivered. Leaving out either step would
    // make the next check pass for the wrong reason.
    QThreadPool::globalInstance()->waitForDone();
    drainEvents();
    EXPECT_EQ(cell.imgViewSharePic->image().cacheKey(), placeholder.cacheKey());

    // One that comes in time is.
    cell.prepareForReuse();
    cell.setEntity(video);
    // isHidden() reads the view's own flag, so it works although the cell is not on screen.
    EXPECT_FALSE(cell.imgViewVideoIcon->isHidden());
    EXPECT_TRUE(cell.lblPicNum->isHidden());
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
    // Day values are recorded before anything changes; the checks after the switch just ask for a
    // difference.
    const qint64 dayIcon = cell.imgViewType->image().cacheKey();
    const QColor dayTitle = cell.lblTitle->palette().color(QPalette::WindowText);

    blog->strTitle = QStringLiteral("新标题");
    // Six characters forty times make 240, more than the row's lines hold, so the label must end
    // in an ellipsis.
    blog->strText = QString(QStringLiteral("新正文很长。")).repeated(40);
    cell.prepareForReuse();
    cell.setEntity(blog);
    EXPECT_EQ(cell.lblTitle->text(), QStringLiteral("新标题"));
    EXPECT_TRUE(cell.lblContent->text().startsWith(QStringLiteral("新正文很长。")));
    EXPECT_TRUE(cell.lblContent->text().endsWith(QStringLiteral("…"))) << "cut to the row's lines";

    // The switch is not announced to the cell. It has to notice the new skin when it is filled.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    cell.prepareForReuse();
    cell.setEntity(blog);
    EXPECT_NE(cell.imgViewType->image().cacheKey(), dayIcon);
    EXPECT_NE(cell.lblTitle->palette().color(QPalette::WindowText), dayTitle);
    // Puts the static skin back. Nothing since the switch can leave the test early, so this line
    // is reached even if a check fails.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

// Taps the same row twice, first without a delegate and then with one. The row cannot open screens
// itself, so the first tap must leave the stack at one screen.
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
    // A screen might be pushed later than the call, so pending events run before the count is
    // trusted.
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
    // The second picture's entry lists b.jpg, the address without "-mid", before b-mid.jpg itself.
    EXPECT_EQ(blog->aryMaxPictureUrl.value(1), (QStringList{QStringLiteral("http://127.0.0.1:1/b.jpg"),
                                                            QStringLiteral("http://127.0.0.1:1/b-mid.jpg")}));
}

TEST_F(FeedTest, AVideoTapPlaysTheVideo)
{
    // The player stands in, named by what it plays (it keeps nothing of this test).
    ScreenRegistry::add("MessageModule", "DocViewController", [](const QVariantMap &p) {
        auto *player = new ViewController;
        // The name carries the address that was passed, so one comparison checks both that this
        // player opened and what it was given.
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
    // The player lies over the stack, so the stack's own top would still be the list.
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
    // Mouse clicks need real positions, which the row has once it is shown and laid out.
    cell.show();
    drainEvents();
    const int screens = int(navigation->viewControllers().size());

    QTest::mouseClick(cell.headerView, Qt::LeftButton, {}, cell.headerView->rect().center());
    drainEvents();
    // An ASSERT, because the name check below would say nothing useful if no screen had been
    // pushed.
    ASSERT_EQ(navigation->viewControllers().size(), screens + 1);
    EXPECT_EQ(navigation->topViewController()->objectName(), QStringLiteral("profile 7"));

    ASSERT_TRUE(cell.viewLinkCotainer->isVisibleTo(&cell));
    // Translates the link's centre to the row, since the click goes to the row and not to the
    // link's view.
    const QPoint link = cell.viewLinkCotainer->mapTo(&cell, cell.viewLinkCotainer->rect().center());
    QTest::mouseClick(&cell, Qt::LeftButton, {}, link);
    drainEvents();
    // The profile of user 7 was not closed, so the link's screen is the second one added.
    ASSERT_EQ(navigation->viewControllers().size(), screens + 2);
    EXPECT_EQ(navigation->topViewController()->objectName(), QStringLiteral("profile 42"));
}

// Switched to the night skin, the cover-flow cards on screen take its
// colours at once, not at the next login.
TEST_F(FeedTest, CoverFlowCardsFollowASkinSwitch)
{
    QJsonArray top;
    for (int i = 1; i <= 3; ++i)
        top.append(share(100 + i));
    // Takes the place of the empty carousel set in SetUp, and must do so before the list is shown.
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(top));
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    WAIT_FOR(flow->aryHotShare.size() == 3);
    drainEvents();
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    // Setting the skin changes what colour lookups return; this notice is what tells the views on
    // screen to look again.
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    drainEvents();
    // Read after the switch, so it is the night value. Read earlier, it would be the day colour.
    const QColor night = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    const QList<CollectionViewCell *> cards = flow->collectionViewShare->visibleCells();
    // With no visible card the loop would check nothing and the test would pass.
    ASSERT_FALSE(cards.isEmpty());
    for (CollectionViewCell *card : cards) {
        auto *cell = qobject_cast<ShareCoverFlowCell *>(card);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->viewContainer->palette().color(QPalette::Window), night);
        EXPECT_EQ(cell->lblTitle->palette().color(QPalette::WindowText),
                  SkinManage::colorNamed(QStringLiteral("Share_Title_Color")));
    }
    // The skin outlives the test, so the day skin is set again for the next one.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

// A card filled before the carousel placed it decodes its photo at the size
// it is shown at once placed, as a card filled once placed does: the photo
// must not depend on which came first.
TEST_F(FeedTest, ACoverCardDecodesItsPhotoAtItsShownSizeWhenFilledBeforePlaced)
{
    const QString path = QDir(AppFolders::tmp()).filePath(QStringLiteral("cover-card.png"));
    // The photo's sides are 3 to 2, which the last check uses to see that scaling kept the
    // proportions.
    QImage photo(900, 600, QImage::Format_RGB32);
    photo.fill(QColor(60, 140, 200));
    ASSERT_TRUE(photo.save(path));
    auto blog = std::make_shared<BlogVo>();
    blog->setType(QStringLiteral("blog"));
    blog->strTitle = QStringLiteral("周末团建");
    blog->aryPictureUrl = {QUrl::fromLocalFile(path).toString()};
    // Placed as the carousel places its cards.
    CollectionViewLayoutAttributes place;
    place.setFrame(QRectF(0, 0, 250, 220));
    // Runs the same card through both orders, with a new cell each time so that the first run
    // cannot help the second. The trace tells which order failed.
    for (const bool placedFirst : {true, false}) {
        SCOPED_TRACE(placedFirst);
        ShareCoverFlowCell cell;
        if (placedFirst)
            cell.applyLayoutAttributes(place);
        cell.setEntity(blog);
        if (!placedFirst)
            cell.applyLayoutAttributes(place);
        const ImageView *picture = cell.imgViewSharePic;
        // The decoded image is measured in device pixels, so the view's height is multiplied by
        // the screen's ratio: at a ratio of 2 the image is twice as tall as the view.
        const int side = int(picture->height() * picture->devicePixelRatioF());
        // An image that has not arrived has height 0, so a side of 0 would let the wait end at
        // once.
        ASSERT_GT(side, 0);
        WAIT_FOR(picture->image().height() == side);
        // The photo is 900 by 600, so a height of 120, for example, goes with a width of 180.
        EXPECT_EQ(picture->image().width(), side * 3 / 2);
    }
}

// A tap has two meanings in the carousel. On a side card, shouldSelectItem refuses and scrolls the
// card to the middle; on the front card it agrees, and didSelectItem opens the detail. The fifth
// share has no id and is used for the error.
TEST_F(FeedTest, CoverFlowFrontCardAndTapToScroll)
{
    QJsonArray top;
    for (int i = 1; i <= 5; ++i)
        top.append(share(100 + i));
    // Keeps the list at five cards while making the last one impossible to open.
    top[4] = QJsonObject{{"type", "blog"}, {"titleName", "无编号"}};
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(top));
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    WAIT_FOR(flow->aryHotShare.size() == 5);
    CollectionView *cards = flow->collectionViewShare;
    EXPECT_EQ(flow->curIndexPath(), 0);

    // Scrolling is animated, so offset and front card are final once the animation ends. It
    // returns the outcome so that a test can stop on a timeout.
    const auto settle = [&] { return waitUntil([&] { return !cards->isAnimating(); }); };
    // The first card starts in the middle, opaque.
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 133 - 160);
    EXPECT_DOUBLE_EQ(cards->layoutAttributesForItem(0)->alpha, 1.0);
    // A side card is not opened: it comes to the front in the middle, opaque
    // (no card behind shows through it).
    EXPECT_FALSE(flow->shouldSelectItem(cards, 2));
    // Needed before each check of the position, which would otherwise see a card on its way.
    ASSERT_TRUE(settle());
    EXPECT_EQ(flow->curIndexPath(), 2);
    // Each card further adds 266 to the offset: -27 for the first card, 239 for the second and 505
    // for the third.
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 266 * 2 + 133 - 160);
    EXPECT_DOUBLE_EQ(cards->layoutAttributesForItem(2)->alpha, 1.0);
    // Card 1 was passed over on the way to card 2, so it is a side card again and scrolls back
    // instead of opening.
    EXPECT_FALSE(flow->shouldSelectItem(cards, 1));
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 266 + 133 - 160);
    EXPECT_EQ(flow->curIndexPath(), 1);
    // Two taps on side cards have moved the carousel but opened no screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // The front card opens.
    ASSERT_TRUE(flow->shouldSelectItem(cards, 1));
    // The test plays the collection view's part: it calls this after shouldSelectItem has agreed.
    flow->didSelectItem(cards, 1);
    drainEvents();
    auto *detail = qobject_cast<ShareDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->model()->original(), flow->aryHotShare.at(1));
    // Back to the list without an animation, so that the next step starts from the carousel's
    // screen.
    navigation->popViewController(false);
    drainEvents();
    // Calls the opening step directly, without first bringing the card to the front, because just
    // the missing id matters here.
    flow->didSelectItem(cards, 4);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("数据异常，请求失败"));
}

// A top share is also a row below: a detail opened from either changes the
// one record both show, and a deleted one leaves both.
TEST_F(FeedTest, ATopSharesCardCountsWhatItsRowCounts)
{
    // Both replies carry the same starting counts for share 102, so a later difference can come
    // just from the change made below.
    const QJsonObject counts{{"commentCount", 2}, {"praiseCount", 4}};
    server->on("GET", rest("mobile/3.0/home/top"),
               Reply::json(QJsonArray{share(101, "7", counts), share(102, "7", counts)}));
    server->on("POST", rest("mobile/3.0/home/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{share(102, "7", counts), share(103)}},
                                       {"lastPage", true}}));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    // Reads the rows anew on each call, as the waits need the present list and not one from the
    // start.
    const auto rows = [&] { return all->aryShare(); };
    // Carousel and rows come from two requests that may finish in either order, so both are waited
    // for.
    WAIT_FOR(flow->aryHotShare.size() == 2 && rows().size() == 2);
    // Share 102 came in two replies, yet the card and the row must hold one and the same object.
    // The rest of the test relies on it.
    ASSERT_EQ(flow->aryHotShare.at(1), rows().first());
    // Gives an empty text while the card has no cell, so a wait on it goes on trying instead of
    // crashing.
    const auto cardText = [&](int item, bool comments) {
        auto *cell = qobject_cast<ShareCoverFlowCell *>(flow->collectionViewShare->cellForItem(item));
        return cell ? (comments ? cell->lblCommentNum : cell->lblPraiseNum)->text() : QString();
    };

    // A detail opened from the card adds a comment and a praise and is left.
    flow->collectionViewShare->setContentOffset(QPointF(flow->centredOffset(1), 0));
    drainEvents();
    // A copy of the pointer, which keeps the record alive for the delete notice and after both
    // lists have let it go.
    const std::shared_ptr<BlogVo> shown = flow->aryHotShare.at(1);
    // Changes the shared record directly, as a detail would: comments from 2 to 3, praises from 4
    // to 5.
    shown->nCommentCount = 3;
    shown->nPraiseCount = 5;
    // Without a share the notice asks for a new look at the records and removes nothing.
    NotificationCenter::defaultCenter().postNotification(ShareNotices::kRefreshShareListFromDetail);
    WAIT_FOR(cardText(1, true) == QStringLiteral("3"));
    EXPECT_EQ(cardText(1, false), QStringLiteral("5"));
    EXPECT_EQ(rows().first()->nCommentCount, 3);

    // Deleted, it leaves the cards and the rows.
    NotificationCenter::defaultCenter().postNotification(ShareNotices::kRefreshShareListFromDetail,
                                                         QVariant::fromValue(shown));
    // Card 101 and row 103 are left, one on each side.
    WAIT_FOR(flow->aryHotShare.size() == 1 && rows().size() == 1);
    EXPECT_EQ(flow->aryHotShare.first()->streamId, QStringLiteral("101"));
}

// Checks the grid's card heights on two phone widths, where the cell is 144.5 and 172 wide. Three
// records cover one line each, the same with a picture, and texts too long to show in full.
TEST_F(FeedTest, CollectedCardHeights)
{
    const QString longTitle = QString(QStringLiteral("收藏的长标题")).repeated(12);
    for (const QSizeF phone : {QSizeF(320, 568), QSizeF(375, 667)}) {
        // Sets the global phone measures and so must run before the page is made.
        initGlobalValue(QStringLiteral("9.0"), phone);
        CollectionShareViewController page;
        page.resize(int(phone.width()), 400);
        // The page asks for its records as its view loads. An empty answer keeps the server out of
        // it, and the records are added by hand.
        server->on("POST", rest("mobile/3.0/home/store/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}}));
        page.loadViewIfNeeded();
        // (320 - 31) / 2 = 144.5 and (375 - 31) / 2 = 172.
        const double cell = (phone.width() - 31) / 2;
        EXPECT_DOUBLE_EQ(page.cellWidth(), cell);
        const QFont title = Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14);
        const QFont text = Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
        const auto fit = [&](const QString &s, const QFont &font) {
            // Texts wrap at 20 less than the cell, so at 124.5 or 152. The huge height stands for
            // no limit.
            return Common::getStringSize(s, font, QSizeF(cell - 20, 1e9), LineBreakMode::ByWordWrapping)
                .height();
        };
        auto plain = std::make_shared<BlogVo>();
        plain->strTitle = QStringLiteral("一行");
        plain->strText = QStringLiteral("一行");
        // Copies of the plain record, so that each differs from it just in what its case is about.
        auto pictured = std::make_shared<BlogVo>(*plain);
        pictured->aryPictureUrl = {QStringLiteral("http://h/a-mid.jpg")};
        auto tall = std::make_shared<BlogVo>(*plain);
        tall->strTitle = longTitle;
        tall->strText = longTitle;
        // The order of adding gives the indexes used below: 0 plain, 1 with a picture, 2 tall.
        for (const auto &blog : {plain, pictured, tall})
            page.list()->appendRecord(blog);
        // The part shared by the first two cards: one line of title, one of text, and the fixed
        // distances.
        const double one = fit(QStringLiteral("一行"), title) + 10 + fit(QStringLiteral("一行"), text) + 63.5;
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 0), 41 + one);
        // With a picture, the cell's width plus 12 takes the place of the 41. On the narrow phone
        // that is 156.5, so the card is 115.5 taller.
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 1), cell + 12 + one);
        // A long title and text show two lines each, and the card is as tall
        // as those: no room is left under a cut text.
        const QString twoLines = QStringLiteral("一行\n一行");
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 2),
                         41 + fit(twoLines, title) + 10 + fit(twoLines, text) + 63.5);
    }
}

// Follows collected shares through loading, cancelling and a pull-down. Cancelling waits for the
// server before the card goes, and unlike the share lists, an empty first page here clears what
// was shown.
TEST_F(FeedTest, CollectedSharesPageCancelAndClearOnAnEmptyFirstPage)
{
    const QString path = rest("mobile/3.0/home/store/list");
    // The middle share is a question by another author, because its type goes into the address
    // that cancels it.
    QJsonArray first{share(1), share(2, "8", {{"type", "qa"}}), share(3)};
    server->on("POST", path,
               QList<Reply>{
                   Reply::json(QJsonObject{{"content", first}, {"lastPage", false}}),
                   Reply::json(QJsonObject{{"content", QJsonArray{share(3), share(4)}}, {"lastPage", true}}),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}})});
    // The same card is cancelled twice: refused with a 500 first, accepted the second time.
    server->on("GET", rest("mobile/store/delete/2/2"),
               QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonObject{})});
    auto *page = new CollectionShareViewController;
    show(page);
    WAIT_FOR(page->aryShare().size() == 3);
    // Besides the page, the request names the user whose collection is meant.
    EXPECT_EQ(
        bodyOf(server->requestsTo(path).first()),
        (QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}, {"userId", "1234"}}));
    EXPECT_EQ(page->list()->pageNumber(), 1);

    page->loadNewData(false);
    WAIT_FOR(page->aryShare().size() == 4); // share 3 only once
    EXPECT_TRUE(page->hasNoMoreData());
    // The page number moves on after the reply, although one of its two shares was already there
    // and was dropped.
    EXPECT_EQ(page->list()->pageNumber(), 2);

    // Cancelling the question: type "2"; a failure keeps the card.
    auto *card = qobject_cast<StoreCollectionCell *>(page->grid()->cellForItem(1));
    ASSERT_NE(card, nullptr);
    // Makes sure that the question's card was found, since the address below depends on its type.
    EXPECT_EQ(card->blogVo->strBlogType, QStringLiteral("qa"));
    card->cancelStoreShare();
    WAIT_FOR(lastAlert() != nullptr);
    EXPECT_EQ(page->aryShare().size(), 4);
    lastAlert()->dismissWithClickedButtonIndex(0, false);
    // The card can be used again, because the failure left the grid as it was.
    card->cancelStoreShare();
    WAIT_FOR(page->aryShare().size() == 3);
    // Still two: the card is taken out of the records at hand, without loading the list again.
    EXPECT_EQ(server->countOf(path), 2);
    EXPECT_EQ(page->grid()->numberOfItems(), 3);

    // A pull-down asks for page 1; when it is empty the grid clears.
    CollectionView *grid = page->grid();
    // Drags down by 300 from the top of the grid. The load is expected from the gesture, not from
    // a call to loadNewData.
    grid->beginDrag(QPointF(160, 100));
    grid->dragTo(QPointF(160, 400));
    grid->endDrag();
    WAIT_FOR(page->aryShare().isEmpty());
    EXPECT_EQ(page->grid()->numberOfItems(), 0);
    // Clearing the records is not enough; the cells already on screen must go as well.
    EXPECT_TRUE(page->grid()->visibleCells().isEmpty());
    EXPECT_EQ(bodyOf(server->requestsTo(path).last())["pageInfo"].toObject()["pageNumber"].toInt(), 1);
}

// Signs in through the home's button: a failure first, then a success, then a tap on the disabled
// button. A second home shows that the signed-in state belongs to the user and not to the screen.
TEST_F(FeedTest, DailySignIn)
{
    const QString path = rest("mobile/webUser/sign");
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage({})));
    // The first two replies are used. The count of 2 further down shows that the third was not
    // asked for.
    server->on("GET", path,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "x"}}, 500),
                            Reply::json(QJsonObject{{"lastIntegral", 5}, {"currentIntegral", 105}}),
                            Reply::json(QJsonObject{{"currentIntegral", 105}})});
    auto *home = new ShareHomeViewController;
    show(home);
    Button *sign = home->signInButton();
    EXPECT_TRUE(sign->isEnabled());
    EXPECT_EQ(sign->currentTitle(), QStringLiteral("签到"));

    // A failure leaves the button for another try.
    home->buttonAction(sign);
    WAIT_FOR(lastAlert() != nullptr);
    // A failed try must leave the button usable, or the day could not be signed in any more.
    EXPECT_TRUE(sign->isEnabled());
    lastAlert()->dismissWithClickedButtonIndex(0, false);

    home->buttonAction(sign);
    WAIT_FOR(!sign->isEnabled());
    EXPECT_EQ(sign->currentTitle(), QStringLiteral("已签"));
    // The pop-up is made as a child of the home, so it can be found without the home offering it.
    auto *popup = home->findChild<RewardAnimationView *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->fIntegral, 5);
    EXPECT_EQ(popup->fSumIntegral, 105);
    // The flag sits on the current user, which is where the second home finds it.
    EXPECT_TRUE(Common::getCurrentUserVo()->bDaySign);
    home->buttonAction(sign); // disabled: nothing is sent
    drainEvents();
    EXPECT_EQ(server->countOf(path), 2);

    // A new home of this login starts signed in; a gain of 0 shows no pop-up.
    auto *again = new ShareHomeViewController;
    show(again);
    EXPECT_FALSE(again->signInButton()->isEnabled());
    // Called directly, since the disabled button can no longer lead here. The total of 105 does
    // not matter when the gain is 0.
    BusinessCommon::addAnimation(0, 105, again);
    EXPECT_EQ(again->findChild<RewardAnimationView *>(), nullptr);
}

// Opens the home, moves to its third page and checks two things on the way: collected shares are
// asked for just when their page is wanted, and scrolling to the top concerns the page in front.
TEST_F(FeedTest, HomePagesLoadWhenNeededAndScrollToTopFollowsThePage)
{
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage(range(1, 10))));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(11, 20))));
    server->on("POST", rest("mobile/3.0/home/store/list"), Reply::json(feedPage(range(21, 24), true)));
    auto *home = new ShareHomeViewController;
    show(home);
    WAIT_FOR(home->allShares()->aryShare().size() == 10);
    // Checked after the first page's rows are in, so the home has had time to ask for too much.
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/store/list")), 0);
    EXPECT_TRUE(home->allShares()->shareTable()->scrollsToTop());

    SwipePageContainer *pages = home->pager();
    pages->tapSegmentButtonAction(pages->buttonAt(2));
    drainEvents();
    WAIT_FOR(home->collections()->aryShare().size() == 4);
    // The page index is waited for separately, as the records may arrive before the change of page
    // is complete.
    WAIT_FOR(pages->currentPageIndex() == 2);
    // The two flags must change together, so that one view at a time answers a request to scroll
    // to the top.
    EXPECT_FALSE(home->allShares()->shareTable()->scrollsToTop());
    EXPECT_TRUE(home->collections()->grid()->scrollsToTop());
    WAIT_FOR(home->followedShares()->aryShare().size() == 10);

    // The hidden list is moved to 500 so that a wrongly directed button would be seen moving it.
    home->allShares()->shareTable()->setContentOffset(500);
    home->buttonAction(home->scrollToTopButton());
    drainEvents();
    EXPECT_EQ(home->allShares()->shareTable()->contentOffset(), 500);
}

// The search opens ready for keys: what is typed at once lands in its field.
TEST_F(FeedTest, TheSearchFieldTakesTheKeysAsItOpens)
{
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    auto *home = show(new ShareHomeViewController);
    // A widget gets the keyboard focus just in an active window, so the window must be active
    // before the search opens.
    QApplication::setActiveWindow(navigation);
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigation));
    home->buttonAction(home->searchButton());
    // Set inside the wait below and used after it, hence declared outside.
    MainSearchViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up on each try, because the search is not on top at first. The null check in the
        // next line covers those tries.
        search = qobject_cast<MainSearchViewController *>(ViewController::topScreen(navigation));
        return search && QApplication::focusWidget() == search->searchField();
    }));
    // The keys go to whatever has the focus and not to the field by name, so the text proves that
    // the field had it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(search->searchField()->text(), QStringLiteral("abc"));
}

// Builds the placeholder alone, without a list, and checks its layout, its text and its colour
// after a change of skin.
TEST_F(FeedTest, EmptyListPlaceholder)
{
    TableNoDataView empty(QRectF(0, 0, 320, 300), QStringLiteral("暂无评论"));
    EXPECT_EQ(empty.lblTip->text(), QStringLiteral("暂无评论"));
    // The upper part takes half of the height: 300 / 2 = 150.
    EXPECT_EQ(empty.viewTop->geometry(), QRect(0, 0, 320, 150));
    EXPECT_EQ(empty.imgViewLogo->geometry().size(), QSize(23, 23));
    EXPECT_EQ(empty.imgViewLogo->geometry().top(), 180);
    // An odd width of 23 cannot be centred on whole pixels in 320, so the centre may be off by
    // one.
    EXPECT_NEAR(empty.imgViewLogo->geometry().center().x(), 160, 1);
    const QColor day = empty.lblTip->palette().color(QPalette::WindowText);
    SkinManage::setCurrentSkin(1);
    // Empties the text after the skin changed, to show that a new text does not make the label
    // look up its colour again.
    empty.setTipText(QString());
    EXPECT_TRUE(empty.lblTip->text().isEmpty());
    EXPECT_EQ(empty.lblTip->palette().color(QPalette::WindowText), day); // built once
}
