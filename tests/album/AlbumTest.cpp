// The album grids, creating and deleting albums, the pictures' viewer list
// and the upload, driven through their models against the fake server.
#include "support/NetTest.h"

#include "album/AlbumCells.h"
#include "album/AlbumFolderListModel.h"
#include "album/AlbumGridLayout.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumNotices.h"
#include "album/CreateAlbumModel.h"
#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumInfoVO.h"
#include "platform/NotificationCenter.h"
#include "support/Markup.h"
#include "ui/Utils.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// One album as the server sends it. The pictures carry only an id, and with none asked for the
// list is present but empty.
QJsonObject folder(int id, const char *name, bool isDefault = false, int pictures = 0)
{
    QJsonArray images;
    for (int i = 0; i < pictures; ++i)
        images.append(QJsonObject{{"id", i}});
    return {{"id", id}, {"folderName", name}, {"isDefault", isDefault}, {"imageList", images}};
}

// Keeps the model's order, so the comparisons in the tests check the order of the rows as well as
// their names.
QStringList names(const AlbumFolderListModel &model)
{
    QStringList out;
    for (const auto &album : model.folders())
        out << album->albumFolderName;
    return out;
}

std::shared_ptr<AlbumImageInfoVO> photo(const char *small, const char *full)
{
    auto p = std::make_shared<AlbumImageInfoVO>();
    p->imageMinUrl = QString::fromUtf8(small);
    p->imageMaxUrl = QString::fromUtf8(full);
    return p;
}

// A picture of one colour: the tests look at sizes and counts, not at what is drawn.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

// Holds the two list addresses. With a user id added, as in mine + "/u7", the first also lists
// another user's albums.
class AlbumTest : public NetTest
{
protected:
    QString mine = rest("mobile/imageFolder/myfolder");
    QString shared = rest("mobile/imageFolder/queryfolder");

    // Loads and waits until the model has gone busy and idle again, which are the two changes
    // counted. A failed load ends the same way, so callers must check the result themselves. The
    // model has to be idle at the start, and of a type that can load: type 3 does not go busy, and
    // the wait would not be met.
    void load(AlbumFolderListModel &model)
    {
        QSignalSpy busy(&model, &AlbumFolderListModel::busyChanged);
        model.load();
        WAIT_FOR(busy.count() == 2);
    }
};

