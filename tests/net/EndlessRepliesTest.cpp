// Every kind of transfer, with every method the app sends it with, against a
// server in another process answering without end as fast as it can: each
// ends at its bound, the client's memory stays small, and the client still
// answers what is sent after it. Each row runs in a process of its own, so
// that its peak resident memory is its own, and it must end.
#include "support/DownloadListener.h"
#include "support/EndlessServer.h"
#include "support/NetTest.h"
#include "support/OwnProcess.h"

#include "analytics/MANetworking.h"
#include "net/ReplyBounds.h"
#include "net/download/SYDownloadManager.h"
#include "platform/ReplyDoor.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <optional>

using namespace kerav;
using namespace kerav::test;

namespace {

// The most a client may add to what it holds resident while a transfer
// runs to its bound. What the process holds before is the test program's
// own (70 MB under the address sanitizer, whose shadow and allocator a
// release build does not carry).
constexpr qint64 kMaxResidentBytes = qint64(150) << 20;
// The tests' document bound (the app's is 512 MiB): large against the
// others, quick to reach.
constexpr qint64 kDocumentBound = qint64(64) << 20;

// How a row's transfer ended: whether at its bound, told by what answers it.
using Ended = std::function<void(bool atBound)>;

struct Row
{
    QString name;
    std::function<void(const QString &url, const Ended &ended)> start;
};

void call(const QString &url, const QString &method, bool chat, const Ended &ended,
          const QJsonValue &parameter = QJsonObject{})
{
    auto answered = [ended](const QJsonValue &, const OptionalNetworkError &error) {
        ended(error && error->code == NetworkError::kReplyTooLarge);
    };
    auto framework = VNetworkFramework::create(url + "call");
    if (chat)
        framework->startRequestToChatServer(method, parameter, answered);
    else
        framework->startRequestToServer(method, parameter, answered);
}

// The transfers of a kind, one for each method the app sends it with (the
// app sends no PUT or DELETE). A kind without its rows fails the build here.
QList<Row> rowsOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::Rest:
        return {
            {"REST GET", [](const QString &url, const Ended &ended) { call(url, "GET", false, ended); }},
            {"REST POST", [](const QString &url, const Ended &ended) { call(url, "POST", false, ended); }},
            // No body to send: its answer may be read at once.
            {"REST POST without a body",
             [](const QString &url, const Ended &ended) { call(url, "POST", false, ended, QJsonValue()); }},
            // Its transfer starts again at the new address.
            {"REST GET redirected",
             [](const QString &url, const Ended &ended) { call(url + "moved/", "GET", false, ended); }},
            {"login POST",
             [](const QString &url, const Ended &ended) {
                 VNetworkFramework::create(url + "login")
                     ->loginToRestServer(QJsonObject{{"account", "a"}},
                                         [ended](const QJsonValue &, const OptionalNetworkError &error) {
                                             ended(error && error->code == NetworkError::kReplyTooLarge);
                                         });
             }},
        };
    case TransferKind::Chat:
        return {
            {"chat GET", [](const QString &url, const Ended &ended) { call(url, "GET", true, ended); }},
            {"chat POST", [](const QString &url, const Ended &ended) { call(url, "POST", true, ended); }},
        };
    case TransferKind::UploadAnswer:
        return {
            {"upload POST of one file",
             [](const QString &url, const Ended &ended) {
                 VNetworkFramework::create(url + "upload")
                     ->uploadSingleFileWithBinary(
                         writeTmpFile("one.png", "PNG"),
                         [ended](const QJsonValue &, const OptionalNetworkError &error) {
                             ended(error && error->code == NetworkError::kReplyTooLarge);
                         });
             }},
            {"upload POST of parts",
             [](const QString &url, const Ended &ended) {
                 VNetworkFramework::create(url + "upload")
                     ->uploadBatchFileToServer({writeTmpFile("a.png", "PNG"), writeTmpFile("b.png", "PNG")},
                                               [ended](const auto &, const OptionalNetworkError &error) {
                                                   ended(error &&
                                                         error->code == NetworkError::kReplyTooLarge);
                                               });
             }},
        };
    case TransferKind::Analytics:
        return {{"analytics POST", [](const QString &url, const Ended &ended) {
                     // Its call waits on a thread of its own.
                     QThread *thread = QThread::create([url, ended] {
                         MANetworking::performRequestWithURL(
                             url + "analytics", QJsonObject{},
                             [ended](const QJsonValue &, const QString &error) {
                                 const bool atBound = error.contains("passed");
                                 QMetaObject::invokeMethod(
                                     qApp, [ended, atBound] { ended(atBound); }, Qt::QueuedConnection);
                             });
                     });
                     QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
                     thread->start();
                 }}};
    case TransferKind::Voice:
        return {{"voice GET", [](const QString &url, const Ended &ended) {
                     // As the chat's player fetches a clip.
                     NetReply *reply = NetworkAccess::manager()->get(NetRequest(QUrl(url + "clip.amr")));
                     const auto passed = ReplyBounds::of(TransferKind::Voice).watch(reply);
                     QObject::connect(reply, &NetReply::finished, reply, [reply, passed, ended] {
                         reply->deleteLater();
                         ended(passed().tooLarge);
                     });
                 }}};
    case TransferKind::Document:
        return {{"document GET", [](const QString &url, const Ended &ended) {
                     auto *listener = new DownloadListener;
                     SYDownloadManager::sharedDownloadManager()->downloadFile(url + "endless.pdf", listener);
                     auto *poll = new QTimer(listener);
                     QObject::connect(poll, &QTimer::timeout, listener, [listener, ended] {
                         if (listener->finished == 0)
                             return;
                         ended(listener->error && listener->error->code == NetworkError::kReplyTooLarge &&
                               !listener->progress.isEmpty() &&
                               qint64(listener->progress.last().first) == kDocumentBound);
                         listener->deleteLater();
                     });
                     poll->start(10);
                 }}};
    }
    return {};
}

