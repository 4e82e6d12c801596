// The user calls against the fake server.
#include "support/NetTest.h"

#include "net/provider/ServerProviderUser.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Drives the user calls through the fake server: reading and updating a profile, uploading
// pictures, paging through user lists, following and unfollowing. A typical test registers
// replies, makes one call, and compares both the request that was sent and the record that came
// back. Everything runs logged in, and some calls take the user id from that login instead of an
// argument. Updates with a picture send two requests in a fixed order, because the reply to the
// upload supplies a value for the update body.
class ServerProviderUserTest : public NetTest
{
protected:
    // The login leaves no request on the server's record, so tests can count requests from zero.
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
    }

    // A picture to upload.
    static QString picture()
    {
        // The path is the same on every call, so tests that ask for several pictures share one
        // file that is rewritten each time.
        const QString path = QDir(AppFolders::tmp()).filePath("head.png");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("png");
        // The file is closed and flushed when f goes out of scope, so the caller gets the path of
        // a complete file.
        return path;
    }

    // Takes a path without the REST prefix and gives the body of the latest POST to it. With no
    // such request the result is an empty object, so a comparison fails cleanly instead of reading
    // from an empty list.
    QJsonObject bodyOf(const QString &path) const
    {
        const auto reqs = server->requestsTo(rest(path), "POST");
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }

    // A page with one user, whose numeric id and Chinese name let the list tests check what is
    // derived from them.
    static QJsonObject userPage(bool lastPage)
    {
        return QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 7}, {"userName", "李四"}}}},
                           {"lastPage", lastPage}};
    }

    // Expected image addresses are built by appending to this: "/img/42.png" from the server
    // becomes base() + "img/42.png", without a doubled slash.
    static QString base() { return ServerURL::getServerURL(); }
};

TEST_F(ServerProviderUserTest, UserDetail)
{
    // The sign-in flag and the role list sit beside userInfo, not inside it, and still end up in
    // the same UserVo. The numeric id 42 becomes the text "42", and daySign 1 becomes true.
    server->on("GET", rest("mobile/webUser/userDetail/42"),
               Reply::json(QJsonObject{
                   {"userInfo", QJsonObject{{"id", 42}, {"userName", "王五"}}},
                   {"daySign", 1},
                   {"suggestionUserRoleList", QJsonArray{QJsonObject{{"suggestRoleCode", "DB"}}}}}));
    InfoAnswers a;
    ServerProvider::getUserDetail("42", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto user = recordOf<UserVo>(a.info->data);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->strUserID, "42");
    EXPECT_TRUE(user->bDaySign);
    ASSERT_EQ(user->arySuggestionRole.size(), 1);
    EXPECT_EQ(user->arySuggestionRole[0]->strRoleCode, "DB");
    EXPECT_TRUE(server->requestsTo(rest("mobile/webUser/userDetail/42")).first().body.isEmpty());
}

TEST_F(ServerProviderUserTest, UserDetailWithoutUserInfoFails)
{
    // userInfo is text instead of an object. The HTTP exchange itself succeeds, so the failure and
    // its text come from the check on the reply's content.
    server->on("GET", rest("mobile/webUser/userDetail/42"), Reply::json(QJsonObject{{"userInfo", "x"}}));
    InfoAnswers a;
    ServerProvider::getUserDetail("42", a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "数据异常,请稍后再试");
    EXPECT_FALSE(a.info->data.isValid());
}