// Types 0, 1 and 2 each read a different address: my own, the public ones and another user's.
// Deleting needs type 0 and an album that is not the default one.
TEST_F(AlbumTest, GridsLoadByTypeAndOnlyMyOwnAlbumsCanBeDeleted)
{
    server->on("GET", mine,
               Reply::json(QJsonObject{{"folders", QJsonArray{folder(1, "默认", true), folder(2, "旅行")}}}));
    server->on("POST", shared, Reply::json(QJsonObject{{"folders", QJsonArray{folder(3, "公司")}}}));
    server->on("GET", mine + "/u7", Reply::json(QJsonObject{{"folders", QJsonArray{folder(4, "他的")}}}));
    // Only "旅行" can be deleted: "默认" is of type 0 too but is marked as default, and the other two
    // rows are of types 1 and 2.
    const struct
    {
        int type;
        const char *title;
        QStringList names;
        QList<bool> deletable;
    } cases[] = {
        {0, "我的相册", {"默认", "旅行"}, {false, true}},
        {1, "公共相册", {"公司"}, {false}},
        {2, "小王的相册", {"他的"}, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        AlbumFolderListModel model(c.type);
        // The user is set for all three types, which shows that types 0 and 1 ignore it: only type
        // 2 puts the name in its title and the id in its address.
        model.setUser("u7", "小王");
        EXPECT_EQ(model.title(), QString::fromUtf8(c.title));
        load(model);
        EXPECT_EQ(names(model), c.names);
        QList<bool> deletable;
        for (const auto &album : model.folders())
            deletable << model.canDelete(*album);
        EXPECT_EQ(deletable, c.deletable);
    }
    // The type travels as the text "1", not as a number.
    EXPECT_EQ(server->requestsTo(shared).last().json, QJsonValue(QJsonObject{{"folderType", "1"}}));

    AlbumFolderListModel group(3);
    EXPECT_EQ(group.title(), "群组相册");
    QSignalSpy busy(&group, &AlbumFolderListModel::busyChanged);
    group.load();
    // Gives a load that was wrongly started the chance to report itself before the count is
    // checked.
    drainEvents();
    EXPECT_EQ(busy.count(), 0) << "nothing lists a group's albums";
}

// A load that fails must give one tip and leave the rows read earlier in place.
TEST_F(AlbumTest, FailedLoadKeepsTheRows)
{
    server->on("GET", mine, Reply::json(QJsonObject{{"folders", QJsonArray{folder(2, "旅行")}}}));
    AlbumFolderListModel model(0);
    load(model);
    // Setting the route again puts the failure in place of the list for the second load.
    server->on("GET", mine, Reply::text("down", 500));
    QSignalSpy failed(&model, &AlbumFolderListModel::tipRequested);
    load(model);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(names(model), QStringList{"旅行"});
}

TEST_F(AlbumTest, DeleteAsksWithThePictureCountAndRemovesOnlyOnSuccess)
{
    AlbumInfoVO three;
    // The question counts the entries of the list and does not look into them, so plain numbers
    // do: three entries give "3 张相片". With an empty list the count is left out of the text rather
    // than shown as 0.
    three.albumImageList = QJsonArray{1, 2, 3};
    EXPECT_EQ(AlbumFolderListModel::deleteQuestion(three), "你确定要删除该相册,该相册包含了 3 张相片？");
    EXPECT_EQ(AlbumFolderListModel::deleteQuestion(AlbumInfoVO()), "你确定要删除该相册？");

    server->on("GET", mine,
               Reply::json(QJsonObject{{"folders", QJsonArray{folder(2, "旅行"), folder(5, "家")}}}));
    AlbumFolderListModel model(0);
    load(model);
    // The album's id is the last part of the address; 2 is the first row, the one removed below.
    const QString remove = rest("mobile/imageFolder/deleteImageFolder/2");
    server->on("GET", remove, Reply::text("down", 500));
    QSignalSpy failed(&model, &AlbumFolderListModel::tipRequested);
    model.remove(model.folders().first());
    WAIT_FOR(failed.count() == 1);
    // The row goes only when the server has agreed, so after the failure both are still there.
    EXPECT_EQ(names(model), (QStringList{"旅行", "家"}));

    server->on("GET", remove, Reply::json(QJsonObject{}));
    // The spy starts after the first load, so the only change it can count is the removal.
    QSignalSpy changed(&model, &AlbumFolderListModel::foldersChanged);
    // The failed attempt kept the order, so the first row is still album 2.
    model.remove(model.folders().first());
    WAIT_FOR(changed.count() == 1);
    EXPECT_EQ(names(model), QStringList{"家"});
}

// One notice names a type and reloads the grids of that type; the other names none and reloads
// both.
TEST_F(AlbumTest, NotificationsReloadTheGridsTheyName)
{
    server->on("GET", mine, Reply::json(QJsonObject{{"folders", QJsonArray{}}}));
    server->on("POST", shared, Reply::json(QJsonObject{{"folders", QJsonArray{}}}));
    // Neither model is loaded by the test, so the requests counted here come from the notices
    // alone.
    AlbumFolderListModel my(0);
    AlbumFolderListModel pub(1);
    auto &centre = NotificationCenter::defaultCenter();
    centre.postNotification(AlbumNotices::kRefreshAlbumFolders, QVariantMap{{AlbumNotices::kNotifyData, 1}});
    WAIT_FOR(server->countOf(shared) == 1);
    // The public grid's request may arrive before a mistaken one from the other grid, so all
    // traffic must end before the zero is checked.
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(mine), 0);

    centre.postNotification(AlbumNotices::kRefreshAlbumList);
    // The counts add up over the test: the public list goes from 1 to 2 and my own from 0 to 1.
    WAIT_FOR(server->countOf(shared) == 2 && server->countOf(mine) == 1);
}

