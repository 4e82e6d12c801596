// The share home's other pages against the fake server: the top-share
// carousel, collected shares, the daily sign-in and the home's own pages.
#include "ShareFeedFixture.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/CollectionShareViewController.h"
#include "share/feed/ShareCoverFlowCell.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/feed/ShareListViewController.h"
#include "share/rows/StoreCollectionCell.h"
#include "share/search/MainSearchViewController.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/SwipePageContainer.h"
#include "ui/views/InsetsTextField.h"
#include "ui/views/RewardAnimationView.h"
#include "ui/views/TableNoDataView.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// The cards are built under the day skin first, then the skin is switched and announced, and the
// cards on show must have taken the new colours without the list being loaded again.
TEST_F(FeedTest, CoverFlowCardsFollowASkinSwitch)
{
    QJsonArray top;
    for (int i = 1; i <= 3; ++i)
        top.append(share(100 + i));
    // Takes the place of the empty top list registered in SetUp, so it has to be in place before
    // the page is shown.
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(top));
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    WAIT_FOR(flow->aryHotShare.size() == 3);
    // Lets the carousel lay its cards out under the old skin; otherwise they could be created
    // after the switch and pass without ever being recoloured.
    drainEvents();
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    // Setting the skin only changes what colorNamed returns; the notification is what tells views
    // already built to read their colours again.
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    drainEvents();
    // Read after the switch, so this is the night value of the colour.
    const QColor night = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    const QList<CollectionViewCell *> cards = flow->collectionViewShare->visibleCells();
    // Without this check an empty carousel would skip the loop and the test would pass with
    // nothing compared.
    ASSERT_FALSE(cards.isEmpty());
    for (CollectionViewCell *card : cards) {
        auto *cell = qobject_cast<ShareCoverFlowCell *>(card);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->viewContainer->palette().color(QPalette::Window), night);
        EXPECT_EQ(cell->lblTitle->palette().color(QPalette::WindowText),
                  SkinManage::colorNamed(QStringLiteral("Share_Title_Color")));
    }
    // The skin is global state, so it is put back for the tests that run after this one.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

// A card filled before the carousel placed it decodes its photo at the size
// it is shown at once placed, as a card filled once placed does: the photo
// must not depend on which came first.
TEST_F(FeedTest, ACoverCardDecodesItsPhotoAtItsShownSizeWhenFilledBeforePlaced)
{
    const QString path = QDir(AppFolders::tmp()).filePath(QStringLiteral("cover-card.png"));
    // The photo is 3:2, which lets the decoded width be worked out from the decoded height below.
    QImage photo(900, 600, QImage::Format_RGB32);
    photo.fill(QColor(60, 140, 200));
    ASSERT_TRUE(photo.save(path));
    auto blog = std::make_shared<BlogVo>();
    blog->setType(QStringLiteral("blog"));
    blog->strTitle = QStringLiteral("周末团建");
    // The picture is given as a file URL, so the card loads it from disk and the fake server takes
    // no part.
    blog->aryPictureUrl = {QUrl::fromLocalFile(path).toString()};
    // Placed as the carousel places its cards.
    CollectionViewLayoutAttributes place;
    place.setFrame(QRectF(0, 0, 250, 220));
    // Both orders run against a fresh cell, and the trace names the order in a failure message.
    for (const bool placedFirst : {true, false}) {
        SCOPED_TRACE(placedFirst);
        ShareCoverFlowCell cell;
        if (placedFirst)
            cell.applyLayoutAttributes(place);
        cell.setEntity(blog);
        if (!placedFirst)
            cell.applyLayoutAttributes(place);
        const ImageView *picture = cell.imgViewSharePic;
        // Widget sizes are in logical pixels and the decoded image in device pixels: a picture 100
        // high at a ratio of 2 needs an image 200 high.
        const int side = int(picture->height() * picture->devicePixelRatioF());
        // A picture with no height would make the expected size 0, which an image that never
        // loaded also has.
        ASSERT_GT(side, 0);
        // The decode may finish later, so the height is waited for; a photo decoded at some other
        // size never meets it and the wait fails.
        WAIT_FOR(picture->image().height() == side);
        // The 3:2 shape is kept: an image 200 high is 300 wide.
        EXPECT_EQ(picture->image().width(), side * 3 / 2);
    }
}

