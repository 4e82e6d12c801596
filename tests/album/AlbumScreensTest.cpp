// The album screens on the fake server: the home's tabs and its way back,
// the create screen's check and its creation in flight, and the pictures'
// grid to the viewer.
#include "support/LeftWritesTold.h"
#include "support/TabRootScreenTest.h"

#include "album/AlbumFolderListModel.h"
#include "album/AlbumFolderListViewController.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumImageListViewController.h"
#include "album/CreateAlbumViewController.h"
#include "album/PhotoAlbumViewController.h"
#include "core/model/AlbumInfoVO.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "ui/photo/PhotoPagerViewController.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Each of the two folder lists holds exactly one album, so a folders().size() of 1 in the tests
// below means that list's answer has arrived. The ids and names differ, which keeps the two lists
// apart.
class AlbumScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        server->on("GET", rest("mobile/imageFolder/myfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 2}, {"folderName", "旅行"}}}}}));
        // The public list is asked for by POST and my own by GET, so each route must be set with
        // its own method.
        server->on("POST", rest("mobile/imageFolder/queryfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 3}, {"folderName", "公司"}}}}}));
    }
};

} // namespace

TEST_F(AlbumScreensTest, TabsSwapTheGridsAndBackLeavesTheHome)
{
    // A plain screen lies under the home, so that going back has somewhere to land and can be
    // recognised.
    auto *root = new ViewController;
    show(root);
    auto *home = push(new PhotoAlbumViewController);
    // Both stacks are followed through their pointers below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(home->gridStack(0) && home->gridStack(1));
    // The first tab's list loads without being selected.
    WAIT_FOR(home->grid(0)->model()->folders().size() == 1);
    EXPECT_EQ(home->tabType(), 0);
    EXPECT_TRUE(home->gridStack(0)->isVisible());
    EXPECT_FALSE(home->gridStack(1)->isVisible());

    // Selecting the tab that is already shown must change nothing.
    home->selectTab(home->albumTabButton(0));
    EXPECT_EQ(home->tabType(), 0);
    home->selectTab(home->albumTabButton(1));
    WAIT_FOR(home->grid(1)->model()->folders().size() == 1);
    // One request in the whole test: showing the second grid must not read its list twice.
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/queryfolder")), 1);
    EXPECT_EQ(home->tabType(), 1);
    EXPECT_TRUE(home->gridStack(1)->isVisible());
    EXPECT_FALSE(home->gridStack(0)->isVisible());
    EXPECT_TRUE(home->tabBar()->isVisible());
    EXPECT_EQ(home->grid(1)->model()->folders().size(), 1);

    // The grid sits in the home's inner stack, yet its back has to pop the outer one: the screen
    // on top must be root, not the home with another grid.
    home->grid(1)->backButtonClicked();
    drainEvents();
    EXPECT_EQ(top(), root) << "the grid's back leaves the album home";
}

TEST_F(AlbumScreensTest, AnEmptyNameIsRefusedBeforeAnythingIsSent)
{
    // The name field is left as it opens, so createAlbum() is called with an empty name.
    auto *create = push(new CreateAlbumViewController);
    create->createAlbum();
    // The whole list of alerts is compared, so a second alert would fail here as well.
    EXPECT_EQ(takeAlerts(), QStringList{"相册名不能为空"});
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/addImageFolder")), 0);

    server->on("POST", rest("mobile/imageFolder/addImageFolder"), Reply::json(QJsonObject{}));
    // A model with no screen takes the grid's part. The test does not call load() on it, so its
    // rows can only come from the reload that follows the creation.
    AlbumFolderListModel grid(0);
    // The leading space is deliberate: only an empty name is refused, and the request below must
    // carry the name untrimmed.
    create->nameField()->setText(" 新相册");
    create->createAlbum();
    WAIT_FOR(server->countOf(rest("mobile/imageFolder/addImageFolder")) == 1);
    EXPECT_EQ(server->requestsTo(rest("mobile/imageFolder/addImageFolder")).first().json,
              QJsonValue(QJsonObject{{"folderName", " 新相册"}, {"folderType", "3"}, {"remark", ""}}));
    // The grid reads its albums again once the new one is made.
    WAIT_FOR(grid.folders().size() == 1);
    // Exactly one read: the model does not load when it is built, and the creation causes a single
    // reload.
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/myfolder")), 1);
}

// The create screen left while its album is made: opened again, "创建" stays
// off and nothing is sent until the answer, which is told once; then it is on.
TEST_F(AlbumScreensTest, ACreateScreenOpenedAgainWhileItsAlbumIsMadeKeepsCreateOff)
{
    // What the server answers and what must be told of it: a flag for success and the text shown.
    struct Case
    {
        const char *name;
        Reply reply;
        LeftWritesTold::Told told;
    };
    // The refusal comes with status 201 and a msg, so a status in the 200 range does not by itself
    // make an album created.
    const Case cases[] = {
        {"made", Reply::json(QJsonObject{}), {{true, "相册创建成功"}}},
        {"refused", Reply::json(QJsonObject{{"msg", "相册已存在"}}, 201), {{false, "相册已存在"}}},
    };
    const QString path = rest("mobile/imageFolder/addImageFolder");
    // One collector serves both rounds, so it is emptied at the start of each.
    LeftWritesTold left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        left.told.clear();
        // The table is const, so the reply is copied before it is turned into one the server holds
        // back until it is released.
        server->on("POST", path, Reply(c.reply).untilReleased());
        // The screen is handed out as a QPointer, which turns null when the screen is destroyed.
        // That is how the test sees that a popped screen has really gone.
        const auto open = [this] {
            auto *screen = push(new CreateAlbumViewController);
            screen->nameField()->setText("旅行");
            return QPointer<CreateAlbumViewController>(screen);
        };
        // The button is looked up by its object name; if the screen renames it, findChild gives
        // null and this line crashes.
        const auto createOn = [](CreateAlbumViewController *screen) {
            return screen->findChild<Button *>("btnCreate")->isEnabled();
        };
        QPointer<CreateAlbumViewController> first = open();
        ASSERT_TRUE(createOn(first));
        first->createAlbum();
        // The request must have reached the server before the screen is left, or the test would
        // not cover a creation in flight.
        WAIT_FOR(server->countOf(path) == 1);
        navigation->popViewController(false);
        drainEvents();
        // With the first screen destroyed, the answer can no longer be handled by it and has to be
        // told elsewhere.
        ASSERT_TRUE(first.isNull());

        QPointer<CreateAlbumViewController> again = open();
        EXPECT_FALSE(createOn(again)) << "the first album is still on its way";
        // Called directly, past the disabled button: the creation itself must also refuse to start
        // twice. The request count below shows whether it did.
        again->createAlbum();
        // The answer is let go only now, after the second attempt, so both the disabled button and
        // the ignored call were seen while the first creation was pending.
        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(createOn(again));
        EXPECT_EQ(left.told, c.told);
        EXPECT_EQ(takeAlerts(), QStringList()) << "the screen opened again says nothing of it";
        // Waiting for the traffic to end first lets a wrongly sent second request show up in the
        // count.
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(path), 1);
        navigation->popViewController(false);
        drainEvents();
        // The next round waits for a count of 1; a request left over from this one would satisfy
        // that wait before anything was sent.
        server->clearRequests();
    }
}