// refusal() gives the text to show, and an empty text means the name is accepted. Two spaces pass
// because the name is not trimmed before the check.
TEST_F(AlbumTest, AnEmptyNameIsRefusedAndSpacesAreKept)
{
    EXPECT_EQ(CreateAlbumModel::refusal(""), "相册名不能为空");
    EXPECT_EQ(CreateAlbumModel::refusal("  "), "");
}

TEST_F(AlbumTest, AnAlbumIsCreatedOnceWhateverTheTapsWhileItIsMade)
{
    const QString add = rest("mobile/imageFolder/addImageFolder");
    // The replies are used in order, one for each request: the first creation succeeds and the
    // second fails with 500.
    server->on("POST", add,
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "重名"}}, 500)});
    CreateAlbumModel model;
    QSignalSpy created(&model, &CreateAlbumModel::created);
    QSignalSpy tips(&model, &CreateAlbumModel::tipRequested);
    // An empty name gives a tip and must not use up a reply, or the creation below would get the
    // 500.
    model.create("");
    EXPECT_EQ(tips.count(), 1);
    model.create("家");
    // The model is busy as soon as create() returns, with no event handled in between; that is
    // what makes the next call a repeat.
    EXPECT_TRUE(model.isBusy());
    model.create("家");
    WAIT_FOR(created.count() == 1);
    EXPECT_FALSE(model.isBusy());
    // The count is read after all traffic has ended, so a late second request would still be seen.
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(add), 1) << "a second tap while it is made sends nothing";

    // Once the first creation is done the model takes another. This one meets the 500 and brings
    // the second tip, the first being the empty name's; the ignored repeat gave none.
    model.create("家");
    WAIT_FOR(tips.count() == 2);
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(server->countOf(add), 2);
}

// The viewer's list is shorter than the grid when a picture lacks an address, so places have to be
// translated between the two.
TEST_F(AlbumTest, ViewerListLeavesRecordsAloneAndMapsTheTappedPicture)
{
    // The middle picture has no small address and is left out, although its full one is there. The
    // space and the "相" check that addresses are encoded for the viewer.
    const QList<std::shared_ptr<AlbumImageInfoVO>> photos{
        photo("http://h/s 1.jpg", "http://h/f 1.jpg"),
        photo("", "http://h/f2.jpg"),
        photo("http://h/s3.jpg", "http://h/相3.jpg"),
    };
    // Filled with the grid place of each viewer entry: entry 0 is picture 0, and entry 1 is
    // picture 2.
    QList<int> grid;
    const auto entries = AlbumImageListModel::viewerEntries(photos, &grid);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(grid, (QList<int>{0, 2}));
    // The space becomes %20 here, and below "相" becomes its three UTF-8 bytes, %E7%9B%B8.
    EXPECT_EQ(entries[0].full.toString(QUrl::FullyEncoded), "http://h/f%201.jpg");
    EXPECT_EQ(entries[0].small.toString(QUrl::FullyEncoded), "http://h/s%201.jpg");
    EXPECT_EQ(entries[1].full.toString(QUrl::FullyEncoded), "http://h/%E7%9B%B83.jpg");
    EXPECT_EQ(photos[0]->imageMaxUrl, "http://h/f 1.jpg") << "the record keeps its address";

    // This time the middle picture lacks its full address instead, which must leave it out as
    // well.
    server->on(
        "GET", rest("mobile/imageFolder/findImageFolderById/31"),
        Reply::json(QJsonObject{
            {"imageFolder",
             QJsonObject{
                 {"id", 31},
                 {"imageList", QJsonArray{QJsonObject{{"id", 1}, {"minUri", "/s1"}, {"maxUri", "/f1"}},
                                          QJsonObject{{"id", 2}, {"minUri", "/s2"}},
                                          QJsonObject{{"id", 3}, {"minUri", "/s3"}, {"maxUri", "/f3"}}}}}}}));
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "31";
    AlbumImageListModel model(album, 1);
    QSignalSpy changed(&model, &AlbumImageListModel::photosChanged);
    model.load();
    WAIT_FOR(changed.count() == 1);
    EXPECT_EQ(model.photos().size(), 3);
    EXPECT_EQ(model.viewerIndex(0), 0);
    EXPECT_EQ(model.viewerIndex(1), -1) << "no full picture, no viewer";
    // Picture 2 comes second among those the viewer can show, so its index is 1. Using the grid
    // place itself would run past the end of a two-entry list.
    EXPECT_EQ(model.viewerIndex(2), 1) << "the tapped picture, not the one at its grid place";
    // Only the end of the address is compared, so the check does not depend on what the model puts
    // before it.
    EXPECT_TRUE(model.viewerList()[1].full.toString().endsWith("/f3"));
    EXPECT_FALSE(model.canUpload());
}

