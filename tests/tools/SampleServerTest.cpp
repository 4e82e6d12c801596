#include "SampleServer.h"

#include "core/Common.h"
#include "core/model/DepartmentVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleServer;

namespace {

// The sample server with the shipped data behind the app's three bases, as
// scripts/run sets them.
class SampleServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
        AppConfig::setOverride(QStringLiteral("rest_base"), server.baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server.baseUrl());
        AppConfig::setOverride(QStringLiteral("static_base"), server.baseUrl(QStringLiteral("kerav-app/")));
        ServerURL::initServerURL();
        Common::resetSession();
        VNetworkFramework::deleteCookies();
    }
    void TearDown() override
    {
        drainEvents();
        Common::resetSession();
        VNetworkFramework::setReloginHandler({});
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    QJsonValue get(const QString &url)
    {
        Answers a;
        VNetworkFramework::create(url)->startRequestToServer(QStringLiteral("GET"), QJsonValue(), a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_FALSE(a.error.has_value());
        return a.json;
    }

    SampleServer server;
};

TEST_F(SampleServerTest, SampleAccountLogsInAndHasItsDetail)
{
    ASSERT_FALSE(server.loginName().isEmpty());
    InfoAnswers login;
    ServerProvider::loginToRestServer(server.loginName(), server.password(), login.block());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.info->bSuccess) << login.info->strErrorMsg.toStdString();
    EXPECT_FALSE(Common::getChatSessionID().isEmpty());
    EXPECT_EQ(Common::getServerAppVersion(), QStringLiteral(KERAV_VERSION));
    EXPECT_TRUE(Common::getInfoCompleteState());

    const QString id = login.info->data2.toString();
    const QJsonValue detail = get(ServerURL::getUserDetailURL() + QLatin1Char('/') + id);
    const QJsonObject user = detail[QStringLiteral("userInfo")].toObject();
    EXPECT_EQ(user.value(QStringLiteral("id")).toVariant().toString(), id);
    EXPECT_EQ(user.value(QStringLiteral("loginName")).toString(), server.loginName());
}

TEST_F(SampleServerTest, WrongPasswordIsRefusedWithTheServersText)
{
    InfoAnswers login;
    ServerProvider::loginToRestServer(server.loginName(), QStringLiteral("wrong"), login.block());
    ASSERT_TRUE(login.wait());
    EXPECT_FALSE(login.info->bSuccess);
    EXPECT_EQ(login.info->strErrorMsg, QStringLiteral("用户名或密码错误"));
    EXPECT_TRUE(Common::getChatSessionID().isEmpty());
}

TEST_F(SampleServerTest, CompanyListHasCompanies)
{
    InfoAnswers companies;
    ServerProvider::getAllCompanyList(companies.block());
    ASSERT_TRUE(companies.wait());
    ASSERT_TRUE(companies.info->bSuccess);
    const auto list = listOf<DepartmentVo>(companies.info->data);
    ASSERT_FALSE(list.isEmpty());
    for (const auto &company : list) {
        EXPECT_FALSE(company->strDepartmentID.isEmpty());
        EXPECT_FALSE(company->strDepartmentName.isEmpty());
    }
}

// A table of its own exercises how routes fit requests.
TEST(SampleRoutes, FirstFittingRouteAnswers)
{
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a.json"), R"({"which":"a"})");
    write(QStringLiteral("routes.json"), R"({"routes": [
        {"method": "GET", "path": "/kvr/check", "query": {"name": "138"}, "json": {"code": "true"}},
        {"method": "GET", "path": "/kvr/check", "json": {"code": "false"}},
        {"method": "POST", "path": "/kvr/login", "body": {"username": "u", "id": "7"}, "file": "a.json"},
        {"path": "/kvr/img/*", "status": 201, "json": {"any": true}}
    ]})");
    SampleServer server;
    QString error;
    ASSERT_TRUE(server.load(dir.path(), &error)) << error.toStdString();

    struct Case
    {
        QString method;
        QString path;
        QByteArray body;
        int status;
        QByteArray reply;
    };
    const QList<Case> cases = {
        {"GET", "kvr/check?name=138", {}, 200, R"({"code":"true"})"},
        {"GET", "kvr/check?name=139", {}, 200, R"({"code":"false"})"},
        {"POST", "kvr/login", R"({"username":"u","id":7})", 200, R"({"which":"a"})"},
        {"POST", "kvr/login", R"({"username":"v","id":7})", 404, R"({"msg":"no sample reply"})"},
        {"GET", "kvr/img/1/2.png;jsessionid=x", {}, 201, R"({"any":true})"},
        {"GET", "kvr/other", {}, 404, R"({"msg":"no sample reply"})"},
    };
    QNetworkAccessManager manager;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.method + QLatin1Char(' ') + c.path).toStdString());
        QNetworkRequest request(QUrl(server.baseUrl(c.path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(
            c.method == QLatin1String("GET") ? manager.get(request) : manager.post(request, c.body));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
        EXPECT_EQ(reply->readAll(), c.reply);
    }
}

TEST_F(SampleServerTest, PicturesTheDataNamesAreServed)
{
    // The shares' pictures have no route of their own; every picture address
    // gets a picture, and different addresses get different ones.
    QNetworkAccessManager manager;
    QList<QImage> pictures;
    for (const char *path : {"upload/img/ride1-mid.jpg", "upload/img/ride2-mid.jpg"}) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.baseUrl(path)))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << path;
        pictures << QImage::fromData(reply->readAll());
        EXPECT_FALSE(pictures.last().isNull()) << path;
    }
    EXPECT_NE(pictures.at(0), pictures.at(1));
    // Anything else without a route is still missing.
    std::unique_ptr<QNetworkReply> other(
        manager.get(QNetworkRequest(QUrl(server.baseUrl("upload/notes.txt")))));
    ASSERT_TRUE(waitForSignal(other.get(), &QNetworkReply::finished));
    EXPECT_EQ(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

TEST(SampleRoutes, MissingReplyFileIsReportedAtLoad)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("routes.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"routes": [{"path": "/kvr/x", "file": "gone.json"}]})");
    f.close();
    SampleServer server;
    QString error;
    EXPECT_FALSE(server.load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gone.json")));
}

} // namespace
