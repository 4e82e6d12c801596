// Resuming downloads whose partial file does not simply continue: a partial
// file that is already whole, a reply that does not start where it ends, a
// file changed on the server, and the whole file in one part.
#include "net/download/SYDownloadManager.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "platform/AppConfig.h"
#include "support/DownloadListener.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <optional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

QByteArray content(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 13 % 251));
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString partialOf(const QString &url)
{
    return SYDownloadManager::getFilePathByURL(url) + "_temp";
}

// A partial file as a download that broke off leaves it: its bytes, and the
// whole file's length that the answer which began it named.
void writePartial(const QString &url, const QByteArray &bytes, qint64 length)
{
    writeFile(partialOf(url), bytes);
    writeFile(SYHTTPRequestOperation::lengthPathFor(partialOf(url)), QByteArray::number(length));
}

} // namespace

TEST(DownloadResume, APartialFileThatIsAlreadyWholeFinishesOn416)
{
    FakeServer server;
    const QByteArray bytes = content(3000);
    const QString url = server.baseUrl("whole.pdf");
    server.on("GET", "/whole.pdf", Reply::text(bytes, 200, "application/pdf").acceptRanges());
    writePartial(url, bytes, 3000);

    const auto listener = download(url);
    EXPECT_FALSE(listener->error);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("Range"), "bytes=3000-");
    EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
}