// A picture wider than 1200 is brought to a width of 1024 with its proportions kept; others stay
// as they are.
TEST_F(AlbumTest, UploadSizesFollowThe1200Rule)
{
    // 4000x3000 becomes 1024 wide and 3000 * 1024 / 4000 = 768 high. A width of 1200 is still left
    // alone and 1201 is not, and heights of 3000 or 5000 cause no change when the width is within
    // the limit.
    const struct
    {
        QSize in;
        QSize out;
    } cases[] = {
        {{4000, 3000}, {1024, 768}},
        {{1000, 3000}, {1000, 3000}},
        {{1201, 1201}, {1024, 1024}},
        {{1200, 5000}, {1200, 5000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AlbumImageListModel::uploadSize(c.in), c.out) << c.in.width() << "x" << c.in.height();

    QTemporaryDir dir;
    // The paths come back in the order of the pictures, which the numbers in the names follow.
    const QStringList paths = AlbumImageListModel::writeUploads(
        {picture(1300, 1400), picture(20, 10), picture(30, 10)}, dir.path());
    ASSERT_EQ(paths.size(), 3);
    // Fourteen digits, a dash and the picture's number, counted from 1. The number keeps the names
    // of one upload apart even when the digits are the same.
    const QRegularExpression name(R"(^\d{14}-(\d)\.jpg$)");
    for (int i = 0; i < 3; ++i) {
        const auto match = name.match(QFileInfo(paths[i]).fileName());
        ASSERT_TRUE(match.hasMatch()) << paths[i].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), i + 1);
    }
    // 1400 * 1024 / 1300 is 1102.77, and the fraction is dropped, not rounded up.
    EXPECT_EQ(QImage(paths[0]).size(), QSize(1024, 1102));
}

