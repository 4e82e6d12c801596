// Registration, SMS code and password calls against the fake server.
#include "support/NetTest.h"

#include "net/provider/ServerProviderRegister.h"

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Checks the calls for registration, SMS codes and passwords, both in what they send and in how
// they hand the reply on. The phone checks are GET requests whose argument sits in the query,
// while the others post a JSON body, which bodyOf fetches by path. A reply of status 200 counts as
// a success whatever its "code" says, so the tests look at data for the code and data2 for the
// message. A 201 reply ends as a failure with the server's message.
class ServerProviderRegisterTest : public NetTest
{
protected:
    // Returns the latest POST body for the path, or an empty object if there was none, so a call
    // that sent nothing shows up as a mismatch instead of a crash on last().
    QJsonObject bodyOf(const QString &path) const
    {
        const auto reqs = server->requestsTo(rest(path), "POST");
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }

    // Fills just the members that registration always sends; birthday, address and email are left
    // to the tests. The quotes in the password check that it gets through the JSON body unchanged.
    static std::shared_ptr<UserVo> newUser()
    {
        auto user = std::make_shared<UserVo>();
        user->strLoginAccount = "13800138000";
        user->strPhoneNumber = "13800138000";
        user->strPassword = "p'w\"d";
        user->strUserName = "小张";
        user->strIdentifyCode = "123456";
        user->strRealName = "张三";
        user->strDepartmentId = "11";
        return user;
    }
};

