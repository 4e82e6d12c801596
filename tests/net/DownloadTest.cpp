// Resumable downloads against the fake server.
#include "net/download/SYDownloadManager.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "support/DownloadListener.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Listener = DownloadListener;

namespace {

// The byte at i is i * 7 % 251. As 251 is prime, the pattern repeats only after 251 bytes, so data
// joined at a wrong offset shows up in a comparison: byte 1000 is 7000 % 251 = 223, while byte 0
// is 0.
QByteArray fileContent(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 7 % 251));
    return bytes;
}

// A file that cannot be opened reads as empty, so comparing the result with an empty array does
// not tell a missing file from an empty one.
QByteArray readWhole(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held; its folder must already exist, as QFile makes none. The ASSERT
// leaves only this helper: the calling test goes on, with the failure recorded.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

SYDownloadManager *manager()
{
    return SYDownloadManager::sharedDownloadManager();
}

// A transfer leaves work queued for the client's network thread (the abort
// of a deleted reply, its clean-up). Each test runs in a process of its own:
// it waits for that thread to handle that work before the process ends, or
// the leak check finds the thread's objects.
class Download : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Draining comes first because it runs the deferred deletes, and these queue the work that
        // settleClient then waits for.
        drainEvents();
        server.settleClient();
    }

    // gtest builds a new fixture for each test, so the requests counted here are those of one test
    // alone. It is destroyed after TearDown, which still needs it.
    FakeServer server;
};

} // namespace

TEST_F(Download, FileNamesAreTheDigestOfTheExactAddress)
{
    const QString url = "http://h/files/Report.PDF";
    const QString digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex();
    EXPECT_EQ(SYDownloadManager::fileNameForURL(url), digest + ".PDF");
    // The digest takes the address as written: two that differ only in case are two files.
    EXPECT_NE(SYDownloadManager::fileNameForURL(url),
              SYDownloadManager::fileNameForURL("http://h/files/report.PDF"));
    // The suffix comes from the path, not from the query behind it.
    EXPECT_TRUE(SYDownloadManager::fileNameForURL("http://h/a.pdf?x=1").endsWith(".pdf"));
    // An MD5 digest is 16 bytes, so 32 hex digits: a name of that size has no suffix at all.
    EXPECT_EQ(SYDownloadManager::fileNameForURL("http://h/noext").size(), 32);
    // Decoded, this ends in "a.x/..": a suffix with a separator in it would point outside the
    // cache folder, so it is dropped whole.
    EXPECT_EQ(SYDownloadManager::fileNameForURL("http://h/a.x%2F..").size(), 32);
    // A line feed or other control character never ends up in the name.
    for (const char *tail : {"a.desktop%0A", "a.desktop%0D%0A", "a.pdf%09", "a.pdf%00"})
        EXPECT_EQ(SYDownloadManager::fileNameForURL(QStringLiteral("http://h/") + QLatin1String(tail)).size(),
                  32)
            << tail;
    EXPECT_TRUE(SYDownloadManager::getCacheDirectory().endsWith("SYDownloadDoc/FileDirectory"));
    EXPECT_TRUE(QDir(SYDownloadManager::getCacheDirectory()).exists());
}

