// A download's bounds: the document bound at its edge, announced or not,
// on disk and in memory; the stall limit, which a slow download that moves,
// or one waiting to be sent, does not meet; and a full disk.
#include "net/download/SYDownloadManager.h"
#include "platform/AppConfig.h"
#include "support/DownloadListener.h"
#include "support/EndlessServer.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include "net/NetworkAccess.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERAV_HAS_ASAN 1
#endif
#endif
#ifndef KERAV_HAS_ASAN
#define KERAV_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || KERAV_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include <algorithm>
#include <csignal>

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
        qint64 written; // on disk when it ended
    } cases[] = {
        {"announced, exactly the bound", Reply::text(QByteArray(kBound, 'a')), true, kBound},
        {"announced, one byte more", Reply::text(QByteArray(kBound + 1, 'a')), false, 0},
        {"no length, exactly the bound",
         Reply::text(QByteArray(kBound - piece.size(), 'a')).streamed(piece, 1), true, kBound},
        {"no length, one byte more",
         Reply::text(QByteArray(kBound - piece.size() + 1, 'a')).streamed(piece, 1), false, kBound},
        {"no length and no end", Reply::text("a").streamed(piece, -1), false, kBound},
    };
    int path = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("doc%1.pdf").arg(++path);
        const QString url = server.baseUrl(name);
        Listener listener;
        download(name, c.reply, listener);
        EXPECT_EQ(listener.progress.isEmpty() ? 0 : qint64(listener.progress.last().first), c.written);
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

// A document announcing more than the disk has free writes nothing; the
// server sends the rest slowly, so as not to keep the test busy.
TEST_F(DownloadBounds, ADocumentLargerThanTheFreeSpaceIsNotWritten)
{
    AppConfig::setOverride("net/max_document_bytes", qint64(1) << 62);
    Listener listener;
    download("huge.pdf",
             Reply::text("a")
                 .header("Content-Length", QByteArray::number(qint64(1) << 55))
                 .streamed("b", -1, 1000),
             listener);
    ASSERT_TRUE(listener.error);
    EXPECT_EQ(listener.error->localizedDescription, "文件保存失败,存储空间不足");
    EXPECT_TRUE(listener.progress.isEmpty());
    EXPECT_FALSE(SYDownloadManager::checkFileExist(server.baseUrl("huge.pdf")));
}

// A download counts its stall from when its request went out: one queued
// behind the client's busy connections has not stalled.
TEST_F(DownloadBounds, AStallCountsFromTheRequestSent)
{
    AppConfig::setOverride("net/max_document_bytes", qint64(1) << 30);
    AppConfig::setOverride("net/download_stall_ms", 1500);
    // The client's six connections to the server are busy for twice the window.
    server.on("GET", "/busy", Reply::text("b").delay(3000));
    QList<NetReply *> busy;
    for (int i = 0; i < 6; ++i)
        busy << NetworkAccess::manager()->get(NetRequest(QUrl(server.baseUrl("busy"))));
    Listener listener;
    download("queued.pdf", Reply::text(QByteArray(64 * 1024, 'q')), listener);
    EXPECT_FALSE(listener.error);
    EXPECT_TRUE(SYDownloadManager::checkFileExist(server.baseUrl("queued.pdf")));
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(busy.cbegin(), busy.cend(), [](NetReply *r) { return r->isFinished(); });
    }));
    qDeleteAll(busy);
}

// A full disk, or a write that fails, gets back what the download took and
// says so; the free room is looked at as the body comes, announced or not.
TEST_F(DownloadBounds, AFullDiskOrAFailedWriteLeavesNothingBehind)
{
    AppConfig::setOverride("net/max_document_bytes", qint64(1) << 30);
    const QByteArray piece(16 * 1024, 'd');
    // A disk of 100 KiB that the app's cache folder fills.
    SYHTTPRequestOperation::setFreeSpace([](const QString &path) {
        qint64 used = 0;
        const QFileInfoList files = QFileInfo(path).absoluteDir().entryInfoList(QDir::Files);
        for (const QFileInfo &file : files)
            used += file.size();
        return qMax<qint64>(0, 100 * 1024 - used);
    });
    Listener alone;
    download("large.pdf", Reply::text("a").streamed(piece, 10), alone);
    ASSERT_TRUE(alone.error);
    EXPECT_EQ(alone.error->localizedDescription, "文件保存失败,存储空间不足");
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(server.baseUrl("large.pdf")));

    // Two at once, each fitting alone: each ends whole or leaves nothing.
    server.on("GET", "/one.pdf", Reply::text("a").streamed(piece, 4, 10));
    server.on("GET", "/two.pdf", Reply::text("a").streamed(piece, 4, 10));
    Listener one;
    Listener two;
    SYDownloadManager::sharedDownloadManager()->downloadFile(server.baseUrl("one.pdf"), &one);
    SYDownloadManager::sharedDownloadManager()->downloadFile(server.baseUrl("two.pdf"), &two);
    ASSERT_TRUE(one.waitDone());
    ASSERT_TRUE(two.waitDone());
    EXPECT_TRUE(one.error || two.error);
    for (const char *name : {"one.pdf", "two.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SYDownloadManager::checkTempFileExist(server.baseUrl(name)));
    }
    SYHTTPRequestOperation::setFreeSpace({});

    // A file may grow no further than 64 KiB: its next write fails.
    struct rlimit before
    {};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    Listener failed;
    download("unwritable.pdf", Reply::text("a").streamed(piece, 10), failed);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->localizedDescription, "文件保存失败");
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(server.baseUrl("unwritable.pdf")));
    EXPECT_FALSE(SYDownloadManager::checkFileExist(server.baseUrl("unwritable.pdf")));
}

namespace {

// The heap the process holds now: what it has allocated and not freed
// (under the address sanitizer, freed memory waits in its quarantine and
// stays resident), else its resident set.
qint64 heldBytes()
{
#if defined(__SANITIZE_ADDRESS__) || KERAV_HAS_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * 4096;
#endif
}

} // namespace

// A server in another process sending without end as fast as it can: the
// client holds a small buffer, and the file ends at its bound.
TEST_F(DownloadBounds, AnEndlessFastServerNeitherFillsMemoryNorPassesTheBound)
{
    constexpr qint64 bound = qint64(64) << 20;
    AppConfig::setOverride("net/max_document_bytes", bound);
    EndlessServer endless("application/pdf");
    ASSERT_TRUE(endless.isListening());

    const QString url = endless.url("endless.pdf");
    const qint64 before = heldBytes();
    qint64 most = before;
    Listener listener;
    SYDownloadManager::sharedDownloadManager()->downloadFile(url, &listener);
    EXPECT_TRUE(waitUntil([&] {
        most = qMax(most, heldBytes());
        return listener.finished > 0;
    }));
    ASSERT_TRUE(listener.error);
    EXPECT_EQ(listener.error->code, NetworkError::kReplyTooLarge);
    ASSERT_FALSE(listener.progress.isEmpty());
    EXPECT_EQ(qint64(listener.progress.last().first), bound);
    EXPECT_LT(most - before, qint64(16) << 20);
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
}
