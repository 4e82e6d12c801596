// The session calls and the reply record.
#include "support/NetTest.h"

#include "core/CommonText.h"
#include "core/model/DepartmentVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderFile.h"
#include "net/provider/ServerProviderPoints.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <type_traits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs the session calls against a fake HTTP server and checks the ServerReturnInfo that reaches
// the caller's block, together with the typed readers and the guard rules of that block. A test
// registers a reply for a method and path, makes the call with a block from InfoAnswers, waits,
// and then reads the answer and the requests the server recorded. Replies have to be registered
// before the call that needs them. Login writes to state shared through Common and ServerURL, so
// tests about stored values set their own starting values where an old one could mislead.
class ServerProviderTest : public NetTest
{
protected:
    // Registers the reply first and then logs in with fixed credentials, returning after the
    // answer has arrived. The checks are EXPECT because googletest's ASSERT macros need a function
    // that returns void.
    InfoAnswers providerLogin(const Reply &reply)
    {
        server->on("POST", rest("mobilelogin"), reply);
        InfoAnswers a;
        ServerProvider::loginToRestServer("zhang", "pw-1", a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        return a;
    }
};

TEST(ServerReturnInfoTest, ANewRecordIsAnEmptyFailure)
{
    const ServerReturnInfo info;
    EXPECT_FALSE(info.bSuccess);
    // isNull is stricter than isEmpty, since an empty but non-null string would fail here. A
    // successful call leaves the text null as well.
    EXPECT_TRUE(info.strErrorMsg.isNull());
    EXPECT_FALSE(info.data.isValid());
    EXPECT_FALSE(info.data2.isValid());
    EXPECT_FALSE(info.data3.isValid());
}

TEST_F(ServerProviderTest, LoginStoresItsValues)
{
    // The chat session id comes from the nsid cookie of the response and not from the JSON body,
    // so the reply has to carry both.
    const InfoAnswers a = providerLogin(Reply::dataFile("net/login_ok.json").cookie("nsid", "chat-1"));
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_TRUE(a.info->strErrorMsg.isNull());
    EXPECT_EQ(a.info->data.toString(), "2.1");
    EXPECT_EQ(a.info->data2.toString(), "1234");
    EXPECT_EQ(Common::getServerAppVersion(), "2.1");
    EXPECT_EQ(ServerURL::getVersionUpdateURL(), "https://update.example.com/kerav");
    // The password kept is the one given to the call.
    EXPECT_EQ(Common::getUserPwd(), "pw-1");
    EXPECT_FALSE(Common::getInfoCompleteState());
    EXPECT_EQ(Common::getChatSessionID(), "chat-1");

    const QJsonObject body = server->requestsTo(rest("mobilelogin")).first().json.toObject();
    EXPECT_EQ(body.value("username").toString(), "zhang");
    EXPECT_EQ(body.value("password").toString(), "pw-1");
    // client_flag is a fixed "ios", while model follows the device platform reported by Common.
    EXPECT_EQ(body.value("client_flag").toString(), "ios");
    EXPECT_EQ(body.value("model").toString(), Common::getDevicePlatform());
}

TEST_F(ServerProviderTest, LoginDefaultsForMissingMembers)
{
    // Starts from false so that the true expected below must come from this login and not from an
    // earlier value.
    Common::setInfoCompleteState(false);
    const InfoAnswers a = providerLogin(Reply::json(QJsonObject{{"id", 7}}));
    ASSERT_TRUE(a.info->bSuccess);
    // A null QString also equals "", so this accepts a missing version whether it is stored as
    // null or as empty text.
    EXPECT_EQ(a.info->data.toString(), "");
    EXPECT_EQ(Common::getServerAppVersion(), "");
    // A reply that says nothing about completeness counts as complete.
    EXPECT_TRUE(Common::getInfoCompleteState());
}

TEST_F(ServerProviderTest, FailedLoginStoresNothing)
{
    // Every value that login could overwrite gets a recognisable old one. The reply below offers
    // version "9" and cookie "new-chat", so a login that stored anything before checking for
    // failure would show up.
    Common::setUserPwd("old-pw");
    Common::setServerAppVersion("1.0");
    Common::setChatSessionID("old-chat");
    Common::setInfoCompleteState(true);
    ServerURL::setVersionUpdateURL("old-url");
    // Status 201 marks a refusal here although it lies in the HTTP success range, and the msg
    // member becomes the error text.
    const InfoAnswers a =
        providerLogin(Reply::json(QJsonObject{{"msg", "账号或密码错误"}, {"version", "9"}}, 201)
                          .cookie("nsid", "new-chat"));
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "账号或密码错误");
    EXPECT_FALSE(a.info->data.isValid());
    EXPECT_FALSE(a.info->data2.isValid());
    EXPECT_EQ(Common::getUserPwd(), "old-pw");
    EXPECT_EQ(Common::getServerAppVersion(), "1.0");
    EXPECT_EQ(Common::getChatSessionID(), "old-chat");
    EXPECT_TRUE(Common::getInfoCompleteState());
    EXPECT_EQ(ServerURL::getVersionUpdateURL(), "old-url");
}