TEST_F(ServerProviderUserTest, AnIdStaysOnePathSegment)
{
    InfoAnswers a;
    // Put into the path unescaped, this id would add segments, step up a level and start a query.
    // Escaped, "/" becomes %2F and "?" becomes %3F, while the dots stay as they are.
    ServerProvider::getUserDetail("1/../x?y", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_EQ(server->requests().size(), 1);
    // The raw path is compared because a decoded one would hide whether the escaping took place.
    EXPECT_EQ(server->requests().first().rawPath, "/kvr/mobile/webUser/userDetail/1%2F..%2Fx%3Fy");
    EXPECT_TRUE(server->requests().first().rawQuery.isEmpty());
}

TEST_F(ServerProviderUserTest, UserHeaderImage)
{
    server->on("GET", rest("mobile/webUser/img/42"), Reply::json(QJsonObject{{"userImgUrl", "/img/42.png"}}));
    InfoAnswers a;
    ServerProvider::getUserHeaderImage("42", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto user = recordOf<UserVo>(a.info->data);
    ASSERT_TRUE(user);
    // The reply carries just the image address, so the id in the record is the one passed to the
    // call. The name stays null.
    EXPECT_EQ(user->strUserID, "42");
    EXPECT_EQ(user->strHeadImageURL, base() + "img/42.png");
    EXPECT_TRUE(user->strUserName.isNull());
}

TEST_F(ServerProviderUserTest, ProfileUpdateWithAnAvatarUploadsFirst)
{
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", rest("mobile/webUser/update"), Reply::json(QJsonObject{}));
    InfoAnswers a;
    ServerProvider::updateUserInfoByDictionary(
        QJsonObject{{"id", "1234"}, {"trueName", "张三"}, {"HeaderImagePath", picture()}},
        written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.info->bSuccess);
    // The order is part of the check: the upload must come first because its reply provides the
    // imageId for the update.
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(server->requests()[0].path, rest("upload"));
    ASSERT_EQ(server->requests()[0].parts.size(), 1);
    EXPECT_EQ(server->requests()[0].parts[0].name, "file0");
    const QJsonObject body = bodyOf("mobile/webUser/update");
    // HeaderImagePath is a local path and is taken out of the body, with the uploaded picture's id
    // sent in its place.
    EXPECT_EQ(body, (QJsonObject{{"id", "1234"}, {"trueName", "张三"}, {"imageId", "101"}}));
    // The caller gets the address of the smaller picture in data and of the full one in data2,
    // both completed with the server's base.
    EXPECT_EQ(a.info->data.toString(), base() + "img/a-min.png");
    EXPECT_EQ(a.info->data2.toString(), base() + "img/a.png");
}

TEST_F(ServerProviderUserTest, ProfileUpdateWithoutAnAvatarSendsTheDictionaryAsItIs)
{
    server->on("POST", rest("mobile/webUser/update"), Reply::json(QJsonObject{}));
    // An empty picture path means no upload, and the member then stays in the body. viewPhone
    // stays the number 0, since nothing in the dictionary is converted.
    const QJsonObject dictionary{{"id", "1234"}, {"viewPhone", 0}, {"HeaderImagePath", ""}};
    InfoAnswers a;
    ServerProvider::updateUserInfoByDictionary(dictionary, written(a.block()));
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_EQ(server->countOf(rest("upload")), 0);
    EXPECT_EQ(bodyOf("mobile/webUser/update"), dictionary);
    EXPECT_FALSE(a.info->data.isValid());
    EXPECT_FALSE(a.info->data2.isValid());
}

TEST_F(ServerProviderUserTest, AFailedUploadEndsTheCall)
{
    // A failed upload hands on the HTTP client's own text.
    for (const HttpReply &reply : {Reply::text("x", 500), Reply::json(QJsonArray{})}) {
        server->clearRequests();
        server->on("POST", rest("upload"), reply);
        // The three calls run at the same time, so each needs its own collector to show that it
        // was answered exactly once.
        InfoAnswers profile, cover, edit;
        ServerProvider::updateUserInfoByDictionary(QJsonObject{{"HeaderImagePath", picture()}},
                                                   written(profile.block()));
        ServerProvider::updateUserCoverImage(picture(), written(cover.block()));
        auto user = std::make_shared<UserVo>();
        // editUserInfo takes its picture from the record, so both the flag and the path are set to
        // make it upload.
        user->bHasHeadImg = true;
        user->strHeadImgPath = picture();
        ServerProvider::editUserInfo(user, written(edit.block()));
        for (InfoAnswers *a : {&profile, &cover, &edit}) {
            ASSERT_TRUE(a->wait());
            EXPECT_EQ(a->count, 1);
            EXPECT_FALSE(a->info->bSuccess);
            EXPECT_FALSE(a->info->strErrorMsg.isEmpty());
            EXPECT_FALSE(a->info->data.isValid());
        }
        EXPECT_EQ(server->countOf(rest("upload")), 3);
        // The update must not be sent after a failed upload, or the profile would be changed
        // without its picture.
        EXPECT_EQ(server->countOf(rest("mobile/webUser/update")), 0);
    }
}

TEST_F(ServerProviderUserTest, ProfileUpdateFromARecord)
{
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", rest("mobile/webUser/update"), Reply::json(QJsonObject{}));
    auto user = std::make_shared<UserVo>();
    user->strUserID = "1234";
    user->strSignature = "sig";
    user->strQQ = "q";
    user->strPhoneNumber = "138";
    // This bool is sent as the text "1", while gender below goes out as a number. QJsonValue
    // comparison tells the two apart, so the types count.
    user->bViewPhone = true;
    user->gender = 1;
    user->strBirthday = "1990-01-02";
    user->strUserName = "张三";
    user->strRealName = "张老三";
    user->strDepartmentId = "5";
    user->strPosition = "工程师";
    user->strEmail = "e@x";
    // Set to empty on purpose: the member is still sent, as empty text.
    user->strAddress = "";
    user->strReceiveMessage = "0";
    // Whole objects are compared, so an extra member fails as well as a missing one. Some names
    // differ from the record's: strRealName is sent as trueName and strPosition as title.
    const QJsonObject expected{
        {"id", "1234"},
        {"signature", "sig"},
        {"qq", "q"},
        {"phoneNumber", "138"},
        {"viewPhone", "1"},
        {"gender", 1},
        {"birthday", "1990-01-02"},
        {"userName", "张三"},
        {"trueName", "张老三"},
        {"departmentId", "5"},
        {"title", "工程师"},
        {"email", "e@x"},
        {"address", ""},
        {"receiveMessage", "0"},
    };

    InfoAnswers plain;
    ServerProvider::editUserInfo(user, written(plain.block()));
    ASSERT_TRUE(plain.wait());
    ASSERT_TRUE(plain.info->bSuccess);
    EXPECT_FALSE(plain.info->data.isValid());
    EXPECT_EQ(bodyOf("mobile/webUser/update"), expected);
    EXPECT_EQ(server->countOf(rest("upload")), 0);

    user->bHasHeadImg = true;
    user->strHeadImgPath = picture();
    InfoAnswers withAvatar;
    ServerProvider::editUserInfo(user, written(withAvatar.block()));
    ASSERT_TRUE(withAvatar.wait());
    ASSERT_TRUE(withAvatar.info->bSuccess);
    // With a picture the body differs by imageId alone. bodyOf gives the latest update, which is
    // the second one here.
    QJsonObject withImage = expected;
    withImage.insert("imageId", "101");
    EXPECT_EQ(bodyOf("mobile/webUser/update"), withImage);
    // The count covers both edits, so the single upload belongs to the one with a picture.
    EXPECT_EQ(server->countOf(rest("upload")), 1);
}

TEST_F(ServerProviderUserTest, CoverImageSendsTheUploadedAddress)
{
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json"));
    server->on("POST", rest("mobile/webUser/update"), Reply::json(QJsonObject{}));
    InfoAnswers a;
    ServerProvider::updateUserCoverImage(picture(), written(a.block()));
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    // The id was not passed in and comes from the login. The server gets the relative address it
    // returned for the full picture, while the caller gets it completed with the base.
    EXPECT_EQ(bodyOf("mobile/webUser/update"), (QJsonObject{{"id", "1234"}, {"backPicUrl", "img/a.png"}}));
    EXPECT_EQ(a.info->data.toString(), base() + "img/a.png");
}

TEST_F(ServerProviderUserTest, AllFollowedUsersInOnePage)
{
    server->on("POST", rest("mobile/webUser/getAttentionListByPage"), Reply::json(userPage(true)));
    InfoAnswers a;
    ServerProvider::getAllMyAttentionUserList(a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const QJsonObject page = bodyOf("mobile/webUser/getAttentionListByPage").value("pageInfo").toObject();
    // The page number goes out as text and the page size as a number. One very large page takes
    // the place of a loop over pages.
    EXPECT_EQ(page.value("pageNumber"), QJsonValue("1"));
    EXPECT_EQ(page.value("pageSize"), QJsonValue(1000000));
    const auto users = listOf<UserVo>(a.info->data);
    ASSERT_EQ(users.size(), 1);
    // Derived from the name in the reply: 李四 is Li Si in pinyin, stored in capitals without a
    // space.
    EXPECT_EQ(users[0]->strQP, "LISI");
    // This call reports no last-page flag, unlike the paged lists, which put it in data2.
    EXPECT_FALSE(a.info->data2.isValid());
}

TEST_F(ServerProviderUserTest, PagedListsBodies)
{
    struct Case
    {
        const char *name;
        // Wraps each call with its own arguments, so that one loop can run calls with different
        // signatures.
        std::function<void(ServerResultBlock)> call;
        QString path;
        // The expected body is exact. The list of everyone sends the search text twice and keeps
        // it when empty, whereas the fans list leaves userName out. The recommended list puts the
        // paging members at the top level with a page size of 5. For followed users and fans, the
        // argument 0 or 1 picks the path.
        QJsonObject body;
    } cases[] = {
        {"everyone", [](auto r) { ServerProvider::getAllUserListByPage(2, "zh", 20, r); },
         "mobile/webUser/userLists",
         QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 20}}},
                     {"userName", "zh"},
                     {"firstLetter", "zh"}}},
        {"everyone, no search", [](auto r) { ServerProvider::getAllUserListByPage(1, "", 10, r); },
         "mobile/webUser/userLists",
         QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", 10}}},
                     {"userName", ""},
                     {"firstLetter", ""}}},
        {"recommended", [](auto r) { ServerProvider::getRecommendAttentionUserList(3, r); },
         "mobile/3.0/user/suggest/attention", QJsonObject{{"pageNumber", 3}, {"pageSize", 5}}},
        {"followed", [](auto r) { ServerProvider::getAttentionOrFansList("42", "li", 0, 1, 10, r); },
         "mobile/webUser/getAttentionListByPage",
         QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", 10}}},
                     {"id", "42"},
                     {"userName", "li"}}},
        {"fans, no search", [](auto r) { ServerProvider::getAttentionOrFansList("42", "", 1, 2, 10, r); },
         "mobile/webUser/fans",
         QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 10}}}, {"id", "42"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the earlier cases' requests, so the count of 1 below shows that this call sent a
        // single request.
        server->clearRequests();
        server->on("POST", rest(c.path), Reply::json(userPage(true)));
        InfoAnswers a;
        c.call(a.block());
        ASSERT_TRUE(a.wait());
        ASSERT_TRUE(a.info->bSuccess);
        EXPECT_EQ(server->requests().size(), 1);
        EXPECT_EQ(bodyOf(c.path), c.body);
        EXPECT_EQ(listOf<UserVo>(a.info->data).size(), 1);
        EXPECT_EQ(a.info->data2, QVariant(true));
    }
}