TEST_F(AlbumScreensTest, ATapOpensTheViewerOnThatPicture)
{
    // The first picture has only its small address and the second has both, so just one of them
    // can be shown in the viewer.
    server->on(
        "GET", rest("mobile/imageFolder/findImageFolderById/3"),
        Reply::json(QJsonObject{
            {"imageFolder",
             QJsonObject{
                 {"id", 3},
                 {"imageList", QJsonArray{QJsonObject{{"id", 1}, {"minUri", "/s1"}},
                                          QJsonObject{{"id", 2}, {"minUri", "/s2"}, {"maxUri", "/f2"}}}}}}}));
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "3";
    album->albumFolderName = "公司";
    auto *pictures = push(new AlbumImageListViewController(album, 1));
    WAIT_FOR(pictures->model()->photos().size() == 2);
    EXPECT_FALSE(pictures->rightNavButton()) << "public albums take no upload";
    // The selection is made by a direct call, so this test covers the choice of picture; presses
    // and scrolls are tested below.
    pictures->didSelectItem(pictures->collectionViewImageList(), 0);
    drainEvents();
    EXPECT_EQ(top(), pictures) << "a picture without its full address opens nothing";
    pictures->didSelectItem(pictures->collectionViewImageList(), 1);
    drainEvents();
    auto *viewer = qobject_cast<PhotoPagerViewController *>(top());
    ASSERT_NE(viewer, nullptr);
    // The tapped picture is at place 1 in the grid but at 0 in the viewer, whose list leaves out
    // the picture without a full address.
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_EQ(viewer->photoCount(), 1);
}