// An upload takes several steps: the pictures go up in one request, the ids returned are attached
// to the album, and the album is read again. If the first step fails or returns too few ids,
// nothing is attached.
TEST_F(AlbumTest, UploadAttachesTheReturnedIdsAndCleansItsFolder)
{
    const QString upload = rest("upload");
    const QString attach = rest("mobile/imageFolder/addImages");
    const QString detail = rest("mobile/imageFolder/findImageFolderById/31");
    server->on("GET", detail, Reply::json(QJsonObject{{"imageFolder", QJsonObject{{"id", 31}}}}));
    server->on("POST", attach, Reply::json(QJsonObject{}));
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "31";
    // Starts at -1 so that "no notice yet" can be told from a notice carrying type 0.
    int refreshed = -1;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(
        AlbumNotices::kRefreshAlbumFolders, &context, [&refreshed](const Notification &notification) {
            refreshed = notification.object.toMap().value(AlbumNotices::kNotifyData).toInt();
        });
    // Builds the upload's answer, one object for each stored file.
    const auto files = [](std::initializer_list<int> ids) {
        QJsonArray out;
        for (int id : ids)
            out.append(QJsonObject{{"id", id}, {"img", "a.jpg"}});
        return out;
    };
    // Three pictures are sent in each case. Two ids in return count as a failure: attaching them
    // would leave one picture out without a word. The success comes last because the checks after
    // the loop look at its requests.
    const struct
    {
        const char *name;
        Reply reply;
        bool ok;
        int attaches;
    } cases[] = {
        {"short reply", Reply::json(files({7, 8})), false, 0},
        {"upload fails", Reply::text("down", 500), false, 0},
        {"three files", Reply::json(files({7, 8, 9})), true, 1},
    };
    // One model goes through all the cases, so a failed upload must leave it ready for the next.
    AlbumImageListModel model(album, 0);
    model.leave();
    EXPECT_EQ(refreshed, -1) << "nothing uploaded, nothing posted";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Counts start again in each case; after the loop only the last case's requests are left.
        server->clearRequests();
        server->on("POST", upload, c.reply);
        QSignalSpy finished(&model, &AlbumImageListModel::uploadFinished);
        QSignalSpy failed(&model, &AlbumImageListModel::tipRequested);
        model.upload({picture(4000, 3000), picture(1000, 3000), picture(1201, 1201)});
        WAIT_FOR(finished.count() == 1);
        EXPECT_EQ(finished.first().first().toBool(), c.ok);
        // A failure is told exactly once and a success gives no tip.
        EXPECT_EQ(failed.count(), c.ok ? 0 : 1);
        ASSERT_EQ(server->countOf(upload), 1);
        const auto parts = server->requestsTo(upload).first().parts;
        ASSERT_EQ(parts.size(), 3);
        // The parts are numbered from 0, while the files on disk are numbered from 1.
        EXPECT_EQ(parts[0].name, "file0");
        EXPECT_EQ(parts[2].name, "file2");
        // The data sent is decoded again to show that the shrunk picture went up and not the
        // 4000x3000 one.
        QImage first;
        first.loadFromData(parts[0].data);
        EXPECT_EQ(first.size(), QSize(1024, 768));
        EXPECT_EQ(server->countOf(attach), c.attaches);
        // The temporary folder must be gone by the time the upload reports its end, after a
        // failure just as after a success.
        const QStringList left = QDir(Utils::tmpDirectory()).entryList({"AlbumUpload-*"}, QDir::Dirs);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
    // The ids are joined with commas in the order of the upload's answer.
    EXPECT_EQ(server->requestsTo(attach).first().json,
              QJsonValue(QJsonObject{{"folderId", "31"}, {"imageIds", "7,8,9"}}));
    ASSERT_TRUE(waitUntil([&] { return server->countOf(detail) == 1; })) << "the album is read again";
    EXPECT_TRUE(model.uploaded());
    // Leaving now posts the refresh notice with the album type 0, which the same call before the
    // uploads did not.
    model.leave();
    EXPECT_EQ(refreshed, 0);
}

// Of more than nine pictures the first request takes nine and the rest are dropped; the upload is
// not refused as a whole.
TEST_F(AlbumTest, AtMostNinePicturesGoUp)
{
    // With the upload failing the run ends there, so no answer for attaching is needed.
    server->on("POST", rest("upload"), Reply::text("down", 500));
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "31";
    AlbumImageListModel model(album, 0);
    QSignalSpy finished(&model, &AlbumImageListModel::uploadFinished);
    QList<QImage> pictures;
    for (int i = 0; i < 10; ++i)
        pictures << picture(10, 10);
    model.upload(pictures);
    WAIT_FOR(finished.count() == 1);
    EXPECT_EQ(server->requestsTo(rest("upload")).first().parts.size(), 9);

    // Type 1 is refused before anything is sent, so the count stays at the one request made above.
    AlbumImageListModel publicAlbum(album, 1);
    publicAlbum.upload({picture(10, 10)});
    drainEvents();
    EXPECT_EQ(server->countOf(rest("upload")), 1) << "only my albums take uploads";
}