TEST_F(ServerProviderTest, CompanyList)
{
    server->on("GET", rest("register/deptList"), Reply::dataFile("net/company_list.json"));
    InfoAnswers a;
    ServerProvider::getAllCompanyList(a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto list = listOf<DepartmentVo>(a.info->data);
    // The size is asserted because the indexing below would run past a shorter list. Entries with
    // an empty id or name are kept, so the list still has three.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->strDepartmentID, "11");
    EXPECT_EQ(list[0]->strDepartmentName, "集团总部");
    EXPECT_EQ(list[1]->strDepartmentID, "");
    EXPECT_EQ(list[1]->strDepartmentName, "销售公司");
    EXPECT_EQ(list[2]->strDepartmentName, "");

    // Registering the same method and path again replaces the earlier reply. An object where an
    // array is expected counts as a success with no companies.
    server->on("GET", rest("register/deptList"), Reply::json(QJsonObject{}));
    InfoAnswers empty;
    ServerProvider::getAllCompanyList(empty.block());
    ASSERT_TRUE(empty.wait());
    ASSERT_TRUE(empty.info->bSuccess);
    EXPECT_TRUE(empty.info->data.value<QList<std::shared_ptr<DepartmentVo>>>().isEmpty());
}

TEST_F(ServerProviderTest, FailuresCarryTheLayersTextAndNoData)
{
    struct Case
    {
        const char *name;
        Reply reply;
        // The text depends on where the call failed: 503 gives the network text, 201 gives the
        // server's msg, and a 201 without msg or a body that is not JSON gives the general server
        // text.
        QString text;
    } cases[] = {
        {"network", Reply::text("x", 503), "网络错误,请稍后再试"},
        {"201 with msg and a list", Reply::json(QJsonObject{{"msg", "x"}}, 201), "x"},
        {"201 without msg", Reply::json(QJsonArray{QJsonObject{{"id", 1}}}, 201),
         "访问服务器出错,请稍后再试"},
        {"not JSON", Reply::text("<html/>"), "访问服务器出错,请稍后再试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("GET", rest("register/deptList"), c.reply);
        // A fresh collector for each case, so a count of 1 belongs to this call alone.
        InfoAnswers a;
        ServerProvider::getAllCompanyList(a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        EXPECT_FALSE(a.info->bSuccess);
        EXPECT_EQ(a.info->strErrorMsg, c.text);
        EXPECT_FALSE(a.info->data.isValid());
        EXPECT_FALSE(a.info->data2.isValid());
        EXPECT_FALSE(a.info->data3.isValid());
    }
}

TEST_F(ServerProviderTest, LogoutHasNoDataAndTouchesNoSession)
{
    Common::setChatSessionID("chat");
    // The body says result false and the call still succeeds, so logout does not judge by that
    // member.
    server->on("GET", rest("mobilelogout"), Reply::json(QJsonObject{{"result", false}}));
    InfoAnswers a;
    ServerProvider::logoutAction(written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_TRUE(a.info->bSuccess);
    EXPECT_TRUE(a.info->strErrorMsg.isNull());
    EXPECT_FALSE(a.info->data.isValid());
    // Logout leaves the stored chat session as it was, so a caller that wants it cleared has to do
    // that itself.
    EXPECT_EQ(Common::getChatSessionID(), "chat");
}

TEST_F(ServerProviderTest, AttachmentUploadNamesTheFileInTheQuery)
{
    // The space and the Chinese characters make the name depend on correct percent-encoding in the
    // query. FullyDecoded below turns it back into plain text for the comparison.
    const QString path = QDir(AppFolders::tmp()).filePath("报告 1.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    // Closing flushes QFile's buffer, so the upload finds the bytes on disk.
    f.close();
    server->on("POST", rest("mobile/attachment/fileUpload"), Reply::json(QJsonObject{{"id", 3}}));
    InfoAnswers a;
    ServerProvider::uploadAttachment(path, written(a.block()));
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    // The reply is handed on as a QJsonValue inside the QVariant and has to be taken out as that
    // type.
    EXPECT_EQ(a.info->data.value<QJsonValue>().toObject().value("id").toInt(), 3);
    const auto req = server->requestsTo(rest("mobile/attachment/fileUpload")).first();
    EXPECT_EQ(req.query.queryItemValue("fn", QUrl::FullyDecoded), "报告 1.jpg");
    EXPECT_EQ(req.header("Content-Type"), "image/jpg");
}

// Nothing stored reads as nothing; a read of another type than the call
// stored is a caller's mistake and stops a debug build instead of reading as
// an empty list.
TEST(ServerReturnInfoTest, TypedReadersReadWhatWasStoredAndStopOnAnotherType)
{
    auto vo = std::make_shared<DepartmentVo>();
    ServerReturnInfo info;
    info.data = QVariant::fromValue(QList<std::shared_ptr<DepartmentVo>>{vo});
    info.data2 = QVariant::fromValue(vo);
    // value(0) yields a null pointer on an empty list, so a failed read fails the comparison
    // instead of indexing out of range. Pointers are compared, so it must be the same record and
    // not an equal copy.
    EXPECT_EQ(listOf<DepartmentVo>(info.data).value(0), vo);
    EXPECT_EQ(recordOf<DepartmentVo>(info.data2), vo);
    EXPECT_TRUE(listOf<DepartmentVo>(QVariant()).isEmpty());
    EXPECT_EQ(recordOf<DepartmentVo>(QVariant()), nullptr);

    // The threadsafe style starts the test binary again for each death check and runs this test
    // from its beginning in the child, which avoids forking a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(listOf<DepartmentVo>(QVariant("x")), "QString read as");
    EXPECT_DEATH(listOf<UserVo>(info.data), "read as");
    EXPECT_DEATH(pageOf<UserVo>(info), "read as");
    EXPECT_DEATH(recordOf<UserVo>(info.data2), "read as");
    // The record type matches but the shape does not: data holds a list, and a single record is
    // asked for.
    EXPECT_DEATH(recordOf<DepartmentVo>(info.data), "read as") << "a list read as a record";
}

// A block is made on purpose: guarded by a screen or detached from every
// screen, never by passing a lambda that may capture a screen unguarded.
TEST(ServerReturnInfoTest, ABlockIsGuardedOrDetachedOnPurpose)
{
    QObject *screenOfACall = nullptr;
    const auto unguarded = [screenOfACall](std::shared_ptr<ServerReturnInfo>) { Q_UNUSED(screenOfACall); };
    using Lambda = decltype(unguarded);
    // Being neither convertible nor constructible rules out both implicit passing and an explicit
    // cast. The last two lines close the same door for a ready-made Function, with or without a
    // context. A new public constructor that allowed one of these would stop the build here.
    static_assert(!std::is_convertible_v<Lambda, ServerResultBlock>);
    static_assert(!std::is_constructible_v<ServerResultBlock, Lambda>);
    static_assert(!std::is_convertible_v<ServerResultBlock::Function, ServerResultBlock>);
    static_assert(!std::is_constructible_v<ServerResultBlock, QObject *, ServerResultBlock::Function>);

    int calls = 0;
    const auto count = [&calls](std::shared_ptr<ServerReturnInfo>) { ++calls; };
    const ServerResultBlock detached = ServerResultBlock::detached(count);
    // A detached block has a null context and is still not cancelled, so a null context alone does
    // not mean that the screen is gone.
    EXPECT_EQ(detached.context(), nullptr);
    EXPECT_FALSE(detached.isCancelled());
    detached(std::make_shared<ServerReturnInfo>());
    EXPECT_EQ(calls, 1);

    // Declared outside the scope below so that it outlives the screen it will be guarded by.
    // Without a function the block tests as false.
    ServerResultBlock guardedBlock = ServerResultBlock::detached(nullptr);
    EXPECT_FALSE(guardedBlock);
    {
        QObject screen;
        guardedBlock = guarded(&screen, count);
        EXPECT_EQ(guardedBlock.context(), &screen);
        guardedBlock(std::make_shared<ServerReturnInfo>());
        EXPECT_EQ(calls, 2);
    }
    EXPECT_TRUE(guardedBlock.isCancelled());
    // Calling a cancelled block is allowed and does nothing, so the count stays at 2.
    guardedBlock(std::make_shared<ServerReturnInfo>());
    EXPECT_EQ(calls, 2);
}

TEST(ServerReturnInfoTest, PageOfGivesTheRecordsAndTheLastPageFlag)
{
    auto vo = std::make_shared<DepartmentVo>();
    struct Case
    {
        const char *name;
        // The flag arrives as a bool, a number or a JSON value, depending on the call. Text "true"
        // gives false although QVariant::toBool would turn it into true, so swapping in a plain
        // toBool would break that case.
        QVariant data2;
        bool last;
    } cases[] = {
        {"missing", QVariant(), false},
        {"false", QVariant(false), false},
        {"true", QVariant(true), true},
        {"1", QVariant(1), true},
        {"0", QVariant(0.0), false},
        {"JSON true", QVariant::fromValue(QJsonValue(true)), true},
        {"JSON null", QVariant::fromValue(QJsonValue(QJsonValue::Null)), false},
        {"text", QVariant(QStringLiteral("true")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ServerReturnInfo info;
        info.data = QVariant::fromValue(QList<std::shared_ptr<DepartmentVo>>{vo});
        info.data2 = c.data2;
        const Page<DepartmentVo> page = pageOf<DepartmentVo>(info);
        EXPECT_EQ(page.records.value(0), vo);
        EXPECT_EQ(page.lastPage, c.last);
    }
    // A record without data reads as an empty page and does not trip the type check.
    EXPECT_TRUE(pageOf<DepartmentVo>(ServerReturnInfo()).records.isEmpty());
}

TEST_F(ServerProviderTest, AGuardedCallWhoseContextIsGoneIsAbortedAndNeverAnswered)
{
    // The reply is held until the test ends.
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}).untilReleased());
    InfoAnswers a;
    auto *screen = new QObject;
    ServerProvider::getAllCompanyList(a.block(screen));
    // Waits until the server has the request, so the delete hits a call in flight and not one
    // still to be sent.
    WAIT_FOR(server->requestsTo(rest("register/deptList")).size() == 1);
    delete screen;
    // This reaches 1 while the reply is still held, so the call ended because of the abort.
    WAIT_FOR(answered(rest("register/deptList")) == 1);
    // Lets queued deliveries run first, otherwise a late call of the block could slip past the
    // count.
    drainEvents();
    EXPECT_EQ(a.count, 0);

    // The request layer under it saw the abort at once, not the late reply
    // nor the call's deadline: its own failure, the server's answer unsent.
    Answers raw;
    auto *other = new QObject;
    VNetworkFramework::create(ServerURL::getAllCompanyListURL())
        ->cancelWith(other)
        ->startRequestToServer("GET", QJsonValue(), raw.block());
    WAIT_FOR(server->requestsTo(rest("register/deptList")).size() == 2);
    delete other;
    ASSERT_TRUE(raw.wait());
    EXPECT_EQ(raw.count, 1);
    ASSERT_TRUE(raw.error.has_value());
    EXPECT_EQ(raw.error->code, NetworkError::kNetworkError);
    // Both replies are still held, the first call's and this one's, so neither ending came from
    // the server.
    EXPECT_EQ(server->waitingReplies(), 2);

    // Once gone, nothing more is sent.
    ServerProvider::getAllCompanyList(guarded(nullptr, a.block()));
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->requestsTo(rest("register/deptList")).size(), 2);
    EXPECT_EQ(a.count, 0);
}

TEST_F(ServerProviderTest, AGuardedCallWithALiveContextIsAnswered)
{
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}));
    InfoAnswers a;
    // Lives until the end of the test, past the wait, so the guard has no reason to cancel.
    QObject screen;
    ServerProvider::getAllCompanyList(a.block(&screen));
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_TRUE(a.info->bSuccess);
}

