// Uploads to the sample server are kept up to its bound, each file with what
// keeping it costs, and a body of too many parts is refused whole.
#include "SampleServerFixture.h"
#include "http/HttpRequest.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// A multipart body of `count` files of `bytes` bytes each.
QByteArray filesOf(int count, int bytes)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += "--b\r\nContent-Disposition: form-data; name=\"file" + QByteArray::number(i) +
                "\"; filename=\"f.txt\"\r\nContent-Type: text/plain\r\n\r\n" + QByteArray(bytes, 'x') +
                "\r\n";
    return body + "--b--\r\n";
}

TEST_F(SampleServerTest, UploadsAreKeptUpToTheBoundCountingEachFile)
{
    QNetworkAccessManager manager;
    const auto upload = [&](int count, int bytes, QByteArray *answer) {
        QNetworkRequest request = signedIn(QUrl(rest(QStringLiteral("upload"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=b");
        std::unique_ptr<QNetworkReply> reply(manager.post(request, filesOf(count, bytes)));
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        *answer = reply->readAll();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    const auto &store = server.store();
    const qsizetype files = store.fileCount();
    QByteArray answer;

    // One byte each, as many as a body may carry: refused whole, unread.
    EXPECT_EQ(upload(int(http::HttpRequest::kMaxParts) + 1, 1, &answer), 413);
    EXPECT_EQ(store.fileCount(), files);

    // Twenty one-byte files cost far more than twenty bytes to keep.
    server.store().setKeptLimit(store.keptBytes() + 20 * 100);
    EXPECT_EQ(upload(20, 1, &answer), 201);
    EXPECT_TRUE(answer.contains("存储空间已满")) << answer.toStdString();
    EXPECT_EQ(store.fileCount(), files) << "a refused upload keeps none of its files";

    server.store().setKeptLimit(store.keptBytes() + 10 * 2048);
    EXPECT_EQ(upload(10, 1, &answer), 200);
    EXPECT_EQ(store.fileCount(), files + 10);
    EXPECT_EQ(QJsonDocument::fromJson(answer).array().size(), 10);
    EXPECT_LE(store.keptBytes(), store.keptLimit());
}

} // namespace