TEST_F(ServerProviderUserTest, APageWithoutUsersHasNoDataAndIsNotTheLast)
{
    // Three forms of no users: no content member, an empty array, and null. All three succeed.
    for (const QJsonObject &reply :
         {QJsonObject{}, QJsonObject{{"content", QJsonArray{}}, {"lastPage", QJsonValue()}},
          QJsonObject{{"content", QJsonValue()}}}) {
        server->on("POST", rest("mobile/webUser/fans"), Reply::json(reply));
        InfoAnswers a;
        ServerProvider::getAttentionOrFansList("42", "", 1, 1, 10, a.block());
        ASSERT_TRUE(a.wait());
        ASSERT_TRUE(a.info->bSuccess);
        // data stays unset instead of holding an empty list. listOf reads both as empty, but code
        // that tests isValid sees the difference.
        EXPECT_FALSE(a.info->data.isValid());
        // A missing or null lastPage reads as false, so an empty page does not by itself signal
        // the end of the list.
        EXPECT_FALSE(a.info->data2.toBool());
    }
}

TEST_F(ServerProviderUserTest, FollowAndUnfollow)
{
    server->on("GET", rest("mobile/relation/addRelation/42"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/relation/cancelRelation/42"), Reply::json(QJsonObject{}));
    for (bool follow : {true, false}) {
        InfoAnswers a;
        // The flag chooses between the add and the cancel path. Waiting for the answer before the
        // next round fixes the order of the two requests checked below.
        ServerProvider::attentionUserAction(follow, "42", written(a.block()));
        ASSERT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_FALSE(a.info->data.isValid());
    }
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(server->requests()[0].path, rest("mobile/relation/addRelation/42"));
    EXPECT_EQ(server->requests()[1].path, rest("mobile/relation/cancelRelation/42"));
    for (const auto &req : server->requests()) {
        // Both changes go out as GET with the user id in the path, so there is no body to carry
        // it.
        EXPECT_EQ(req.method, "GET");
        EXPECT_TRUE(req.body.isEmpty());
    }
}