TEST_F(Download, InterruptedDownloadResumesFromTheRightByteWithProgress)
{
    const QByteArray bytes = fileContent(5000);
    const QString url = server.baseUrl("files/doc.pdf");
    // The first reply gives out 1000 of its 5000 bytes, which fixes the offset the second download
    // has to ask for.
    server.on("GET", "/files/doc.pdf",
              QList<Reply>{Reply::text(bytes, 200, "application/pdf").holdAfterBytes(1000),
                           Reply::text(bytes, 200, "application/pdf").acceptRanges()});

    Listener first;
    manager()->downloadFile(url, &first);
    // The start is reported from within downloadFile, before the event loop runs again.
    EXPECT_EQ(first.started, 1);
    ASSERT_TRUE(breakOffWhenReading(server, first));
    ASSERT_TRUE(first.waitDone());
    ASSERT_TRUE(first.error);
    EXPECT_TRUE(SYDownloadManager::checkTempFileExist(url));
    EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
    const QString partial = SYDownloadManager::getFilePathByURL(url) + "_temp";
    ASSERT_EQ(readWhole(partial), bytes.left(1000));
    // The failed operation has left the list, so the next call for this address starts a new one
    // instead of joining it.
    EXPECT_TRUE(manager()->aryHTTPRequest().isEmpty());

    Listener second;
    manager()->downloadFile(url, &second);
    ASSERT_TRUE(second.waitDone());
    // The message is evaluated only when the expectation fails, which is when there is an error to
    // dereference.
    EXPECT_FALSE(second.error) << second.error->localizedDescription.toStdString();
    EXPECT_FALSE(server.requestsTo("/files/doc.pdf").first().hasHeader("Range"));
    const auto ranged = rangedRequests(server, "/files/doc.pdf");
    ASSERT_EQ(ranged.size(), 1);
    EXPECT_EQ(ranged[0].header("Range"), "bytes=1000-");
    ASSERT_FALSE(second.progress.isEmpty());
    // Progress counts the bytes already on disk: the first report is above 1000, and the last is
    // 5000 of 5000 rather than 4000 of 4000.
    EXPECT_GT(second.progress.first().first, 1000u);
    EXPECT_EQ(second.progress.last(), qMakePair(quint64(5000), quint64(5000)));
    EXPECT_EQ(readWhole(SYDownloadManager::getFilePathByURL(url)), bytes);
    EXPECT_TRUE(SYDownloadManager::checkFileExist(url));
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
}

TEST_F(Download, ARangedRequestAnsweredWhole200StartsAgain)
{
    const QByteArray bytes = fileContent(3000);
    const QString url = server.baseUrl("f.bin");
    server.on("GET", "/f.bin", Reply::text(bytes, 200, "application/octet-stream")); // ignores Range
    writeWhole(SYDownloadManager::getFilePathByURL(url) + "_temp", fileContent(700));
    // The partial file is resumed only with its whole length recorded beside it; without this
    // record no Range would be sent.
    writeWhole(SYHTTPRequestOperation::lengthPathFor(SYDownloadManager::getFilePathByURL(url) + "_temp"),
               "3000");
    Listener listener;
    manager()->downloadFile(url, &listener);
    ASSERT_TRUE(listener.waitDone());
    EXPECT_FALSE(listener.error);
    EXPECT_EQ(server.requests().first().header("Range"), "bytes=700-");
    // The 200 carries the file from byte 0, so it has to replace the 700 bytes on disk. Appended
    // to them, it would give 3700 bytes.
    EXPECT_EQ(readWhole(SYDownloadManager::getFilePathByURL(url)), bytes);
    EXPECT_EQ(listener.progress.last(), qMakePair(quint64(3000), quint64(3000)));
}

TEST_F(Download, AnEmptyPartialFileSendsNoRange)
{
    const QString url = server.baseUrl("e.txt");
    server.on("GET", "/e.txt", Reply::text("hello").acceptRanges());
    writeWhole(SYDownloadManager::getFilePathByURL(url) + "_temp", QByteArray());
    Listener listener;
    manager()->downloadFile(url, &listener);
    ASSERT_TRUE(listener.waitDone());
    EXPECT_FALSE(listener.error);
    EXPECT_FALSE(server.requests().first().hasHeader("Range"));
    EXPECT_EQ(readWhole(SYDownloadManager::getFilePathByURL(url)), "hello");
}