// Taps are played by calling the carousel's delegate methods directly: shouldSelectItem decides
// whether a card may open and scrolls a side card to the front, and didSelectItem opens it.
TEST_F(FeedTest, CoverFlowFrontCardAndTapToScroll)
{
    QJsonArray top;
    for (int i = 1; i <= 5; ++i)
        top.append(share(100 + i));
    // The last share has no id, which is what makes opening it fail at the end of the test.
    top[4] = QJsonObject{{"type", "blog"}, {"titleName", "无编号"}};
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(top));
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    WAIT_FOR(flow->aryHotShare.size() == 5);
    CollectionView *cards = flow->collectionViewShare;
    EXPECT_EQ(flow->curIndexPath(), 0);

    // Scrolling to a card is animated, so offsets and the front index are compared only once the
    // grid has come to rest.
    const auto settle = [&] { return waitUntil([&] { return !cards->isAnimating(); }); };
    // The first card starts in the middle, opaque.
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 133 - 160);
    // The first card's offset is -27: it can be centred only because the grid may rest before its
    // content starts.
    EXPECT_DOUBLE_EQ(cards->layoutAttributesForItem(0)->alpha, 1.0);
    // A side card is not opened: it comes to the front in the middle, opaque
    // (no card behind shows through it).
    EXPECT_FALSE(flow->shouldSelectItem(cards, 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(flow->curIndexPath(), 2);
    // Each card takes 266, so card 2 has its middle at 532 + 133 = 665, and less the 160 of half
    // the view the offset is 505.
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 266 * 2 + 133 - 160);
    EXPECT_DOUBLE_EQ(cards->layoutAttributesForItem(2)->alpha, 1.0);
    // The same from the other side: card 1 lies before the front card now, and coming back to it
    // gives 266 + 133 - 160 = 239.
    EXPECT_FALSE(flow->shouldSelectItem(cards, 1));
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(cards->contentOffset().x(), 266 + 133 - 160);
    EXPECT_EQ(flow->curIndexPath(), 1);
    // Neither tap on a side card pushed a screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // The front card opens.
    ASSERT_TRUE(flow->shouldSelectItem(cards, 1));
    // Called by hand, as the test stands in for the grid, which asks shouldSelectItem first.
    flow->didSelectItem(cards, 1);
    drainEvents();
    auto *detail = qobject_cast<ShareDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // The detail holds the very record of the card, not a copy, which is what lets changes made
    // there show on the card.
    EXPECT_EQ(detail->model()->original(), flow->aryHotShare.at(1));
    navigation->popViewController(false);
    drainEvents();
    // didSelectItem does not ask whether the card is in front, so the share without an id can be
    // opened directly; it ends in an alert.
    flow->didSelectItem(cards, 4);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("数据异常，请求失败"));
}

