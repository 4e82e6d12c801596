// The brand service: its requests, its readers and the signed upload.
#include "support/NetTest.h"

#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "core/crypto/StringMD5.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Adds two settings to the network fixture: the recognition host points at the fake server under
// recon/, and the salt has a known value. Certificate uploads therefore arrive below /recon/ on
// the fake server, and a test can work out the expected token itself.
class VelMoraServiceTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        AppConfig::setOverride(QStringLiteral("net/recognition_host"),
                               server->baseUrl(QStringLiteral("recon/")));
        AppConfig::setOverride(QStringLiteral("brand/salt"), QStringLiteral("test-salt"));
    }
};

// The account goes out with its outer spaces and the password with its inner one, since the body
// check compares both unchanged; stripping spaces from either would fail here. The answers come
// back in data, data2 and data3, and the numeric repeatUserId 77 is read as the text "77".
TEST_F(VelMoraServiceTest, LoginSendsBothFieldsAndReadsTheThreeAnswers)
{
    const QString path = rest("mobile/webUser/velmora/login");
    server->on("POST", path,
               Reply::json(QJsonObject{
                   {"velmoraAccount", "A123"}, {"repeatUserId", 77}, {"redirectUrl", "http://w/x"}}));
    auto info =
        run([](ServerResultBlock r) { VelMoraService::loginToVelMoraServer(" 9 ", "p w", written(r)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data.toString(), "A123");
    EXPECT_EQ(info->data2.toString(), "77");
    EXPECT_EQ(info->data3.toString(), "http://w/x");
    EXPECT_EQ(server->requestsTo(path).last().json,
              QJsonValue(QJsonObject{{"userAccount", " 9 "}, {"userPsw", "p w"}}));

    // An empty object is still a successful login: missing fields read as empty strings, not as an
    // error.
    server->on("POST", path, Reply::json(QJsonObject{}));
    info = run([](ServerResultBlock r) { VelMoraService::loginToVelMoraServer("9", "p", written(r)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data.toString(), "");
    EXPECT_EQ(info->data2.toString(), "");
    EXPECT_EQ(info->data3.toString(), "");
}

// Two kinds of failure are kept apart. A reply that arrives without a true result means the
// account is unbound, and a null or missing result counts the same as false. A 500 means the call
// itself failed and says nothing about the binding, so isUnbound() must be false.
TEST_F(VelMoraServiceTest, VerifyTellsAnUnboundAccountFromAFailedCall)
{
    const QString path = rest("mobile/webUser/velmora/account");
    const struct
    {
        const char *name;
        Reply reply;
        bool success;
        bool unbound;
        const char *text;
        const char *account;
    } cases[] = {
        {"bound", Reply::json(QJsonObject{{"result", true}, {"velmoraAccount", "A1"}}), true, false, "",
         "A1"},
        {"bound without account", Reply::json(QJsonObject{{"result", true}}), true, false, "", ""},
        {"refused", Reply::json(QJsonObject{{"result", false}, {"msg", "未绑定"}}), false, true, "未绑定",
         ""},
        {"null result", Reply::json(QJsonObject{{"result", QJsonValue::Null}}), false, true, "", ""},
        {"no result", Reply::json(QJsonObject{{"msg", "x"}}), false, true, "x", ""},
        {"server error", Reply::text("down", 500), false, false, "网络错误,请稍后再试", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("GET", path, c.reply);
        const auto info = run([](ServerResultBlock r) { VelMoraService::verifyVelMoraAccount(r); });
        EXPECT_EQ(info->bSuccess, c.success);
        EXPECT_EQ(VelMoraService::isUnbound(*info), c.unbound);
        EXPECT_EQ(info->strErrorMsg, QString::fromUtf8(c.text));
        if (c.success)
            EXPECT_EQ(info->data.toString(), QString::fromUtf8(c.account));
    }
}

// Type 1 asks for work/self and type 2 for work/list. An id may be a number, a string or null and
// becomes "15", "x7" or an empty string; fields an item lacks are empty too. The null item still
// counts, so three jobs are expected.
TEST_F(VelMoraServiceTest, JobListsReadEveryItemAndTakeAnObjectAsEmpty)
{
    server->on(
        "GET", rest("mobile/3.0/user/work/self"),
        Reply::json(QJsonArray{
            QJsonObject{{"id", 15}, {"sysDesc", "报销"}},
            QJsonObject{{"id", "x7"}, {"sysCode", "OA"}, {"sysDesc", "驰悦家"}, {"htmlUrl", "http://oa/"}},
            QJsonObject{{"id", QJsonValue::Null}}}));
    auto info = run([](ServerResultBlock r) { VelMoraService::getMyJobListByType(1, r); });
    ASSERT_TRUE(info->bSuccess);
    const auto jobs = listOf<JobVo>(info->data);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0]->strID, "15");
    EXPECT_EQ(jobs[0]->strName, "报销");
    EXPECT_EQ(jobs[0]->strSysCode, "");
    EXPECT_EQ(jobs[0]->strJobURL, "");
    EXPECT_EQ(jobs[1]->strID, "x7");
    EXPECT_EQ(jobs[1]->strJobURL, "http://oa/");
    EXPECT_EQ(jobs[2]->strID, "");

    server->on("GET", rest("mobile/3.0/user/work/list"), Reply::json(QJsonObject{{"id", 1}}));
    info = run([](ServerResultBlock r) { VelMoraService::getMyJobListByType(2, r); });
    EXPECT_TRUE(info->bSuccess);
    // An object in place of the array gives an empty list of the usual type, so a caller can read
    // data without a special case.
    EXPECT_TRUE(info->data.canConvert<QList<std::shared_ptr<JobVo>>>());
    EXPECT_TRUE(listOf<JobVo>(info->data).isEmpty());
}

TEST_F(VelMoraServiceTest, EditAddsOrRemovesTheJobByItsId)
{
    server->on("GET", rest("mobile/3.0/user/work/add/15"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/3.0/user/work/remove/15"), Reply::json(QJsonObject{}));
    EXPECT_TRUE(
        run([](ServerResultBlock r) { VelMoraService::editVelmoraJob("15", 1, written(r)); })->bSuccess);
    EXPECT_TRUE(
        run([](ServerResultBlock r) { VelMoraService::editVelmoraJob("15", 2, written(r)); })->bSuccess);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/work/add/15")), 1);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/work/remove/15")), 1);
    // An id cannot reach another path.
    server->on("GET", rest("mobile/3.0/user/work/remove/../add"), Reply::json(QJsonObject{}));
    // Resolved as a relative path, remove/../add would shorten to work/add, so a request counted
    // there would mean that the id had changed the endpoint.
    run([](ServerResultBlock r) { VelMoraService::editVelmoraJob("../add", 2, written(r)); });
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/work/add")), 0);
}

// The time goes in as seconds and is sent as milliseconds: 1700000000 becomes 1700000000000. The
// token is the lower-case MD5 of that text with the salt straight after it, so the milliseconds in
// the address and in the digest must match.
TEST_F(VelMoraServiceTest, CertificateAddressIsSignedWithTheConfiguredSalt)
{
    const struct
    {
        int type;
        const char *endpoint;
    } cases[] = {
        {0, "imgReconRest/doReconVehicleLicense"},
        {1, "imgReconRest/doReconDriveLicense"},
        {2, "imgReconRest/doReconIDCardSecondFront"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const std::optional<WriteURL> url = VelMoraService::signedCertificateURL(c.type, 1700000000, "salt");
        const std::optional<WriteURL> endpoint = VelMoraService::certificateEndpoint(c.type);
        ASSERT_TRUE(url && endpoint);
        EXPECT_EQ(url->text(), endpoint->text() + "?timestamp=1700000000000&accessToken=" +
                                   StringMD5::md5HexDigest("1700000000000salt").toLower());
        EXPECT_TRUE(endpoint->text().endsWith(QLatin1String(c.endpoint)));
    }
    const std::optional<WriteURL> url = VelMoraService::signedCertificateURL(1, 1, "salt");
    ASSERT_TRUE(url);
    const QUrlQuery query(QUrl(url->text()).query());
    EXPECT_EQ(query.queryItemValue("timestamp"), "1000");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(query.queryItemValue("accessToken")).hasMatch());
    // Types 0 to 2 have an endpoint; 3 has none and gives an empty optional instead of an address.
    EXPECT_FALSE(VelMoraService::signedCertificateURL(3, 1, "salt"));
    EXPECT_EQ(VelMoraService::accessSalt(), "test-salt");
}

TEST_F(VelMoraServiceTest, CertificateUploadSendsThePictureAndAlwaysHandsTheMessageOver)
{
    // The directory is deleted with this object, so it has to outlive the uploads that read the
    // photo.
    QTemporaryDir dir;
    const QString photo = dir.filePath("card.jpg");
    QImage(8, 8, QImage::Format_RGB32).save(photo, "JPEG");
    const QString path = "/recon/imgReconRest/doReconDriveLicense";
    // Only the status "success" counts as recognised; a missing status is a refusal. The message
    // goes into strErrorMsg either way, so after a success that field can hold text and must not
    // be taken as a sign of failure.
    const struct
    {
        const char *name;
        QJsonObject reply;
        bool success;
        const char *text;
    } cases[] = {
        {"recognised", {{"status", "success"}, {"message", "识别成功"}}, true, "识别成功"},
        {"recognised, no message", {{"status", "success"}}, true, ""},
        {"refused", {{"status", "fail"}, {"message", "无法识别"}}, false, "无法识别"},
        {"no status", {{"message", "?"}}, false, "?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Forgetting the earlier requests makes the count of one and first() below refer to this
        // round's upload.
        server->clearRequests();
        server->on("POST", path, Reply::json(c.reply));
        const auto info = run(
            [&photo](ServerResultBlock r) { VelMoraService::uploadCertificatePhoto(photo, 1, written(r)); });
        EXPECT_EQ(info->bSuccess, c.success);
        EXPECT_EQ(info->strErrorMsg, QString::fromUtf8(c.text));
        ASSERT_EQ(server->countOf(path), 1);
        const auto request = server->requestsTo(path).first();
        EXPECT_EQ(request.header("content-type"), "image/jpg");
        // Equal sizes show that the body is the bare file, with no form parts around it.
        EXPECT_EQ(request.body.size(), QFileInfo(photo).size());
        const QUrlQuery &query = request.query;
        const QString stamp = query.queryItemValue("timestamp");
        // The stamp is whole seconds times 1000, hence the three zeros. The test does not choose
        // the time, so it recomputes the token from the stamp received.
        EXPECT_TRUE(stamp.endsWith("000")) << stamp.toStdString();
        EXPECT_EQ(query.queryItemValue("accessToken"), StringMD5::md5HexDigest(stamp + "test-salt"));
    }
    // For a failed call the message only has to be present; its wording is left open.
    server->on("POST", path, Reply::text("down", 502));
    const auto info =
        run([&photo](ServerResultBlock r) { VelMoraService::uploadCertificatePhoto(photo, 1, written(r)); });
    EXPECT_FALSE(info->bSuccess);
    EXPECT_FALSE(info->strErrorMsg.isEmpty());
}
