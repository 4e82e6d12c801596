/*
 * Posts analytics records to a fake HTTP server and checks both the request that arrives and the
 * MACommonReturn made from the answer. A test scripts a reply, hands an MAArchivedData to post(),
 * and reads the server's request log once the shared work queue is idle. Base URL, encryption
 * switch and user id live in MAGlobal, outside the fixture, so they are reset around each test.
 * State 1 stands for an accepted send and state 0 for a failed one, whose msg says why if a reason
 * is known.
 */
#include "analytics/MAClientDataService.h"
#include "analytics/MAEncryption.h"
#include "analytics/MAGlobal.h"
#include "analytics/MAWorkQueue.h"
#include "platform/AppConfig.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kerav;
using test::FakeServer;

namespace {
// The first segment comes from the base URL given in SetUp and the rest is added by the service,
// so a change to either must be made here too.
const QString kWirePath = QStringLiteral("/ZuriveVirovadid/api/v1/analytics/saveClientData");

class AnalyticsWireTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset goes first so that it cannot undo the URL set after it.
        MAGlobal::resetSettings();
        MAGlobal::setBaseURL(server.baseUrl("ZuriveVirovadid"));
    }
    void TearDown() override { MAGlobal::resetSettings(); }

    // Posts on the analytics worker, as the library does, and waits for it.
    MACommonReturn post(const MAArchivedData &data)
    {
        // Shared with the queued block, so the slot outlives this frame even if the wait below
        // gives up. The optional tells a block that never ran from one that returned a default
        // value.
        auto result = std::make_shared<std::optional<MACommonReturn>>();
        MAWorkQueue::shared().async([data, result] {
            MAClientDataService().postArchivedData(data, [&](const MACommonReturn &r) { *result = r; });
        });
        EXPECT_TRUE(test::waitUntil([] { return MAWorkQueue::shared().isIdle(); }));
        EXPECT_TRUE(result->has_value()) << "the result block must have run";
        return result->value_or(MACommonReturn{});
    }

    // One client record and two events, while the activity and error lists stay empty. The second
    // event lets a test check that order within a list is kept.
    static MAArchivedData oneOfEach()
    {
        MAArchivedData data;
        auto client = std::make_shared<MAClientData>();
        client->deviceId = "D";
        data.clientData.append(client);
        auto event = std::make_shared<MAEventLog>();
        event->event = "loginButton";
        data.eventInfo.append(event);
        auto second = std::make_shared<MAEventLog>();
        second->event = "betButton";
        data.eventInfo.append(second);
        return data;
    }

    FakeServer server;
};
} // namespace

TEST_F(AnalyticsWireTest, PlainBodyHoldsTheFourArrays)
{
    // An object without a code counts as success, which is why state 1 is expected below.
    server.on("POST", kWirePath, FakeServer::Reply::json(QJsonObject{}));
    MAArchivedData data;
    data.clientData.append(std::make_shared<MAClientData>());
    const MACommonReturn ret = post(data);
    EXPECT_EQ(ret.state, 1);

    ASSERT_EQ(server.countOf(kWirePath, "POST"), 1);
    const auto req = server.requestsTo(kWirePath).first();
    EXPECT_EQ(req.header("isEncryption"), "0");
    EXPECT_EQ(req.header("Content-Type"), "application/json");
    const QJsonObject body = req.json.toObject();
    // QJsonObject::keys() returns the keys sorted, so the expected list is alphabetical.
    EXPECT_EQ(body.keys(), (QStringList{"activityInfo", "clientData", "errorInfo", "eventInfo"}));
    EXPECT_EQ(body.value("clientData").toArray().size(), 1);
    // A missing key would give Undefined, for which isNull() is false. This therefore proves that
    // an unset deviceId is sent as an explicit null.
    EXPECT_TRUE(body.value("clientData").toArray().first().toObject().value("deviceId").isNull());
    for (const char *empty : {"activityInfo", "errorInfo", "eventInfo"}) {
        // toArray() also gives an empty array for a missing value, so the type is checked before
        // the size.
        EXPECT_TRUE(body.value(empty).isArray()) << empty;
        EXPECT_TRUE(body.value(empty).toArray().isEmpty()) << empty;
    }
}