TEST_F(Download, ASecondListenerJoinsTheRunningDownload)
{
    const QString url = server.baseUrl("slow.bin");
    server.on("GET", "/slow.bin", Reply::text(fileContent(2000)).delay(100));
    Listener first;
    Listener second;
    // Destroyed below while the download is still running: the operation must forget it rather
    // than call it at the end.
    auto gone = std::make_unique<Listener>();
    manager()->downloadFile(url, &first);
    manager()->downloadFile(url, &second);
    manager()->downloadFile(url, gone.get());
    // Joining twice is answered with a second start, but must not bring a second finish.
    manager()->downloadFile(url, &first);
    // With no listener the call is accepted, and still starts no second operation.
    manager()->downloadFile(url, nullptr);
    gone.reset();
    EXPECT_EQ(manager()->aryHTTPRequest().size(), 1);
    EXPECT_EQ(second.started, 1);
    EXPECT_EQ(first.started, 2);
    EXPECT_EQ(second.operation, first.operation);
    ASSERT_TRUE(second.waitDone());
    // Only the second listener was waited for. This delivers what is still queued for the first,
    // and would also show a finish reported twice.
    drainEvents();
    // Each listener still there hears the end once, with the progress before it.
    for (const Listener *listener : {&first, &second}) {
        EXPECT_EQ(listener->finished, 1);
        EXPECT_FALSE(listener->error);
        ASSERT_FALSE(listener->progress.isEmpty());
        EXPECT_EQ(listener->progress.last().first, 2000u);
    }
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Download, StopAndPauseKeepThePartialFileAndReportNothing)
{
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "stop");
        const QString url = server.baseUrl(pause ? "p.bin" : "s.bin");
        // The delay holds the reply back, so the stop or pause comes before any of the body. The
        // partial file expected below therefore exists from the start of the operation, not from
        // its first byte.
        server.on("GET", pause ? "/p.bin" : "/s.bin", Reply::text(fileContent(100)).delay(200));
        Listener listener;
        manager()->downloadFile(url, &listener);
        ASSERT_EQ(listener.started, 1);
        // The listener's own pointer would dangle once the operation is deleted; the QPointer
        // turns null, which is what the wait below looks for.
        QPointer<SYHTTPRequestOperation> operation(listener.operation);
        if (pause)
            manager()->pauseDownload(listener.operation);
        else
            manager()->stopDownload(listener.operation);
        // The operation leaves the list at once, though the object itself goes later.
        EXPECT_TRUE(manager()->aryHTTPRequest().isEmpty());
        EXPECT_TRUE(SYDownloadManager::checkTempFileExist(url));
        // Gone with its transfer, the operation tells nobody anything more.
        // (Deferred deletes run only when the loop is drained.)
        WAIT_FOR((drainEvents(1), operation.isNull()));
        drainEvents();
        EXPECT_EQ(listener.finished, 0);
    }
}

TEST_F(Download, AFailedFinalMoveIsReportedAsFailure)
{
    const QString url = server.baseUrl("m.bin");
    server.on("GET", "/m.bin", Reply::text("data"));
    // A folder with something in it stands where the final file goes.
    const QString finalPath = SYDownloadManager::getFilePathByURL(url);
    // The inner folder keeps the outer one from being empty, so it can be neither replaced by a
    // rename nor removed by a plain rmdir.
    ASSERT_TRUE(QDir().mkpath(finalPath + "/inner"));
    Listener listener;
    manager()->downloadFile(url, &listener);
    ASSERT_TRUE(listener.waitDone());
    ASSERT_TRUE(listener.error);
    // The whole body has arrived by now, and a failed move keeps it under the temporary name.
    EXPECT_TRUE(SYDownloadManager::checkTempFileExist(url));
}

TEST_F(Download, AReplyOutside2xxIsAFailureAndWritesNothing)
{
    const struct
    {
        const char *name;
        int status;
        QByteArray partial; // what the partial file held before
    } cases[] = {
        {"404", 404, QByteArray()},
        {"3xx that is not followed", 300, "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The status is part of the address, so each case has its own cached files: missing404.pdf
        // and missing300.pdf.
        const QString url = server.baseUrl(QStringLiteral("missing%1.pdf").arg(c.status));
        server.on("GET", QStringLiteral("/missing%1.pdf").arg(c.status),
                  Reply::text("<html>not here</html>", c.status));
        if (!c.partial.isEmpty()) {
            writeWhole(SYDownloadManager::getFilePathByURL(url) + "_temp", c.partial);
            writeWhole(
                SYHTTPRequestOperation::lengthPathFor(SYDownloadManager::getFilePathByURL(url) + "_temp"),
                "1000");
        }
        Listener listener;
        manager()->downloadFile(url, &listener);
        ASSERT_TRUE(listener.waitDone());
        EXPECT_EQ(listener.finished, 1);
        EXPECT_TRUE(listener.error);
        // The body of the error page must not reach the partial file: "abc" stays as it was. For
        // the 404 an empty partial file and none at all both pass.
        EXPECT_EQ(readWhole(SYDownloadManager::getFilePathByURL(url) + "_temp"), c.partial);
        EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
    }
}