TEST_F(ServerProviderRegisterTest, PhoneChecksAndCodesGoInTheQuery)
{
    struct Case
    {
        const char *name;
        // One signature for all three calls. checkPhone fits as it is, while the two code calls
        // need a lambda to pass the block through written(). Those two share path and key, so they
        // differ here by name alone.
        std::function<void(const QString &, ServerResultBlock)> call;
        QString path;
        QString key;
    } cases[] = {
        {"check", ServerProvider::checkPhone, "register/checkLoginName", "loginName"},
        {"code",
         [](const QString &phone, ServerResultBlock r) {
             ServerProvider::sendIdentifyingCode(phone, written(r));
         },
         "register/validateCode", "phoneNumber"},
        {"change code",
         [](const QString &phone, ServerResultBlock r) {
             ServerProvider::sendChangePwdIdentifyingCode(phone, written(r));
         },
         "register/validateCode", "phoneNumber"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second number contains &, = and #. Sent unencoded, & would start a second query item
        // and # would cut the rest off as a fragment; the exact list of one item below rules out
        // both.
        for (const QString &phone : {QString("13800138000"), QString("138&x=1#y")}) {
            // Clears the log so that the request count of 1 below refers to this call alone.
            server->clearRequests();
            server->on("GET", rest(c.path), Reply::json(QJsonObject{{"code", "true"}, {"msg", "已注册"}}));
            InfoAnswers a;
            c.call(phone, a.block());
            ASSERT_TRUE(a.wait());
            ASSERT_TRUE(a.info->bSuccess);
            EXPECT_EQ(a.info->data, QVariant("true"));
            EXPECT_EQ(a.info->data2, QVariant("已注册"));
            ASSERT_EQ(server->requests().size(), 1);
            const auto &req = server->requests().first();
            EXPECT_EQ(req.method, "GET");
            EXPECT_TRUE(req.body.isEmpty());
            EXPECT_EQ(req.path, rest(c.path));
            EXPECT_EQ(req.query.queryItems(QUrl::FullyDecoded),
                      (QList<QPair<QString, QString>>{{c.key, phone}}));
        }
    }
    // Every pass clears the log, so the one request left is the last case with the odd number. The
    // raw query shows the escapes: %26 for &, %3D for = and %23 for #.
    EXPECT_EQ(server->requests().first().rawQuery, "phoneNumber=138%26x%3D1%23y");
}

TEST_F(ServerProviderRegisterTest, CodeAndMessageAreHandedOnAsTheyCome)
{
    // The code keeps its JSON type instead of being turned into text. JSON numbers are doubles, so
    // 1001 is expected as 1001.0, and a null code gives an invalid variant.
    struct Case
    {
        const char *name;
        QJsonObject reply;
        QVariant code;
        QVariant msg;
    } cases[] = {
        {"boolean code", QJsonObject{{"code", true}}, QVariant(true), QVariant()},
        {"number code and a message", QJsonObject{{"code", 1001}, {"msg", "验证码错误"}}, QVariant(1001.0),
         QVariant("验证码错误")},
        {"nothing", QJsonObject{{"code", QJsonValue()}}, QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("register/validate/phone"), Reply::json(c.reply));
        InfoAnswers a;
        ServerProvider::validatePhoneAndCode("138", "123456", a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess) << "a reply of status 200 is a success";
        // Validity is compared on its own because an invalid variant and an empty string both give
        // "" from toString().
        EXPECT_EQ(a.info->data.isValid(), c.code.isValid());
        EXPECT_EQ(a.info->data.toString(), c.code.toString());
        EXPECT_EQ(a.info->data2, c.msg);
    }
    EXPECT_EQ(bodyOf("register/validate/phone"),
              (QJsonObject{{"phoneNumber", "138"}, {"validateCode", "123456"}}));
}

TEST_F(ServerProviderRegisterTest, RegistrationLeavesOutEmptyOptionalKeys)
{
    server->on("POST", rest("register"), Reply::json(QJsonObject{}));
    const QJsonObject required{
        {"loginName", "13800138000"}, {"phoneNumber", "13800138000"}, {"plainPassword", "p'w\"d"},
        {"aliasName", "小张"},        {"validateCode", "123456"},     {"trueName", "张三"},
        {"departmentId", "11"},
    };

    auto bare = newUser();
    // An address that is set but empty must be left out just like the birthday and email that were
    // not set. The exact comparison below would fail on an "address" of "".
    bare->strAddress = "";
    InfoAnswers a;
    ServerProvider::registerUserAction(bare, written(a.block()));
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_EQ(bodyOf("register"), required);

    auto full = newUser();
    full->strBirthday = "1990-01-02";
    full->strAddress = "上海";
    full->strEmail = "z@example.com";
    InfoAnswers b;
    ServerProvider::registerUserAction(full, written(b.block()));
    ASSERT_TRUE(b.wait());
    // QJsonObject compares by key and value, so adding the optional members at the end does not
    // make the order matter.
    QJsonObject all = required;
    all.insert("birthday", "1990-01-02");
    all.insert("address", "上海");
    all.insert("email", "z@example.com");
    EXPECT_EQ(bodyOf("register"), all);
}

TEST_F(ServerProviderRegisterTest, PasswordCalls)
{
    server->on("POST", rest("register/resetpw"), Reply::json(QJsonObject{}));
    server->on("POST", rest("mobile/account/user/updateSelfPasswd"), Reply::json(QJsonObject{}));
    // Both calls are under way at once, so each has its own InfoAnswers, and their different paths
    // keep the recorded bodies apart.
    InfoAnswers reset, edit;
    ServerProvider::resetLoginPwd("13800138000", "new", "654321", written(reset.block()));
    // The arguments are id, new password, old password. The new one goes out as "plainPassword"
    // and the old one as "password", so swapping them would compile and still send a wrong body.
    ServerProvider::editUserPassword("42", "new", "old", written(edit.block()));
    ASSERT_TRUE(reset.wait());
    ASSERT_TRUE(edit.wait());
    EXPECT_TRUE(reset.info->bSuccess);
    EXPECT_TRUE(edit.info->bSuccess);
    EXPECT_EQ(
        bodyOf("register/resetpw"),
        (QJsonObject{{"loginName", "13800138000"}, {"plainPassword", "new"}, {"validateCode", "654321"}}));
    EXPECT_EQ(bodyOf("mobile/account/user/updateSelfPasswd"),
              (QJsonObject{{"id", "42"}, {"plainPassword", "new"}, {"password", "old"}}));
}

TEST_F(ServerProviderRegisterTest, ARefusalReachesTheScreenAsTheLayersError)
{
    // Status 201 marks the refusal, and its "msg" must arrive as strErrorMsg with data left unset.
    server->on("POST", rest("register/resetpw"), Reply::json(QJsonObject{{"msg", "验证码已过期"}}, 201));
    InfoAnswers a;
    ServerProvider::resetLoginPwd("138", "new", "000000", written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "验证码已过期");
    EXPECT_FALSE(a.info->data.isValid());
}