TEST_F(ServerProviderTest, AWriteRunsToItsEndAfterItsScreenAndItsOutcomeIsTold)
{
    struct Told
    {
        bool success;
        QString text, done;
    };
    QList<Told> told;
    // The handler is shared by all blocks and holds a reference to the local list, so it is taken
    // out again at the end of the test.
    ServerResultBlock::setLeftWriteHandler(
        [&told](const ServerReturnInfo &info, const QString &, const QString &done) {
            told.append({info.bSuccess, info.strErrorMsg, done});
        });
    const QString path = rest("mobile/webUser/integral/maintain");
    struct Case
    {
        const char *name;
        Reply reply;
        bool success;
        QString text;
    };
    const Case cases[] = {
        {"accepted", Reply::json(QJsonObject{}), true, QString()},
        {"refused", Reply::json(QJsonObject{{"msg", "积分不足"}}, 201), false, QStringLiteral("积分不足")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        server->clearRequests();
        // The case is const, so the hold is put on a copy of its reply.
        server->on("POST", path, Reply(c.reply).untilReleased());
        InfoAnswers a;
        int after = 0;
        auto *screen = new QObject;
        ServerProvider::integrationOperation("1002", "5", "77", QString(),
                                             a.block(screen)
                                                 .whenLeft(QStringLiteral("打赏"), QStringLiteral("打赏成功"))
                                                 .afterwards([&](const ServerReturnInfo &) { ++after; }));
        // The order matters: the request has arrived, then the screen goes, then the reply is
        // released. The answer thus comes to a write whose screen no longer exists.
        WAIT_FOR(server->countOf(path) == 1);
        delete screen;
        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(!told.isEmpty());
        drainEvents();
        EXPECT_EQ(a.count, 0) << "the screen's own block is gone with it";
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.first().success, c.success) << "the reply was read, not cut off";
        EXPECT_EQ(told.first().text, c.text);
        // A success's text, for a success only.
        EXPECT_EQ(told.first().done, c.success ? QStringLiteral("打赏成功") : QString());
        EXPECT_EQ(after, 1) << "what follows a write runs without its screen";
    }

    // A read still dies with its screen, and nothing is told.
    told.clear();
    server->on("GET", rest("register/deptList"), Reply::json(QJsonArray{}).untilReleased());
    InfoAnswers read;
    int after = 0;
    auto *screen = new QObject;
    ServerProvider::getAllCompanyList(
        read.block(screen).afterwards([&](const ServerReturnInfo &) { ++after; }));
    WAIT_FOR(server->countOf(rest("register/deptList")) == 1);
    // Taken before the delete because the abort itself raises the count.
    const int answers = answered(rest("register/deptList"));
    delete screen;
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(answered(rest("register/deptList")) == answers + 1);
    drainEvents();
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(told.isEmpty());
    ServerResultBlock::setLeftWriteHandler({});
}