// A top share is also a row below: a detail opened from either changes the
// one record both show, and a deleted one leaves both.
TEST_F(FeedTest, ATopSharesCardCountsWhatItsRowCounts)
{
    // Both replies give share 102 the same counts, so any later difference comes from the change
    // made in this test.
    const QJsonObject counts{{"commentCount", 2}, {"praiseCount", 4}};
    server->on("GET", rest("mobile/3.0/home/top"),
               Reply::json(QJsonArray{share(101, "7", counts), share(102, "7", counts)}));
    server->on("POST", rest("mobile/3.0/home/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{share(102, "7", counts), share(103)}},
                                       {"lastPage", true}}));
    ShareListViewController *all = list(ShareListViewController::ShareListTypeAll);
    ShareCoverFlowView *flow = all->coverFlow();
    ASSERT_NE(flow, nullptr);
    const auto rows = [&] { return all->aryShare(); };
    // The cards and the rows come from two requests that may end in either order, so both are
    // waited for.
    WAIT_FOR(flow->aryHotShare.size() == 2 && rows().size() == 2);
    // This compares pointers: share 102 arrived in two replies, yet the card and the row must hold
    // one record.
    ASSERT_EQ(flow->aryHotShare.at(1), rows().first());
    // Gives an empty text while the item has no cell, so a wait can go on polling until the card
    // exists.
    const auto cardText = [&](int item, bool comments) {
        auto *cell = qobject_cast<ShareCoverFlowCell *>(flow->collectionViewShare->cellForItem(item));
        return cell ? (comments ? cell->lblCommentNum : cell->lblPraiseNum)->text() : QString();
    };

    // A detail opened from the card adds a comment and a praise and is left.
    flow->collectionViewShare->setContentOffset(QPointF(flow->centredOffset(1), 0));
    drainEvents();
    // Keeps a reference of its own, so the record outlives its removal from both lists and can
    // still be sent with the second notification.
    const std::shared_ptr<BlogVo> shown = flow->aryHotShare.at(1);
    shown->nCommentCount = 3;
    shown->nPraiseCount = 5;
    // Sent without a record, the notification means that counts may have changed; sent with one,
    // as below, it means that this record was deleted.
    NotificationCenter::defaultCenter().postNotification(ShareNotices::kRefreshShareListFromDetail);
    WAIT_FOR(cardText(1, true) == QStringLiteral("3"));
    EXPECT_EQ(cardText(1, false), QStringLiteral("5"));
    // The row's count needs no message of its own, since it reads the same record.
    EXPECT_EQ(rows().first()->nCommentCount, 3);

    // Deleted, it leaves the cards and the rows.
    NotificationCenter::defaultCenter().postNotification(ShareNotices::kRefreshShareListFromDetail,
                                                         QVariant::fromValue(shown));
    // Share 102 goes from both lists, leaving 101 as the only card and 103 as the only row.
    WAIT_FOR(flow->aryHotShare.size() == 1 && rows().size() == 1);
    EXPECT_EQ(flow->aryHotShare.first()->streamId, QStringLiteral("101"));
}

// A card's height is the fitted title and text plus fixed spacing, with a taller top part when
// there is a picture. The expected values are measured with the same fonts and width, so they hold
// on machines with different fonts.
TEST_F(FeedTest, CollectedCardHeights)
{
    const QString longTitle = QString(QStringLiteral("收藏的长标题")).repeated(12);
    for (const QSizeF phone : {QSizeF(320, 568), QSizeF(375, 667)}) {
        // The phone size is set before the page is made, as the card width follows from it.
        initGlobalValue(QStringLiteral("9.0"), phone);
        CollectionShareViewController page;
        page.resize(int(phone.width()), 400);
        server->on("POST", rest("mobile/3.0/home/store/list"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}}));
        // The list reply is registered before the view loads and is empty, so the records in the
        // page are those appended below.
        page.loadViewIfNeeded();
        // Two columns share what is left after 31 of margins and gap: 144.5 each on a 320 wide
        // phone and 172 on a 375 wide one.
        const double cell = (phone.width() - 31) / 2;
        EXPECT_DOUBLE_EQ(page.cellWidth(), cell);
        const QFont title = Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14);
        const QFont text = Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
        // Text wraps at the card width less 20, 124.5 on the small phone; the huge height leaves
        // the number of lines unlimited.
        const auto fit = [&](const QString &s, const QFont &font) {
            return Common::getStringSize(s, font, QSizeF(cell - 20, 1e9), LineBreakMode::ByWordWrapping)
                .height();
        };
        auto plain = std::make_shared<BlogVo>();
        plain->strTitle = QStringLiteral("一行");
        plain->strText = QStringLiteral("一行");
        // Copied from plain before anything is changed, so the picture is the only difference
        // between the two cards.
        auto pictured = std::make_shared<BlogVo>(*plain);
        pictured->aryPictureUrl = {QStringLiteral("http://h/a-mid.jpg")};
        auto tall = std::make_shared<BlogVo>(*plain);
        tall->strTitle = longTitle;
        tall->strText = longTitle;
        // The order fixes the indexes used below: 0 is plain, 1 has the picture and 2 has the long
        // texts.
        for (const auto &blog : {plain, pictured, tall})
            page.list()->appendRecord(blog);
        const double one = fit(QStringLiteral("一行"), title) + 10 + fit(QStringLiteral("一行"), text) + 63.5;
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 0), 41 + one);
        // The picture's part replaces the 41 of a plain card and grows with the card: 156.5 on the
        // small phone, 184 on the large one.
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 1), cell + 12 + one);
        // A long title and text show two lines each, and the card is as tall
        // as those: no room is left under a cut text.
        const QString twoLines = QStringLiteral("一行\n一行");
        EXPECT_DOUBLE_EQ(page.waterflowLayout(nullptr, 0, 2),
                         41 + fit(twoLines, title) + 10 + fit(twoLines, text) + 63.5);
    }
}