// The upload has to outlive its model: writing, sending, attaching and the notice must all work
// without it.
TEST_F(AlbumTest, AnUploadLeftWhileItsPicturesAreWrittenStillGoesUpAndIsShown)
{
    const QString attach = rest("mobile/imageFolder/addImages");
    server->on("POST", rest("upload"), Reply::json(QJsonArray{QJsonObject{{"id", 7}, {"img", "a.jpg"}}}));
    server->on("POST", attach, Reply::json(QJsonObject{}));
    int refreshed = -1;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(
        AlbumNotices::kRefreshAlbumFolders, &context, [&refreshed](const Notification &notification) {
            refreshed = notification.object.toMap().value(AlbumNotices::kNotifyData).toInt();
        });
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = "31";
    auto model = std::make_unique<AlbumImageListModel>(album, 0);
    model->upload({picture(10, 10)});
    // The album goes before the event loop has run: its pictures are still
    // being written.
    model.reset();
    // The model is gone and leave() was not called, so the upload itself has to post the notice
    // that makes the grids show the new picture.
    WAIT_FOR(refreshed == 0);
    EXPECT_EQ(server->countOf(attach), 1);
    EXPECT_EQ(server->requestsTo(attach).first().json,
              QJsonValue(QJsonObject{{"folderId", "31"}, {"imageIds", "7"}}));
    // The temporary folder is cleared here too, although the model that began the upload no longer
    // exists.
    const QStringList left = QDir(Utils::tmpDirectory()).entryList({"AlbumUpload-*"}, QDir::Dirs);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST(AlbumGridLayoutTest, TheContentHoldsTheLastPartialRow)
{
    // Three 100-point columns on a 320-point view.
    const struct
    {
        int items;
        // The items divided by three, rounded up: 7 items need 3 rows, and 10 need 4. An empty
        // grid has a height of 0 but still the full width.
        int rows;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {5, 2}, {7, 3}, {9, 3}, {10, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items);
        // The layout works from these plain numbers alone, so no view is needed. It gets a pointer
        // to them, which is why they are declared before it and outlive it.
        CollectionViewLayout::Geometry geometry;
        geometry.frameSize = QSizeF(320, 480);
        geometry.numberOfItems = c.items;
        AlbumGridLayout layout(QSizeF(100, 120));
        layout.setCollectionView(&geometry);
        // Has to follow setCollectionView(), since the columns and rows are worked out from the
        // width and the item count.
        layout.prepareLayout();
        EXPECT_EQ(layout.columns(), 3);
        EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(320, c.rows * 120));
        if (c.items > 0) {
            // The last item lies inside the content, so it can be scrolled to.
            const QRectF last = layout.layoutAttributesForItemAtIndexPath(c.items - 1)->frame();
            EXPECT_LE(last.bottom(), layout.collectionViewContentSize().height());
            // Cells are packed with no gap. With 5 items the last has index 4, which is column 1
            // and row 1, so it starts at (100, 120). The 20 points left over on the right stay
            // empty.
            EXPECT_EQ(last.topLeft(), QPointF(((c.items - 1) % 3) * 100, ((c.items - 1) / 3) * 120));
        }
    }
}

// An album's name shows as written in its cell and in the cell's tooltip.
TEST_F(AlbumTest, ANameThatLooksLikeMarkupShowsAsWrittenInTheCell)
{
    AlbumFolderListCell cell;
    auto album = std::make_shared<AlbumInfoVO>();
    // The name is set straight on the record, as it would be if it came from the server.
    album->albumFolderName = hostileName();
    cell.initWithAlbumInfo(album, false);
    // Both helpers list the offenders, so an empty list means that neither a label nor a tooltip
    // draws the name as markup.
    EXPECT_EQ(labelsDrawingAsMarkup(&cell, hostileName()), QStringList());
    EXPECT_EQ(toolTipsDrawingAsMarkup(&cell, hostileName()), QStringList());
    // Without this the tooltip check would also pass for a cell that has no tooltip at all.
    EXPECT_FALSE(cell.folderNameLabel->toolTip().isEmpty());
}
