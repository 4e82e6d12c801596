// The fake server itself: scripts, sequences, ranges, drops and the record.
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using kerav::test::FakeServer;

namespace {

// Plain copies of what a reply held, so that a test can look at them after the reply is deleted.
struct Got
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Sends one request and waits for its end. Only "GET" is sent as a GET; any other method text is
// posted, and the body is used only then. A failed transfer is not a test failure here: its error
// is handed back for the caller to judge.
Got send(QNetworkAccessManager &nam, QNetworkRequest req, const QByteArray &method = "GET",
         const QByteArray &body = {})
{
    QNetworkReply *reply = method == "GET" ? nam.get(req) : nam.post(req, body);
    EXPECT_TRUE(kerav::test::waitUntil([reply] { return reply->isFinished(); }));
    Got got;
    // Zero when no status came, as the attribute is then empty.
    got.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    got.body = reply->readAll();
    got.error = reply->error();
    // Comes after status, body and error have been copied. The reply is then freed once the event
    // loop runs again.
    reply->deleteLater();
    return got;
}

} // namespace

TEST(FakeServer, SequenceRepeatsItsLastReplyAndRecordsEveryRequest)
{
    FakeServer server;
    // Port 0 would mean that the server is not listening, and each request below would fail for
    // that reason alone.
    ASSERT_NE(server.port(), 0);
    // Two replies for three requests: the first gets 500, the second "two", and the third gets
    // "two" again because the last reply repeats.
    server.on("GET", "/kvr/a", {FakeServer::Reply::text("one", 500), FakeServer::Reply::text("two")});
    QNetworkAccessManager nam;
    const QString url = server.baseUrl("kvr/a");
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(url))).status, 500);
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(url))).body, "two");
    // The query plays no part in finding the script, so this still counts as the third request to
    // the same path.
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(url + "?x=%E4%B8%AD"))).body, "two");
    // A path without a script is answered with 404 and recorded all the same, which makes four
    // requests in all but three to the scripted path.
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(server.baseUrl("nothing")))).status, 404);

    ASSERT_EQ(server.requests().size(), 4);
    EXPECT_EQ(server.countOf("/kvr/a"), 3);
    const auto third = server.requestsTo("/kvr/a").at(2);
    // The record keeps the query as it was sent and also parsed: the three escaped bytes stay as
    // they are in the raw form and decode as UTF-8 to one character.
    EXPECT_EQ(third.rawQuery, "x=%E4%B8%AD");
    EXPECT_EQ(third.query.queryItemValue("x", QUrl::FullyDecoded), QString::fromUtf8("中"));
}

TEST(FakeServer, RecordsJsonBodyCookiesAndMatrixPaths)
{
    FakeServer server;
    server.on("POST", "/api/smessage", FakeServer::Reply::json(QJsonObject{{"ok", true}}));
    QNetworkAccessManager nam;
    // The script is registered without the part after the semicolon and must still answer, while
    // the record keeps the full path. The path and the cookie carry different nsid values, so a
    // mix-up of the two would show.
    QNetworkRequest req(QUrl(server.baseUrl("api/smessage;nsid=abc")));
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    req.setRawHeader("Cookie", "a=1; nsid=xyz");
    const Got got = send(nam, req, "POST", R"({"k":"v"})");
    EXPECT_EQ(got.status, 200);
    ASSERT_EQ(server.requests().size(), 1);
    const auto &r = server.requests().first();
    EXPECT_EQ(r.path, "/api/smessage;nsid=abc");
    EXPECT_EQ(r.json.toObject().value("k").toString(), "v");
    EXPECT_EQ(r.cookies.value("nsid"), "xyz");
    EXPECT_EQ(r.cookies.value("a"), "1");
}

