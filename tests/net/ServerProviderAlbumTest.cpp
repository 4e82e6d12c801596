// The photo-album calls and their records.
#include "support/JsonFixture.h"
#include "support/NetTest.h"

#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumImageVO.h"
#include "core/model/AlbumInfoVO.h"
#include "net/provider/AlbumConverter.h"
#include "net/provider/ServerProviderAlbum.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs the album calls of ServerProvider against the fake server and checks both ends, the request
// that arrived and the answer the block got. A test first registers the replies, then starts the
// call with the block of an InfoAnswers, and reads the answer only after the wait. Adding pictures
// takes two requests, an upload and then an attach that names the ids the upload returned, so
// several tests follow that chain when it works, breaks or loses its screen. The converter is also
// called directly on JSON where no request is needed.
class AlbumCallTest : public NetTest
{
protected:
    // Writes album-0.jpg, album-1.jpg and so on into the temporary folder and returns their paths
    // in that order. The names are the same on each call, so a later call overwrites the files of
    // an earlier one. The content is only the text "jpeg", so these files serve for sending, not
    // for decoding.
    QStringList pictures(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = QDir(AppFolders::tmp()).filePath(QStringLiteral("album-%1.jpg").arg(i));
            // f closes at the end of each pass, which flushes the bytes before the upload reads
            // the path.
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("jpeg");
            paths.append(path);
        }
        return paths;
    }

    // Builds an upload reply with one object per id. The ids are JSON numbers and the other
    // members are the same for each file, so only the id tells the entries apart.
    static QJsonArray uploaded(std::initializer_list<int> ids)
    {
        QJsonArray files;
        for (int id : ids)
            files.append(QJsonObject{{"id", id}, {"sign", "image"}, {"img", "a.jpg"}});
        return files;
    }
};

TEST_F(AlbumCallTest, CreateSendsTheTeamOnlyForAGroupAlbum)
{
    // The test passes the team "T" for each type, yet only type 2 may send it on.
    struct Case
    {
        qint32 type;
        bool withTeam;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // The body is read below as the first request to the path, so without this the second pass
        // would see the body of the first.
        server->clearRequests();
        server->on("POST", rest("mobile/imageFolder/addImageFolder"), Reply::json(QJsonObject{{"id", 1}}));
        InfoAnswers a;
        ServerProvider::createAlbumFolder("团建", c.type, "T", "", written(a.block()));
        ASSERT_TRUE(a.wait());
        ASSERT_TRUE(a.info->bSuccess);
        // The reply holds an id, but a successful create answers with no data.
        EXPECT_FALSE(a.info->data.isValid());
        const QJsonObject body =
            server->requestsTo(rest("mobile/imageFolder/addImageFolder")).value(0).json.toObject();
        EXPECT_EQ(body.value("folderName").toString(), "团建");
        // The type travels as text, so 2 arrives as "2". Comparing JSON values checks the kind as
        // well as the content.
        EXPECT_EQ(body.value("folderType"), QJsonValue(QString::number(c.type)));
        // An empty remark is still sent. Reading it with toString() would not show that, because a
        // missing key also gives empty text.
        EXPECT_EQ(body.value("remark"), QJsonValue(""));
        EXPECT_EQ(body.contains("teamId"), c.withTeam);
        // Three fixed keys, and teamId as the fourth for type 2. The count rules out any key not
        // checked by name.
        EXPECT_EQ(body.size(), c.withTeam ? 4 : 3);
        if (c.withTeam) {
            EXPECT_EQ(body.value("teamId").toString(), "T");
        }
    }
}