TEST(DownloadResume, APartialFileThatDoesNotFitStartsAgainFromTheFirstByte)
{
    const QByteArray bytes = content(3000);
    const struct
    {
        const char *name;
        QByteArray partial;
        Reply ranged; // the answer to the ranged request
    } cases[] = {
        // Longer than the server's file: 416 with another size.
        {"416 of another size", content(4000), Reply::text(bytes).acceptRanges()},
        // A 206 that starts before where asked.
        {"206 from elsewhere", bytes.left(1000),
         Reply::text(bytes.mid(500), 206).header("Content-Range", "bytes 500-2999/3000")},
        {"206 without a range", bytes.left(1000), Reply::text(bytes.mid(1000), 206)},
        // The part named ends before the file it names does.
        {"206 cut short", bytes.left(1000),
         Reply::text(bytes.mid(1000, 1000), 206).header("Content-Range", "bytes 1000-1999/3000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        const QString url = server.baseUrl("f.bin");
        server.on("GET", "/f.bin", QList<Reply>{c.ranged, Reply::text(bytes)});
        writePartial(url, c.partial, 3000);

        const auto listener = download(url);
        EXPECT_FALSE(listener->error);
        ASSERT_EQ(server.requests().size(), 2);
        EXPECT_TRUE(server.requests()[0].hasHeader("Range"));
        EXPECT_FALSE(server.requests()[1].hasHeader("Range"));
        EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
        EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
        QFile::remove(SYDownloadManager::getFilePathByURL(url));
    }
}

TEST(DownloadResume, AServerThatNeverFitsEndsInOneFailure)
{
    FakeServer server;
    const QString url = server.baseUrl("odd.bin");
    server.on("GET", "/odd.bin", Reply::text(content(500), 206).header("Content-Range", "bytes 7-506/900"));
    writePartial(url, content(100), 900);
    const auto listener = download(url);
    EXPECT_TRUE(listener->error);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
    EXPECT_EQ(readFile(partialOf(url)), QByteArray());
}

TEST(DownloadResume, AResumeSendsTheValidatorTheServerGave)
{
    const QByteArray bytes = content(4000);
    const struct
    {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray ifRange; // empty: no If-Range
    } cases[] = {
        {"etag", {{"ETag", "\"v1\""}, {"Last-Modified", "Tue, 01 Oct 2024 08:00:00 GMT"}}, "\"v1\""},
        {"weak etag",
         {{"ETag", "W/\"v1\""}, {"Last-Modified", "Tue, 01 Oct 2024 08:00:00 GMT"}},
         "Tue, 01 Oct 2024 08:00:00 GMT"},
        {"last modified",
         {{"Last-Modified", "Tue, 01 Oct 2024 08:00:00 GMT"}},
         "Tue, 01 Oct 2024 08:00:00 GMT"},
        {"none", {}, QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        const QString url = server.baseUrl(QStringLiteral("v/%1.bin").arg(c.name).replace(' ', '_'));
        Reply broken = Reply::text(bytes).holdAfterBytes(1500);
        Reply rest = Reply::text(bytes).acceptRanges();
        for (const auto &h : c.headers) {
            broken.header(h.first, h.second);
            rest.header(h.first, h.second);
        }
        server.on("GET", QUrl(url).path(), QList<Reply>{broken, rest});

        EXPECT_TRUE(download(url, &server)->error);
        ASSERT_EQ(readFile(partialOf(url)), bytes.left(1500));
        // A new operation, as after the app started again.
        EXPECT_FALSE(download(url)->error);
        const auto ranged = rangedRequests(server, QUrl(url).path());
        ASSERT_EQ(ranged.size(), 1);
        EXPECT_EQ(ranged[0].header("Range"), "bytes=1500-");
        EXPECT_EQ(ranged[0].header("If-Range"), c.ifRange);
        EXPECT_EQ(ranged[0].hasHeader("If-Range"), !c.ifRange.isEmpty());
        EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
        // Nothing of the partial file is left once it is complete.
        EXPECT_FALSE(QFile::exists(SYHTTPRequestOperation::validatorPathFor(partialOf(url))));
    }
}

TEST(DownloadResume, RemovingThePartialFileForgetsItsValidator)
{
    FakeServer server;
    const QString url = server.baseUrl("r.bin");
    server.on("GET", "/r.bin",
              QList<Reply>{Reply::text(content(2000)).header("ETag", "\"a\"").holdAfterBytes(700),
                           Reply::text(content(2000)).header("ETag", "\"a\"")});
    EXPECT_TRUE(download(url, &server)->error);
    ASSERT_TRUE(QFile::exists(SYHTTPRequestOperation::validatorPathFor(partialOf(url))));
    SYDownloadManager::removeTempFile(url);
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
    EXPECT_FALSE(QFile::exists(SYHTTPRequestOperation::validatorPathFor(partialOf(url))));
    EXPECT_FALSE(download(url)->error);
    EXPECT_FALSE(server.requests()[1].hasHeader("Range"));
    EXPECT_FALSE(server.requests()[1].hasHeader("If-Range"));
}

TEST(DownloadResume, APartNobodyAskedForIsRefused)
{
    FakeServer server;
    const QByteArray bytes = content(3000);
    const QString url = server.baseUrl("part.bin");
    server.on("GET", "/part.bin",
              Reply::text(bytes.left(1000), 206).header("Content-Range", "bytes 0-999/3000"));
    const auto listener = download(url);
    EXPECT_TRUE(listener->error);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
}

// The whole file in answer to a resume starts the file again, under the
// whole bound rather than what the partial file left of it.
TEST(DownloadResume, AWholeFileAnsweringAResumeTakesTheWholeBound)
{
    AppConfig::setOverride("net/max_document_bytes", 4000);
    FakeServer server;
    const QByteArray bytes = content(3500);
    const QString url = server.baseUrl("again.bin");
    server.on("GET", "/again.bin", Reply::text(bytes));
    writePartial(url, bytes.left(1000), 3500);
    const auto listener = download(url);
    EXPECT_FALSE(listener->error);
    EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
    server.settleClient();
    AppConfig::clearOverrides();
}

// A resume ends only at the length the answer that began the partial file
// named: a part of a file of another length, or a 416 naming another, fails
// and leaves nothing behind.
TEST(DownloadResume, AResumeEndsOnlyAtTheLengthTheFirstAnswerNamed)
{
    const QByteArray bytes = content(7000);
    const struct
    {
        const char *name;
        Reply ranged; // the answer to the resume
        bool whole;   // the download succeeds with the whole file
    } cases[] = {
        {"206 of a shorter file",
         Reply::text(bytes.mid(1000, 1000), 206).header("Content-Range", "bytes 1000-1999/2000"), false},
        {"206 of a longer file",
         Reply::text(bytes.mid(1000) + content(1000), 206).header("Content-Range", "bytes 1000-7999/8000"),
         false},
        {"416 naming the partial file's length",
         Reply::text(QByteArray(), 416).header("Content-Range", "bytes */1000"), false},
        {"206 of the file begun",
         Reply::text(bytes.mid(1000), 206).header("Content-Range", "bytes 1000-6999/7000"), true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        const QString url = server.baseUrl(QStringLiteral("cut%1.bin").arg(++n));
        server.on("GET", QUrl(url).path(), QList<Reply>{Reply::text(bytes).holdAfterBytes(1000), c.ranged});
        EXPECT_TRUE(download(url, &server)->error);
        ASSERT_EQ(readFile(partialOf(url)), bytes.left(1000));

        const auto listener = download(url);
        ASSERT_EQ(rangedRequests(server, QUrl(url).path()).size(), 1);
        EXPECT_EQ(bool(listener->error), !c.whole);
        EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), c.whole ? bytes : QByteArray());
        EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
        EXPECT_FALSE(QFile::exists(SYHTTPRequestOperation::validatorPathFor(partialOf(url))));
        EXPECT_FALSE(QFile::exists(SYHTTPRequestOperation::lengthPathFor(partialOf(url))));
    }
}

// The whole file in one part is the whole file, as a fresh start and in
// answer to a resume.
TEST(DownloadResume, AWholeFileInOnePartIsTakenWhole)
{
    const QByteArray bytes = content(3000);
    const struct
    {
        const char *name;
        QByteArray partial;
    } cases[] = {{"a fresh start", QByteArray()}, {"a resume", QByteArray(1000, 'z')}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        const QString url = server.baseUrl(QStringLiteral("one%1.bin").arg(++n));
        server.on("GET", QUrl(url).path(),
                  Reply::text(bytes, 206).header("Content-Range", "bytes 0-2999/3000"));
        if (!c.partial.isEmpty())
            writePartial(url, c.partial, 3000);
        const auto listener = download(url);
        EXPECT_FALSE(listener->error);
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
        EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
    }
}

// A partial file whose whole length is not known cannot be told from a part
// of another file, or a cut one: it is not resumed but fetched again whole.
TEST(DownloadResume, APartialFileOfNoKnownLengthStartsAgain)
{
    const QByteArray bytes = content(7000);
    const struct
    {
        const char *name;
        std::optional<QByteArray> length; // the record beside the partial file
    } cases[] = {{"no record", std::nullopt}, {"not a number", "seven"}, {"empty", ""}, {"negative", "-1"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        const QString url = server.baseUrl(QStringLiteral("unknown%1.bin").arg(++n));
        server.on("GET", QUrl(url).path(), Reply::text(bytes).acceptRanges());
        // Not this file's first bytes: a resume would splice them in.
        writeFile(partialOf(url), QByteArray(2000, 'z'));
        if (c.length)
            writeFile(SYHTTPRequestOperation::lengthPathFor(partialOf(url)), *c.length);

        const auto listener = download(url);
        EXPECT_FALSE(listener->error);
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_FALSE(server.requests()[0].hasHeader("Range"));
        EXPECT_EQ(readFile(SYDownloadManager::getFilePathByURL(url)), bytes);
        EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
        EXPECT_FALSE(QFile::exists(SYHTTPRequestOperation::lengthPathFor(partialOf(url))));
    }
}

// A file whose length cannot be kept beside its partial file fails as a
// failed write does, and leaves nothing a later resume could splice onto.
TEST(DownloadResume, ALengthThatCannotBeKeptFailsTheDownload)
{
    FakeServer server;
    const QString url = server.baseUrl("nolength.bin");
    server.on("GET", "/nolength.bin", Reply::text(content(3000)).acceptRanges());
    // A folder where the record goes: no file can be written there.
    const QString record = SYHTTPRequestOperation::lengthPathFor(partialOf(url));
    ASSERT_TRUE(QDir().mkpath(record));

    const auto listener = download(url);
    ASSERT_TRUE(listener->error);
    EXPECT_EQ(listener->error->localizedDescription, "文件保存失败");
    EXPECT_FALSE(SYDownloadManager::checkTempFileExist(url));
    EXPECT_FALSE(SYDownloadManager::checkFileExist(url));
    QDir(record).removeRecursively();
}