// The page is taken through its whole life: a first page, a second that overlaps it, a cancelled
// share and a refresh that finds nothing. The replies are listed in the order in which these steps
// ask for them.
TEST_F(FeedTest, CollectedSharesPageCancelAndClearOnAnEmptyFirstPage)
{
    const QString path = rest("mobile/3.0/home/store/list");
    QJsonArray first{share(1), share(2, "8", {{"type", "qa"}}), share(3)};
    server->on("POST", path,
               QList<Reply>{
                   Reply::json(QJsonObject{{"content", first}, {"lastPage", false}}),
                   Reply::json(QJsonObject{{"content", QJsonArray{share(3), share(4)}}, {"lastPage", true}}),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}})});
    // The question has id 2 and is cancelled as type 2, hence the two numbers in the path. The
    // first try fails and the second succeeds.
    server->on("GET", rest("mobile/store/delete/2/2"),
               QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonObject{})});
    auto *page = new CollectionShareViewController;
    show(page);
    WAIT_FOR(page->aryShare().size() == 3);
    // The whole body is compared, so an extra or missing key fails too; note that the page number
    // goes out as a number and the page size as a string.
    EXPECT_EQ(
        bodyOf(server->requestsTo(path).first()),
        (QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}, {"userId", "1234"}}));
    EXPECT_EQ(page->list()->pageNumber(), 1);

    // Loads the next page after the one on show: three shares plus two, less the repeated one,
    // make four.
    page->loadNewData(false);
    WAIT_FOR(page->aryShare().size() == 4); // share 3 only once
    EXPECT_TRUE(page->hasNoMoreData());
    EXPECT_EQ(page->list()->pageNumber(), 2);

    // Cancelling the question: type "2"; a failure keeps the card.
    auto *card = qobject_cast<StoreCollectionCell *>(page->grid()->cellForItem(1));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->blogVo->strBlogType, QStringLiteral("qa"));
    card->cancelStoreShare();
    WAIT_FOR(lastAlert() != nullptr);
    EXPECT_EQ(page->aryShare().size(), 4);
    // The alert is closed before the second try.
    lastAlert()->dismissWithClickedButtonIndex(0, false);
    card->cancelStoreShare();
    WAIT_FOR(page->aryShare().size() == 3);
    // The card was taken out locally: still only the two page loads have been sent.
    EXPECT_EQ(server->countOf(path), 2);
    EXPECT_EQ(page->grid()->numberOfItems(), 3);

    // A pull-down asks for page 1; when it is empty the grid clears.
    CollectionView *grid = page->grid();
    // Dragging 300 down from the top and letting go is what starts the refresh.
    grid->beginDrag(QPointF(160, 100));
    grid->dragTo(QPointF(160, 400));
    grid->endDrag();
    WAIT_FOR(page->aryShare().isEmpty());
    EXPECT_EQ(page->grid()->numberOfItems(), 0);
    EXPECT_TRUE(page->grid()->visibleCells().isEmpty());
    // Page 2 had been reached and marked as the last, yet the refresh starts again from page 1.
    EXPECT_EQ(bodyOf(server->requestsTo(path).last())["pageInfo"].toObject()["pageNumber"].toInt(), 1);
}

// The button is tapped three times: the first try fails, the second signs in and the third must do
// nothing. The state is kept on the current user, so it outlives the home page.
TEST_F(FeedTest, DailySignIn)
{
    const QString path = rest("mobile/webUser/sign");
    // The home loads its share lists as well, so they get empty replies and the only alert to wait
    // for is that of the sign-in.
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage({})));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage({})));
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
    EXPECT_TRUE(sign->isEnabled());
    lastAlert()->dismissWithClickedButtonIndex(0, false);

    home->buttonAction(sign);
    WAIT_FOR(!sign->isEnabled());
    EXPECT_EQ(sign->currentTitle(), QStringLiteral("已签"));
    // The pop-up is found as a child of the home; it shows lastIntegral as the gain and
    // currentIntegral as the new total.
    auto *popup = home->findChild<RewardAnimationView *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->fIntegral, 5);
    EXPECT_EQ(popup->fSumIntegral, 105);
    EXPECT_TRUE(Common::getCurrentUserVo()->bDaySign);
    home->buttonAction(sign); // disabled: nothing is sent
    // Gives a request that was wrongly sent the time to arrive, so the count below would show it.
    drainEvents();
    EXPECT_EQ(server->countOf(path), 2);

    // A new home of this login starts signed in; a gain of 0 shows no pop-up.
    auto *again = new ShareHomeViewController;
    // No sign-in reply is waited for here: the button is already off from the flag on the user.
    show(again);
    EXPECT_FALSE(again->signInButton()->isEnabled());
    BusinessCommon::addAnimation(0, 105, again);
    EXPECT_EQ(again->findChild<RewardAnimationView *>(), nullptr);
}

