// A download's bounds: the document bound at its edge, announced or not,
// and the stall limit, which a slow download that moves does not meet.
#include "net/download/SYDownloadManager.h"
#include "platform/AppConfig.h"
#include "support/DownloadListener.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Listener = DownloadListener;

namespace {

// The tests' document bound; the app's is 512 MiB.
constexpr qint64 kBound = 64 * 1024;

class DownloadBounds : public ::testing::Test
{
protected:
    void SetUp() override { AppConfig::setOverride("net/max_document_bytes", kBound); }
    void TearDown() override
    {
        drainEvents();
        server.settleClient();
        AppConfig::clearOverrides();
    }

    // Downloads what path answers; the listener once it has finished.
    void download(const QString &path, const Reply &reply, Listener &listener)
    {
        server.on("GET", "/" + path, reply);
        SYDownloadManager::sharedDownloadManager()->downloadFile(server.baseUrl(path), &listener);
        ASSERT_TRUE(listener.waitDone());
        EXPECT_EQ(listener.finished, 1);
    }

    FakeServer server;
};

} // namespace

TEST_F(DownloadBounds, ADocumentEndsAtItsBoundAndSaysSo)
{
    const QByteArray piece(4096, 'x');
    const struct
    {
        const char *name;
        Reply reply;
        bool whole;
    } cases[] = {
        {"announced, exactly the bound", Reply::text(QByteArray(kBound, 'a')), true},
        {"announced, one byte more", Reply::text(QByteArray(kBound + 1, 'a')), false},
        {"no length, exactly the bound",
         Reply::text(QByteArray(kBound - piece.size(), 'a')).streamed(piece, 1), true},
        {"no length, one byte more",
         Reply::text(QByteArray(kBound - piece.size() + 1, 'a')).streamed(piece, 1), false},
        {"no length and no end", Reply::text("a").streamed(piece, -1), false},
    };
    int path = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("doc%1.pdf").arg(++path);
        const QString url = server.baseUrl(name);
        Listener listener;
        download(name, c.reply, listener);
        if (c.whole) {
            EXPECT_FALSE(listener.error);
            EXPECT_EQ(QFile(SYDownloadManager::getFilePathByURL(url)).size(), kBound);
        } else {
            ASSERT_TRUE(listener.error);
            EXPECT_EQ(listener.error->code, NetworkError::kReplyTooLarge);
            EXPECT_EQ(listener.error->localizedDescription, "文件过大,无法下载");
            EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
            // No resume could finish it.
            EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
        }
    }
}

// A stall is fewer bytes than ReplyBounds::kStallBytes in the window.
TEST_F(DownloadBounds, AStalledDownloadEndsAndKeepsItsPartialFile)
{
    AppConfig::setOverride("net/max_document_bytes", qint64(1) << 30);
    AppConfig::setOverride("net/download_stall_ms", 300);
    Listener trickled;
    download("trickle.pdf", Reply::text("a").streamed("b", -1, 50), trickled);
    ASSERT_TRUE(trickled.error);
    EXPECT_EQ(trickled.error->code, NetworkError::kTimedOut);
    EXPECT_EQ(trickled.error->localizedDescription, "下载停滞,请稍后再试");
    EXPECT_TRUE(SYDownloadManager::checkTempFileExist(server.baseUrl("trickle.pdf")));

    // Slow, over several windows, but each piece alone fills one.
    AppConfig::setOverride("net/download_stall_ms", 1000);
    Listener moving;
    download("moving.pdf", Reply::text("a").streamed(QByteArray(16 * 1024, 'b'), 100, 25), moving);
    EXPECT_FALSE(moving.error);
    EXPECT_EQ(QFile(SYDownloadManager::getFilePathByURL(server.baseUrl("moving.pdf"))).size(),
              1 + 100 * 16 * 1024);
}

// A document announcing more than the disk has free writes nothing.
TEST_F(DownloadBounds, ADocumentLargerThanTheFreeSpaceIsNotWritten)
{
    AppConfig::setOverride("net/max_document_bytes", qint64(1) << 62);
    Listener listener;
    download("huge.pdf",
             Reply::text("a").header("Content-Length", QByteArray::number(qint64(1) << 55)).streamed("b"),
             listener);
    ASSERT_TRUE(listener.error);
    EXPECT_EQ(listener.error->localizedDescription, "文件保存失败,存储空间不足");
    EXPECT_TRUE(listener.progress.isEmpty());
    EXPECT_FALSE(SYDownloadManager::checkFileExist(server.baseUrl("huge.pdf")));
}