// The kinds there are: those with a bound.
QList<TransferKind> allKinds()
{
    QList<TransferKind> kinds;
    for (int k = 0; ReplyBounds::maxBytesOf(TransferKind(k)) > 0; ++k)
        kinds << TransferKind(k);
    return kinds;
}

class EndlessReplies : public NetTest
{};

} // namespace

// One row in this process, when the table asks for it: prints how it ended
// and the process's resident memory, then sends the same transfer to the
// fake server, which must be answered.
TEST_F(EndlessReplies, OneRow)
{
    const QString wanted = qEnvironmentVariable("KERAV_ENDLESS_ROW");
    if (wanted.isEmpty())
        GTEST_SKIP() << "run by the table";
    AppConfig::setOverride("net/max_document_bytes", kDocumentBound);
    std::optional<Row> row;
    for (TransferKind kind : allKinds())
        for (const Row &r : rowsOf(kind))
            if (r.name == wanted)
                row = r;
    ASSERT_TRUE(row);
    const qint64 before = statusKb("VmRSS:");
    std::optional<bool> atBound;
    row->start(qEnvironmentVariable("KERAV_ENDLESS_URL"), [&atBound](bool at) { atBound = at; });
    ASSERT_TRUE(waitUntil([&] { return atBound.has_value(); }));
    std::printf("\nrow ended at its bound=%d before_kb=%lld peak_kb=%lld\n", int(*atBound), before,
                statusKb("VmHWM:"));
    std::fflush(stdout);
    bool answered = false;
    row->start(server->baseUrl(), [&answered](bool) { answered = true; });
    EXPECT_TRUE(waitUntil([&] { return answered; })) << "a transfer sent after the cut one was not answered";
}

TEST_F(EndlessReplies, EachKindEndsAtItsBoundWithLittleMemory)
{
    if (!qEnvironmentVariable("KERAV_ENDLESS_ROW").isEmpty())
        GTEST_SKIP() << "a row's own run";
    EndlessServer endless("application/json");
    ASSERT_TRUE(endless.isListening());
    const QString url = endless.url();

    const QList<TransferKind> kinds = allKinds();
    for (TransferKind kind : kinds) {
        const QList<Row> rows = rowsOf(kind);
        EXPECT_FALSE(rows.isEmpty()) << int(kind);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name.toStdString());
            const QString out = runAlone("EndlessReplies.OneRow",
                                         {{"KERAV_ENDLESS_ROW", row.name}, {"KERAV_ENDLESS_URL", url}});
            const QRegularExpressionMatch match =
                QRegularExpression("bound=(\\d) before_kb=(\\d+) peak_kb=(\\d+)").match(out);
            ASSERT_TRUE(match.hasMatch()) << out.toStdString();
            EXPECT_EQ(match.captured(1), "1") << "ended otherwise than at its bound: " << out.toStdString();
            EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
            const qint64 before = match.captured(2).toLongLong() * 1024;
            const qint64 peak = match.captured(3).toLongLong() * 1024;
            std::printf("%s: resident %lld MB before, %lld MB at the most\n", qPrintable(row.name),
                        match.captured(2).toLongLong() / 1024, peak >> 20);
            EXPECT_LT(peak - before, kMaxResidentBytes) << out.toStdString();
        }
    }
}
