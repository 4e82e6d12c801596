// The album screens on the fake server: the home's tabs and its way back,
// the create screen's check, and the pictures' grid to the viewer.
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
#include "ui/photo/PhotoPagerViewController.h"

#include <QJsonArray>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

class AlbumScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        server->on("GET", rest("mobile/imageFolder/myfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 2}, {"folderName", "旅行"}}}}}));
        server->on("POST", rest("mobile/imageFolder/queryfolder"),
                   Reply::json(
                       QJsonObject{{"folders", QJsonArray{QJsonObject{{"id", 3}, {"folderName", "公司"}}}}}));
    }
};

} // namespace

TEST_F(AlbumScreensTest, TabsSwapTheGridsAndBackLeavesTheHome)
{
    auto *root = new ViewController;
    show(root);
    auto *home = push(new PhotoAlbumViewController);
    ASSERT_TRUE(home->gridStack(0) && home->gridStack(1));
    WAIT_FOR(home->grid(0)->model()->folders().size() == 1);
    EXPECT_EQ(home->tabType(), 0);
    EXPECT_TRUE(home->gridStack(0)->isVisible());
    EXPECT_FALSE(home->gridStack(1)->isVisible());

    home->selectTab(home->albumTabButton(0));
    EXPECT_EQ(home->tabType(), 0);
    home->selectTab(home->albumTabButton(1));
    WAIT_FOR(home->grid(1)->model()->folders().size() == 1);
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/queryfolder")), 1);
    EXPECT_EQ(home->tabType(), 1);
    EXPECT_TRUE(home->gridStack(1)->isVisible());
    EXPECT_FALSE(home->gridStack(0)->isVisible());
    EXPECT_TRUE(home->tabBar()->isVisible());
    EXPECT_EQ(home->grid(1)->model()->folders().size(), 1);

    home->grid(1)->backButtonClicked();
    drainEvents();
    EXPECT_EQ(top(), root) << "the grid's back leaves the album home";
}

TEST_F(AlbumScreensTest, AnEmptyNameIsRefusedBeforeAnythingIsSent)
{
    auto *create = push(new CreateAlbumViewController);
    create->createAlbum();
    EXPECT_EQ(takeAlerts(), QStringList{"相册名不能为空"});
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/addImageFolder")), 0);

    server->on("POST", rest("mobile/imageFolder/addImageFolder"), Reply::json(QJsonObject{}));
    AlbumFolderListModel grid(0);
    create->nameField()->setText(" 新相册");
    create->createAlbum();
    WAIT_FOR(server->countOf(rest("mobile/imageFolder/addImageFolder")) == 1);
    EXPECT_EQ(server->requestsTo(rest("mobile/imageFolder/addImageFolder")).first().json,
              QJsonValue(QJsonObject{{"folderName", " 新相册"}, {"folderType", "3"}, {"remark", ""}}));
    // The grid reads its albums again once the new one is made.
    WAIT_FOR(grid.folders().size() == 1);
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/myfolder")), 1);
}

TEST_F(AlbumScreensTest, ATapOpensTheViewerOnThatPicture)
{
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
    pictures->didSelectItem(pictures->collectionViewImageList(), 0);
    drainEvents();
    EXPECT_EQ(top(), pictures) << "a picture without its full address opens nothing";
    pictures->didSelectItem(pictures->collectionViewImageList(), 1);
    drainEvents();
    auto *viewer = qobject_cast<PhotoPagerViewController *>(top());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_EQ(viewer->photoCount(), 1);
}