// A cell under the finger shows it is pressed until the finger lifts or
// moves away into a scroll; a press that moved opens nothing.
TEST_F(AlbumScreensTest, AGridCellShowsItsPressUntilTheFingerLiftsOrScrolls)
{
    server->on("GET", rest("mobile/imageFolder/findImageFolderById/3"),
               Reply::json(QJsonObject{
                   {"imageFolder",
                    QJsonObject{{"id", 3},
                                {"imageList", QJsonArray{QJsonObject{
                                                  {"id", 1}, {"minUri", "/s1"}, {"maxUri", "/f1"}}}}}}}));
    // The home goes on first and the pictures on top of it, so that one pop later uncovers the
    // folder grid for the second round.
    auto *home = push(new PhotoAlbumViewController);
    WAIT_FOR(home->grid(0)->model()->folders().size() == 1);
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "3";
    auto *pictures = push(new AlbumImageListViewController(album, 1));
    WAIT_FOR(pictures->model()->photos().size() == 1);
    drainEvents();

    const struct
    {
        const char *name;
        ViewController *screen;
        // The grid is looked up in its own round, after the pop and the drain, and not when the
        // table is built.
        std::function<CollectionView *()> grid;
        QPoint edge; // a point of the cell outside its picture
        NavigationController *stack;
    } grids[] = {
        {"pictures", pictures, [&] { return pictures->collectionViewImageList(); }, QPoint(1, 1), navigation},
        {"folders", home->grid(0), [&] { return home->grid(0)->collectionViewAlbumList(); }, QPoint(5, 60),
         home->gridStack(0)},
    };
    for (const auto &entry : grids) {
        SCOPED_TRACE(entry.name);
        // The pictures have to come first in the table, because this pop takes their screen away.
        // Afterwards the pointer is only compared, not followed.
        if (entry.screen != pictures)
            navigation->popViewController(false);
        drainEvents();
        struct
        {
            ViewController *screen;
            CollectionView *grid;
            QPoint edge;
            NavigationController *stack;
        } g{entry.screen, entry.grid(), entry.edge, entry.stack};
        ASSERT_NE(g.grid, nullptr);
        CollectionViewCell *cell = g.grid->cellForItem(0);
        ASSERT_NE(cell, nullptr);
        // The cell's geometry is given in the content view's coordinates, while the mouse events
        // go to the grid, so the point has to be mapped.
        const QPoint centre = g.grid->contentView()->mapTo(g.grid, cell->geometry().center());
        // Reads one pixel from a fresh rendering of the screen, at a point the picture does not
        // cover, where the pressed colour can be seen.
        const auto colourAtEdge = [&] {
            const QPoint at = cell->mapTo(g.screen, g.edge);
            return g.screen->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
        };
        const QColor resting = colourAtEdge();

        QTest::mousePress(g.grid, Qt::LeftButton, {}, centre);
        EXPECT_TRUE(cell->isHighlighted());
        EXPECT_NE(colourAtEdge(), resting) << "pressed";
        // Moving 40 points with the button down must count as a scroll: the highlight goes at
        // once, before the release.
        QTest::mouseMove(g.grid, centre + QPoint(0, 40));
        EXPECT_FALSE(cell->isHighlighted());
        EXPECT_EQ(colourAtEdge(), resting) << "a scroll shows no press";
        QTest::mouseRelease(g.grid, Qt::LeftButton, {}, centre + QPoint(0, 40));
        drainEvents();
        // The two grids open their screens on different stacks: the pictures on the main one, the
        // folders on the home's first inner stack.
        EXPECT_EQ(g.stack->topViewController(), g.screen) << "a press that moved opens nothing";

        // The point was worked out before the drag, so this press also needs the cell to be lying
        // there again.
        QTest::mousePress(g.grid, Qt::LeftButton, {}, centre);
        EXPECT_TRUE(cell->isHighlighted());
        QTest::mouseRelease(g.grid, Qt::LeftButton, {}, centre);
        EXPECT_FALSE(cell->isHighlighted());
        drainEvents();
        EXPECT_NE(g.stack->topViewController(), g.screen) << "a tap opens the cell";
        // The opened screen is taken off again; otherwise the next round's pop would remove it and
        // leave the pictures covering the folders.
        g.stack->popViewController(false);
        drainEvents();
    }
}
