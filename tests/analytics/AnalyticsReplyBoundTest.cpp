// The analytics call's bound at its edge: an answer of exactly 1 MiB is
// read, one byte more ends the call.
#include "analytics/MANetworking.h"
#include "support/FakeServer.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace kerav;
using test::FakeServer;

TEST(AnalyticsReplyBound, AnAnswerOfExactlyTheBoundIsReadAndOneByteMoreIsNot)
{
    FakeServer server;
    constexpr qint64 kBound = 1 << 20;
    for (const bool announced : {true, false}) {
        for (const qint64 extra : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << (announced ? "announced" : "streamed") << ", bound + " << extra);
            // JSON of the size wanted: blanks, then the value.
            const QByteArray blanks(kBound + extra - 3, ' ');
            server.on("POST", "/ma",
                      announced
                          ? FakeServer::Reply::text(blanks + "[1]", 200, "application/json")
                          : FakeServer::Reply::text(blanks, 200, "application/json").streamed("[1]", 1));
            QJsonValue reply;
            QString error = QStringLiteral("unanswered");
            // The call waits in a loop of this thread, where the server runs too.
            MANetworking::performRequestWithURL(server.baseUrl("ma"), QJsonObject{},
                                                [&](const QJsonValue &r, const QString &e) {
                                                    reply = r;
                                                    error = e;
                                                });
            if (extra == 0) {
                EXPECT_TRUE(error.isEmpty()) << error.toStdString();
                EXPECT_EQ(reply.toArray(), QJsonArray{1});
            } else {
                EXPECT_EQ(error, QStringLiteral("The reply passed %1 bytes and was ended").arg(kBound));
            }
        }
    }
    server.settleClient();
}