TEST_F(AlbumCallTest, ListsAskTheirPathsAndReadTheFolders)
{
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        // Wraps calls with different arguments in one signature, so that the loop can run them all
        // with just a result block.
        std::function<void(ServerResultBlock)> call;
    } cases[] = {
        {"mine", "GET", rest("mobile/imageFolder/myfolder"),
         [](ServerResultBlock r) { ServerProvider::getMyAlbumInfo(r); }},
        {"a user's", "GET", rest("mobile/imageFolder/myfolder/88"),
         [](ServerResultBlock r) { ServerProvider::getAlbumInfoByID("88", r); }},
        {"public", "POST", rest("mobile/imageFolder/queryfolder"),
         [](ServerResultBlock r) { ServerProvider::getPublicAlbumInfo(r); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on(c.method, c.path, Reply::dataFile("net/album_folders.json"));
        InfoAnswers a;
        c.call(a.block());
        ASSERT_TRUE(a.wait());
        ASSERT_TRUE(a.info->bSuccess);
        EXPECT_EQ(listOf<AlbumInfoVO>(a.info->data).size(), 3);
        const auto req = server->requestsTo(c.path, c.method);
        ASSERT_EQ(req.size(), 1);
        if (c.method == "POST") {
            // The public list filters by a body, with the folder type as text, where the other two
            // lists put what they need in the path.
            EXPECT_EQ(req[0].json, QJsonValue(QJsonObject{{"folderType", "1"}}));
        }
    }

    // A reply without any folders in it still succeeds, and the answer is an empty list rather
    // than unset data. This reply takes over from the file that the loop served on the same path.
    server->on("GET", rest("mobile/imageFolder/myfolder"), Reply::json(QJsonObject{{"msg", "none"}}));
    InfoAnswers empty;
    ServerProvider::getMyAlbumInfo(empty.block());
    ASSERT_TRUE(empty.wait());
    ASSERT_TRUE(empty.info->bSuccess);
    EXPECT_TRUE(empty.info->data.isValid());
    EXPECT_TRUE(listOf<AlbumInfoVO>(empty.info->data).isEmpty());
}

TEST(AlbumConverterTest, FoldersReadEveryMember)
{
    const auto list = AlbumConverter::getAlbumInfoList(jsonFixture("net/album_folders.json"));
    // Stops the test on a wrong count, since the lines below index up to list[2].
    ASSERT_EQ(list.size(), 3);
    const AlbumInfoVO &mine = *list[0];
    EXPECT_EQ(mine.albumFolderID, "31");
    EXPECT_EQ(mine.albumFolderName, "团建");
    EXPECT_EQ(mine.nAlbumFolderType, 3);
    EXPECT_EQ(mine.albumFolderRemark, "");
    EXPECT_TRUE(mine.bIsDefault);
    EXPECT_EQ(mine.albumFolderCreator, "1234");
    EXPECT_EQ(mine.albumGroupID, "");
    EXPECT_EQ(mine.albumCreateDate, "2016-03-05 08:07:09");
    ASSERT_EQ(mine.albumImageList.size(), 3);
    // The pictures in a folder list stay raw JSON values here and are not turned into picture
    // records, which is why the id is read through toObject().
    EXPECT_EQ(mine.albumImageList[2].toObject().value("id").toInt(), 3);
    // This cover comes out under the server's URL, while the cover of the next folder lies on
    // another host. The converter therefore can't put the server's URL in front of every cover.
    EXPECT_EQ(mine.strAlbumImage, ServerURL::getServerURL() + "upload/cover/31.jpg");

    EXPECT_EQ(list[1]->nAlbumFolderType, 1);
    EXPECT_FALSE(list[1]->bIsDefault);
    EXPECT_EQ(list[1]->strAlbumImage, "http://img.example.com/c.jpg");

    // The third folder shows the defaults: empty text, type 0, not the default album, no pictures.
    // Its cover is empty too, not the server's URL with nothing after it.
    const AlbumInfoVO &bare = *list[2];
    EXPECT_EQ(bare.albumFolderName, "");
    EXPECT_EQ(bare.nAlbumFolderType, 0);
    EXPECT_FALSE(bare.bIsDefault);
    EXPECT_TRUE(bare.albumImageList.isEmpty());
    EXPECT_EQ(bare.strAlbumImage, "");

    // A null where the folders would be gives an empty list, as a missing one does.
    EXPECT_TRUE(AlbumConverter::getAlbumInfoList(QJsonObject{{"folders", QJsonValue::Null}}).isEmpty());
}

TEST_F(AlbumCallTest, DetailReadsTheAlbumAndItsPictures)
{
    // The album's ID is the last part of the path, and the call is a plain GET.
    server->on("GET", rest("mobile/imageFolder/findImageFolderById/31"),
               Reply::dataFile("net/album_detail.json"));
    InfoAnswers a;
    ServerProvider::getImageFolderFromID("31", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto album = recordOf<AlbumImageVO>(a.info->data);
    // Both this record and its albumInfo are pointers, so each is asserted before the checks that
    // go through it.
    ASSERT_TRUE(album);
    EXPECT_EQ(album->userID, "1234");
    ASSERT_TRUE(album->albumInfo);
    EXPECT_EQ(album->albumInfo->albumFolderID, "31");
    EXPECT_EQ(album->albumInfo->albumFolderRemark, "春游");
    EXPECT_EQ(album->albumInfo->albumGroupID, "7");
    EXPECT_FALSE(album->albumInfo->bIsDefault);
    // The detail leaves the list members of its folder empty.
    EXPECT_TRUE(album->albumInfo->albumImageList.isEmpty());
    EXPECT_TRUE(album->albumInfo->strAlbumImage.isEmpty());

    ASSERT_EQ(album->imageList.size(), 2);
    const AlbumImageInfoVO &pic = *album->imageList[0];
    EXPECT_EQ(pic.imageID, "501");
    EXPECT_EQ(pic.imageName, "a.jpg");
    EXPECT_EQ(pic.imageType, "jpg");
    EXPECT_EQ(pic.nImgCommentCnt, 4);
    EXPECT_EQ(pic.nImgPraiseCnt, 2);
    EXPECT_EQ(pic.imageCreator, "1234");
    EXPECT_EQ(pic.imageCreateDate, "2016-03-05 09:00:00");
    // The three sizes are resolved one by one: the small and middle ones end up under the server's
    // URL, while the large one keeps an address on another host.
    EXPECT_EQ(pic.imageMinUrl, ServerURL::getServerURL() + "img/a-min.jpg");
    EXPECT_EQ(pic.imageMidUrl, ServerURL::getServerURL() + "img/a-mid.jpg");
    EXPECT_EQ(pic.imageMaxUrl, "https://cdn.example.com/a.jpg");
    EXPECT_EQ(pic.imageRemark, "湖边");
    // After this call the size is zero and the formatted date is empty, so a screen can't rely on
    // the record for either.
    EXPECT_EQ(pic.nImageWidth, 0);
    EXPECT_EQ(pic.nImageHeight, 0);
    EXPECT_TRUE(pic.imageDateFmt.isEmpty());

    const AlbumImageInfoVO &bare = *album->imageList[1];
    EXPECT_EQ(bare.nImgCommentCnt, 0);
    EXPECT_EQ(bare.nImgPraiseCnt, 0);
    // A picture without an address must keep it empty. The bare server URL would look like a
    // picture that can be loaded.
    EXPECT_EQ(bare.imageMinUrl, "");
    EXPECT_EQ(bare.imageName, "");

    // Even an empty object gives a record with an albumInfo in it, so code that reads the folder
    // finds empty members instead of a null pointer.
    const auto none = AlbumConverter::getAlbumImage(QJsonObject{});
    ASSERT_TRUE(none->albumInfo);
    EXPECT_EQ(none->albumInfo->albumFolderID, "");
    EXPECT_TRUE(none->imageList.isEmpty());
}

TEST_F(AlbumCallTest, RemoveNamesTheAlbumInThePath)
{
    // Removing is a GET, and the ID in the path is all that names the album.
    server->on("GET", rest("mobile/imageFolder/deleteImageFolder/31"), Reply::json(QJsonObject{}));
    InfoAnswers a;
    ServerProvider::removeAlbumFolder("31", written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_TRUE(a.info->bSuccess);
    // The answer of a removal is its success alone, with no data.
    EXPECT_FALSE(a.info->data.isValid());
}

TEST_F(AlbumCallTest, AddingPicturesUploadsThenAttachesTheReturnedIds)
{
    const QStringList paths = pictures(3);
    // The ids differ from the picture numbers 0 to 2, so the attach can only get them from this
    // reply.
    server->on("POST", rest("upload"), Reply::json(uploaded({7, 8, 9})));
    server->on("POST", rest("mobile/imageFolder/addImages"), Reply::json(QJsonObject{}));
    InfoAnswers a;
    ServerProvider::addImagesIntoFolder(paths, "31", written(a.block()));
    ASSERT_TRUE(a.wait());
    // Two requests were made, but the block hears once, after the attach. The upload's own result
    // must not reach it.
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_FALSE(a.info->data.isValid());

    const auto upload = server->requestsTo(rest("upload"), "POST");
    // All three pictures go in a single request, one part each. Parts are named by their index
    // from zero, so the third is file2.
    ASSERT_EQ(upload.size(), 1);
    ASSERT_EQ(upload[0].parts.size(), 3);
    EXPECT_EQ(upload[0].parts[2].name, "file2");
    const QJsonObject body =
        server->requestsTo(rest("mobile/imageFolder/addImages")).value(0).json.toObject();
    // The numbers 7, 8 and 9 from the upload reply become one text joined by commas, in the order
    // of the reply.
    EXPECT_EQ(body, (QJsonObject{{"folderId", "31"}, {"imageIds", "7,8,9"}}));
}

TEST_F(AlbumCallTest, AFailedOrShortUploadAttachesNothingAndAnswersOnce)
{
    // Three pictures are sent in each case, so replies with two or four ids both fail with the
    // same text. An empty reply has a text of its own.
    struct Case
    {
        const char *name;
        Reply upload;
        QString text; // null: the HTTP client's own text
    } cases[] = {
        {"fewer files", Reply::json(uploaded({7, 8})), "图片上传失败，请稍后再试"},
        {"more files", Reply::json(uploaded({7, 8, 9, 10})), "图片上传失败，请稍后再试"},
        {"no files", Reply::json(QJsonArray{}), "数据异常,请稍后再试"},
        {"network", Reply::text("x", 500), QString()},
    };
    const QStringList paths = pictures(3);
    // The attach would succeed if it were sent, so only the count at the end of each pass shows
    // that it was held back.
    server->on("POST", rest("mobile/imageFolder/addImages"), Reply::json(QJsonObject{}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the attach count below to the requests of this pass.
        server->clearRequests();
        server->on("POST", rest("upload"), c.upload);
        InfoAnswers a;
        ServerProvider::addImagesIntoFolder(paths, "31", written(a.block()));
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        EXPECT_FALSE(a.info->bSuccess);
        // isNull() tells the marker QString() from real text. For the network case the wording is
        // left open, but there must be some.
        if (c.text.isNull()) {
            EXPECT_FALSE(a.info->strErrorMsg.isEmpty());
        } else {
            EXPECT_EQ(a.info->strErrorMsg, c.text);
        }
        EXPECT_FALSE(a.info->data.isValid());
        // A mismatch in number stops before the attach, so the album never gets just a part of the
        // chosen pictures.
        EXPECT_EQ(server->countOf(rest("mobile/imageFolder/addImages")), 0);
    }
}

TEST_F(AlbumCallTest, AFailedAttachAnswersItsError)
{
    server->on("POST", rest("upload"), Reply::json(uploaded({7})));
    // Here the upload works and the second step fails. Status 202 counts as a failure although
    // HTTP places it among the successes, and the msg of the reply becomes the error text.
    server->on("POST", rest("mobile/imageFolder/addImages"),
               Reply::json(QJsonObject{{"msg", "相册已删除"}}, 202));
    InfoAnswers a;
    ServerProvider::addImagesIntoFolder(pictures(1), "31", written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "相册已删除");
}

// Adding pictures writes: the upload goes on to the attach when its screen
// has gone, and the outcome goes to the handler of left writes.
TEST_F(AlbumCallTest, AnUploadWhoseScreenIsGoneStillAttaches)
{
    // The reply is held back until released, which leaves time to delete the screen while the
    // upload is under way.
    server->on("POST", rest("upload"), Reply::json(uploaded({7})).untilReleased());
    server->on("POST", rest("mobile/imageFolder/addImages"), Reply::json(QJsonObject{}));
    int told = 0;
    // The handler holds a reference to the local told, so it has to be taken off again before this
    // test returns.
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &info, const QString &, const QString &) {
            if (info.bSuccess)
                ++told;
        });
    InfoAnswers a;
    auto *screen = new QObject;
    ServerProvider::addImagesIntoFolder(pictures(1), "31", written(a.block(screen)));
    // The upload must have reached the server before the screen goes. Deleting it earlier would
    // test a call that had not been sent yet.
    WAIT_FOR(server->countOf(rest("upload")) == 1);
    delete screen;
    ASSERT_TRUE(server->releaseWhenWaiting());
    EXPECT_TRUE(waitUntil([&] { return told == 1; }));
    // Lets events still queued run first, so that a second report or a late answer to the block
    // would show in the counts below.
    drainEvents();
    ServerResultBlock::setLeftWriteHandler({});
    // The block belonged to the deleted screen and must stay silent, while the handler is told
    // exactly once and the attach is sent exactly once.
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(server->countOf(rest("mobile/imageFolder/addImages")), 1);
}