TEST(FakeServer, ParsesMultipartParts)
{
    FakeServer server;
    server.on("POST", "/upload", FakeServer::Reply::json(QJsonArray{}));
    QNetworkAccessManager nam;
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The parts differ in name and in length, 10 and 11 bytes, so parts that are swapped or run
    // together are noticed in the checks of the second one.
    for (int i = 0; i < 2; ++i) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file%1\"; filename=\"f%1.png\"").arg(i));
        part.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
        part.setBody(QByteArray(10 + i, 'x'));
        multi->append(part);
    }
    QNetworkReply *reply = nam.post(QNetworkRequest(QUrl(server.baseUrl("upload"))), multi);
    // Posting does not take ownership. The parts must live until the transfer ends, and as a child
    // of the reply they are deleted with it.
    multi->setParent(reply);
    WAIT_FOR(reply->isFinished());
    reply->deleteLater();
    ASSERT_EQ(server.requests().size(), 1);
    const auto parts = server.requests().first().parts;
    // Stops before the indexed reads below if a part is missing.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].name, "file1");
    EXPECT_EQ(parts[1].fileName, "f1.png");
    EXPECT_EQ(parts[1].contentType, "image/png");
    EXPECT_EQ(parts[1].data, QByteArray(11, 'x'));
}

TEST(FakeServer, RangesAndDroppedTransfers)
{
    FakeServer server;
    QByteArray content;
    // The letters run in a cycle of 26, so a range starting one byte off has different content.
    // Byte 1000 is 'm', since 1000 % 26 is 12.
    for (int i = 0; i < 5000; ++i)
        content.append(char('a' + i % 26));
    server.on("GET", "/f.bin",
              FakeServer::Reply::text(content, 200, "application/octet-stream").acceptRanges());
    server.on("GET", "/cut.bin", FakeServer::Reply::text(content).dropAfterBytes(100));
    QNetworkAccessManager nam;
    QNetworkRequest ranged(QUrl(server.baseUrl("f.bin")));
    // An open range asks for everything from byte 1000 on, which is 4000 of the 5000 bytes, and
    // the answer must be 206 and not 200.
    ranged.setRawHeader("Range", "bytes=1000-");
    const Got part = send(nam, ranged);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, content.mid(1000));

    // The connection is dropped after 100 of 5000 bytes. The client must report an error and not
    // take the short body for a whole one.
    const Got cut = send(nam, QNetworkRequest(QUrl(server.baseUrl("cut.bin"))));
    EXPECT_NE(cut.error, QNetworkReply::NoError);
}

TEST(FakeServer, DelayedReplyArrives)
{
    FakeServer server;
    server.on("GET", "/slow", FakeServer::Reply::text("late").delay(50));
    QNetworkAccessManager nam;
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(server.baseUrl("slow")))).body, "late");
}

// A held reply waits for the test, however long the test takes meanwhile;
// a request after it on another connection is not held up by it.
TEST(FakeServer, HeldRepliesComeWhenReleased)
{
    FakeServer server;
    server.on("GET", "/first", FakeServer::Reply::text("one").untilReleased());
    server.on("GET", "/second", FakeServer::Reply::text("two"));
    // Unlike the first script, which holds its reply itself, this holds one coming request to the
    // path and leaves the later ones alone.
    server.holdNext("GET", "/second");
    QNetworkAccessManager nam;
    QNetworkReply *first = nam.get(QNetworkRequest(QUrl(server.baseUrl("first"))));
    QNetworkReply *second = nam.get(QNetworkRequest(QUrl(server.baseUrl("second"))));
    // Both requests must have reached the server before the third is sent. Otherwise the third
    // could arrive first at /second and take the hold meant for the earlier one.
    WAIT_FOR(server.waitingReplies() == 2);
    EXPECT_EQ(send(nam, QNetworkRequest(QUrl(server.baseUrl("second")))).body, "two")
        << "only the next is held";
    // Checked after a full exchange has run the event loop, so a reply that was not held would
    // have had its chance to finish.
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    server.releaseWaiting();
    WAIT_FOR(first->isFinished() && second->isFinished());
    EXPECT_EQ(first->readAll(), "one");
    EXPECT_EQ(second->readAll(), "two");
    EXPECT_EQ(server.waitingReplies(), 0);
    delete first;
    delete second;
}