TEST_F(AnalyticsWireTest, EncryptedBodyDecryptsToTheSameJsonWithTheConfiguredKey)
{
    // Key and IV are 16 bytes each, the key size and block size of AES-128.
    AppConfig::setOverride("analytics/aesKey", "fedcba9876543210");
    AppConfig::setOverride("analytics/aesIV", "0000111122223333");
    server.on("POST", kWirePath, FakeServer::Reply::json(QJsonObject{{"code", "10000"}}));
    const MAArchivedData data = oneOfEach();

    // The same records go out plain first, to give the JSON that the decrypted second body must
    // equal.
    MAGlobal::setEncryptEnabled(false);
    ASSERT_EQ(post(data).state, 1);
    MAGlobal::setEncryptEnabled(true);
    ASSERT_EQ(post(data).state, 1);

    const auto requests = server.requestsTo(kWirePath);
    ASSERT_EQ(requests.size(), 2);
    const QJsonValue plain = requests[0].json;
    const auto &encrypted = requests[1];
    EXPECT_EQ(encrypted.header("isEncryption"), "1");
    // The encrypted body travels as Base64; beneath it lie whole 16-byte cipher blocks.
    const QByteArray raw = QByteArray::fromBase64(encrypted.body);
    EXPECT_EQ(raw.size() % 16, 0);
    EXPECT_FALSE(raw.isEmpty());
    const QByteArray json = MAEncryption::AES128DecryptWithKey(raw, "fedcba9876543210", "0000111122223333");
    ASSERT_FALSE(json.isNull());
    EXPECT_EQ(QJsonDocument::fromJson(json).object(), plain.toObject());
    // Two empty objects would also compare equal above, so one known value is checked as well.
    EXPECT_EQ(plain.toObject().value("eventInfo").toArray().at(1).toObject().value("event"), "betButton");
}

TEST_F(AnalyticsWireTest, RepliesAreCheckedByStatusAndCode)
{
    struct Case
    {
        const char *name;
        FakeServer::Reply reply;
        int state;
        QString msg; // "*" any non-empty text
    };
    // The code may be text or a number, and a reply without one passes. The HTTP status outranks
    // it: the 404 case carries code 10000 and still fails.
    const QList<Case> cases{
        {"code 10000", FakeServer::Reply::json(QJsonObject{{"code", "10000"}}), 1, {}},
        {"other code",
         FakeServer::Reply::json(QJsonObject{{"code", "20001"}, {"msg", QStringLiteral("产品不存在")}}), 0,
         QStringLiteral("产品不存在")},
        {"other code without msg", FakeServer::Reply::json(QJsonObject{{"code", "1"}}), 0, QString()},
        {"no code", FakeServer::Reply::json(QJsonObject{{"ok", true}}), 1, {}},
        {"empty array", FakeServer::Reply::json(QJsonArray{}), 1, {}},
        {"numeric code 10000", FakeServer::Reply::json(QJsonObject{{"code", 10000}}), 1, {}},
        {"not json", FakeServer::Reply::text("<html>busy</html>"), 0, "*"},
        // A server error is a failed send, whatever its body says.
        {"status 500", FakeServer::Reply::json(QJsonObject{}, 500), 0, "*"},
        {"status 404", FakeServer::Reply::json(QJsonObject{{"code", "10000"}}, 404), 0, "*"},
    };
    for (const Case &c : cases) {
        server.clearScripts();
        server.on("POST", kWirePath, c.reply);
        const MACommonReturn ret = post(oneOfEach());
        EXPECT_EQ(ret.state, c.state) << c.name;
        if (c.msg == "*") {
            EXPECT_FALSE(ret.msg.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(ret.msg, c.msg) << c.name;
        }
        if (c.state == 1) {
            EXPECT_FALSE(ret.data.isUndefined()) << c.name;
        }
    }
}

TEST_F(AnalyticsWireTest, TransportFailureIsReportedWithItsMessage)
{
    // Listening and closing again yields a local port where nothing answers, so the connection
    // itself fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    MAGlobal::setBaseURL(QStringLiteral("http://127.0.0.1:%1/ZuriveVirovadid").arg(port));
    const MACommonReturn ret = post(oneOfEach());
    EXPECT_EQ(ret.state, 0);
    EXPECT_FALSE(ret.msg.isEmpty());
}

TEST_F(AnalyticsWireTest, BodyThatCannotBeEncryptedIsNotSent)
{
    server.on("POST", kWirePath, FakeServer::Reply::json(QJsonObject{}));
    // 31 bytes cannot serve as an AES-128 key, so encryption fails before a request is made.
    AppConfig::setOverride("analytics/aesKey", "a key longer than sixteen bytes");
    MAGlobal::setEncryptEnabled(true);
    const MACommonReturn ret = post(oneOfEach());
    EXPECT_EQ(ret.state, 0);
    EXPECT_FALSE(ret.msg.isEmpty());
    // A request already on its way would be logged by now, so the count of zero means something.
    test::drainEvents();
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(AnalyticsWireTest, UnboundUserIdIsEmptyText)
{
    EXPECT_EQ(MAGlobal::getUID(), "");
    // A null QString equals "" under ==, so only isNull() tells the two apart.
    EXPECT_FALSE(MAGlobal::getUID().isNull());
    MAGlobal::bindUID("zhangsan");
    EXPECT_EQ(MAGlobal::getUID(), "zhangsan");
    MAGlobal::bindUID(QString());
    EXPECT_EQ(MAGlobal::getUID(), "");
}