// Only one page at a time may react to scroll-to-top, and the flag has to move along with the page
// on show.
TEST_F(FeedTest, HomePagesLoadWhenNeededAndScrollToTopFollowsThePage)
{
    // The three lists use separate id ranges and the collected one a different length, so a page
    // filled from the wrong list would be noticed.
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(feedPage(range(1, 10))));
    server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(feedPage(range(11, 20))));
    server->on("POST", rest("mobile/3.0/home/store/list"), Reply::json(feedPage(range(21, 24), true)));
    auto *home = new ShareHomeViewController;
    show(home);
    WAIT_FOR(home->allShares()->aryShare().size() == 10);
    // The first page is filled by now and the collected shares have still not been asked for.
    EXPECT_EQ(server->countOf(rest("mobile/3.0/home/store/list")), 0);
    EXPECT_TRUE(home->allShares()->shareTable()->scrollsToTop());

    SwipePageContainer *pages = home->pager();
    // Button 2 belongs to the collected shares; tapping it both loads that page and moves the
    // pager to it.
    pages->tapSegmentButtonAction(pages->buttonAt(2));
    drainEvents();
    WAIT_FOR(home->collections()->aryShare().size() == 4);
    WAIT_FOR(pages->currentPageIndex() == 2);
    EXPECT_FALSE(home->allShares()->shareTable()->scrollsToTop());
    EXPECT_TRUE(home->collections()->grid()->scrollsToTop());
    WAIT_FOR(home->followedShares()->aryShare().size() == 10);

    // The hidden first page is scrolled down on purpose: the button must act on the page on show
    // and leave this offset at 500.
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
    // Qt reports a focus widget only while a window of the application is active, so the window is
    // activated before the search opens.
    QApplication::setActiveWindow(navigation);
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigation));
    home->buttonAction(home->searchButton());
    MainSearchViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up again on each poll; the cast gives null until the search is the top screen,
        // and the focus is checked only after that.
        search = qobject_cast<MainSearchViewController *>(ViewController::topScreen(navigation));
        return search && QApplication::focusWidget() == search->searchField();
    }));
    // The keys go to whichever widget has the focus, not to the field by name, as they would for a
    // user.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(search->searchField()->text(), QStringLiteral("abc"));
}

// The placeholder is 320 by 300 and lays itself out from that: the upper part takes half the
// height, 150, and the logo starts 30 below it, at 180.
TEST_F(FeedTest, EmptyListPlaceholder)
{
    TableNoDataView empty(QRectF(0, 0, 320, 300), QStringLiteral("暂无评论"));
    EXPECT_EQ(empty.lblTip->text(), QStringLiteral("暂无评论"));
    EXPECT_EQ(empty.viewTop->geometry(), QRect(0, 0, 320, 150));
    EXPECT_EQ(empty.imgViewLogo->geometry().size(), QSize(23, 23));
    EXPECT_EQ(empty.imgViewLogo->geometry().top(), 180);
    // A logo 23 wide leaves 297 at its sides, an odd number, so its middle lands on 159 or 160.
    EXPECT_NEAR(empty.imgViewLogo->geometry().center().x(), 160, 1);
    const QColor day = empty.lblTip->palette().color(QPalette::WindowText);
    SkinManage::setCurrentSkin(1);
    // A null text empties the label, and setting a text does not read the skin's colours again.
    empty.setTipText(QString());
    EXPECT_TRUE(empty.lblTip->text().isEmpty());
    EXPECT_EQ(empty.lblTip->palette().color(QPalette::WindowText), day); // built once
}
