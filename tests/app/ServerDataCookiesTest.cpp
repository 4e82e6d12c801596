// Every kind of request whose address comes from server data, against the
// app's own servers that log cookies: an address naming one of the app's
// calls, straight or through a redirect from a file's path, never reaches it
// with the user's session. The session goes with the app's own calls alone.
#include "brand/JobVo.h"
#include "brand/jobs/JobWebViewController.h"
#include "chat/conversation/ChatVoicePlayback.h"
#include "chat/voice/VoicePlayer.h"
#include "core/CommonSession.h"
#include "core/model/ChatContentVo.h"
#include "core/model/FileVo.h"
#include "core/model/UserVo.h"
#include "core/video/VideoFrameReader.h"
#include "message/viewer/CustomWebViewController.h"
#include "net/NetworkAccess.h"
#include "net/ServerURL.h"
#include "net/SharedCookieJar.h"
#include "net/download/SYDownloadManager.h"
#include "platform/AppConfig.h"
#include "platform/net/NetCookie.h"
#include "platform/ui/ImageLoader.h"
#include "support/FakeServer.h"
#include "support/ScreenTest.h"
#include "support/SourceScan.h"
#include "support/Wait.h"
#include "ui/files/FileBrowserModel.h"
#include "ui/views/CommonHeaderView.h"
#include "ui/web/WebViewLoading.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// A player that plays nothing: the clip's fetch is what is looked at.
class SilentPlayer : public VoicePlayer
{
public:
    bool play(const QString &) override { return false; }
    void stop() override {}
};

// One kind of request from server data: the source that sends it, and how
// the app fetches an address of that kind, to its end.
struct Kind
{
    const char *name;
    const char *source;
    std::function<void(const QUrl &address)> fetch;
};

void downloadAttachment(const QUrl &address, const QString &name)
{
    auto file = std::make_shared<FileVo>();
    file->strName = name;
    file->strFileURL = address.toString();
    FileBrowserModel model;
    model.setM_fileVo(file);
    model.mainAction(FileBrowserModel::kTagDownload);
    EXPECT_TRUE(waitUntil([&] { return model.stage() != FileBrowserModel::Stage::Downloading; }));
}

class ServerDataCookies : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppConfig::setOverride("rest_base", rest.baseUrl("kvr/"));
        AppConfig::setOverride("chat_base", chat.baseUrl());
        ServerURL::initServerURL();
        // The session as a login leaves it.
        NetCookie session("JSESSIONID", "s3cr3t");
        session.setPath("/");
        NetworkAccess::cookieJar()->setCookiesFromUrl({session}, QUrl(rest.baseUrl()));
        NetworkAccess::cookieJar()->setCookiesFromUrl({NetCookie("nsid", "chat-s3cr3t")},
                                                      QUrl(chat.baseUrl()));
        auto me = std::make_shared<UserVo>();
        me->strUserID = QStringLiteral("me");
        Common::setCurrentUserVo(me);
        VoicePlayer::setFactory([] { return std::make_unique<SilentPlayer>(); });
    }
    void TearDown() override
    {
        VoicePlayer::setFactory({});
        NetworkAccess::cookieJar()->deleteAll();
        ScreenTest::TearDown();
        rest.settleClient();
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    QList<Kind> kinds()
    {
        return {
            {"picture", "src/platform/ui/ImageLoader.cpp",
             [](const QUrl &address) {
                 QObject key;
                 bool answered = false;
                 ImageLoader::shared().load(&key, address, [&](const QImage &) { answered = true; });
                 EXPECT_TRUE(waitUntil([&] { return answered; }));
             }},
            {"avatar", "src/platform/ui/ImageLoader.cpp",
             [this](const QUrl &address) {
                 CommonHeaderView avatar(QRectF(0, 0, 40, 40));
                 avatar.refreshViewWithImage(address.toString(), QStringLiteral("7"));
                 EXPECT_TRUE(waitUntil(
                     [&] { return reached(address) && ImageLoader::shared().transferCount() == 0; }));
             }},
            {"voice", "src/chat/conversation/ChatVoicePlayback.cpp",
             [](const QUrl &address) {
                 static int clips = 0;
                 auto clip = std::make_shared<ChatContentVo>();
                 clip->nContentType = ChatContentTypeAudio;
                 clip->strContent = QStringLiteral("1");
                 clip->strFileID = QStringLiteral("clip%1").arg(++clips);
                 clip->strFileURL = address.toString();
                 ChatVoicePlayback playback;
                 playback.tackleAudioAction(clip, nullptr);
                 EXPECT_TRUE(playback.isFetching());
                 EXPECT_TRUE(waitUntil([&] { return !playback.isFetching(); }));
                 QFile::remove(ChatVoicePlayback::clipPath(*clip));
             }},
            {"chat file", "src/net/download/SYHTTPRequestOperation.cpp",
             [](const QUrl &address) { downloadAttachment(address, QStringLiteral("report.pdf")); }},
            {"message document", "src/net/download/SYHTTPRequestOperation.cpp",
             [](const QUrl &address) { downloadAttachment(address, QStringLiteral("minutes.docx")); }},
            {"link with the app's cookies", "src/brand/jobs/JobWebViewController.cpp",
             [this](const QUrl &address) {
                 auto job = std::make_shared<JobVo>();
                 job->strName = QStringLiteral("工作台");
                 job->strJobURL = address.toString();
                 show(new JobWebViewController(job, 1));
                 EXPECT_TRUE(waitUntil([] { return WebViewLoading::count() == 0; }));
             }},
            // Read by the video library, on a thread of its own, as the
            // screens read a post's video.
            {"video's first frame", "src/core/video/VideoFrameReader.cpp",
             [](const QUrl &address) {
                 auto frame = std::async(std::launch::async, [source = address.toString()] {
                     return VideoFrameReader::frameAt(source);
                 });
                 EXPECT_TRUE(waitUntil(
                     [&] { return frame.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
                 frame.get();
             }},
            {"page with the app's cookies", "src/message/viewer/CustomWebViewController.cpp",
             [this](const QUrl &address) {
                 auto *page = new CustomWebViewController;
                 page->setUrlFile(address);
                 show(page);
                 EXPECT_TRUE(waitUntil([] { return WebViewLoading::count() == 0; }));
             }},
        };
    }

    // Whether a request for the address's path reached its server.
    bool reached(const QUrl &address) const
    {
        const FakeServer &server = address.port() == QUrl(chat.baseUrl()).port() ? chat : rest;
        return server.countOf(address.path()) > 0;
    }

    FakeServer rest;
    FakeServer chat;
};

} // namespace

TEST_F(ServerDataCookies, NoKindReachesTheAppsCallsWithTheSession)
{
    rest.on("GET", "/kvr/files/moved.bin", Reply::redirect(302, rest.baseUrl("kvr/mobile/blog/delete/42")));
    const struct
    {
        const char *name;
        QString path; // on the REST server, or on the chat server
        bool onChat;
    } addresses[] = {
        {"a REST call named", "kvr/mobile/relation/addRelation/666", false},
        {"a chat call named", "api/exitGroup", true},
        {"a file's path redirected into a REST call", "kvr/files/moved.bin", false},
    };
    for (const Kind &kind : kinds()) {
        for (const auto &a : addresses) {
            SCOPED_TRACE(std::string(kind.name) + ": " + a.name);
            rest.clearRequests();
            chat.clearRequests();
            QUrl address((a.onChat ? chat : rest).baseUrl(a.path));
            // Each kind its own address: nothing is answered from a cache.
            address.setQuery(QStringLiteral("from=%1").arg(QString::fromLatin1(kind.name).replace(' ', '-')));
            kind.fetch(address);

            const QList<HttpRequest> requests = rest.requests() + chat.requests();
            // The row drove a request to the app's servers.
            EXPECT_FALSE(requests.isEmpty());
            for (const HttpRequest &request : requests) {
                const QUrl reached(
                    (request.path.startsWith("/api/") ? chat : rest).baseUrl(request.path.mid(1)));
                if (ServerURL::isCallAddress(reached))
                    EXPECT_FALSE(request.header("Cookie").contains("s3cr3t"))
                        << request.path.toStdString() << " " << request.header("Cookie").toStdString();
            }
        }
    }
}

// Only the request layer sends with the session's client and jar, and every
// source that fetches an address from server data is a row above: a new kind
// comes with its row.
TEST_F(ServerDataCookies, EverySourceOfSuchRequestsIsARow)
{
    const QSet<QString> sessionHolders = {
        QStringLiteral("src/net/NetworkAccess.cpp"),
        QStringLiteral("src/net/VNetworkFramework.cpp"),
    };
    QSet<QString> rows;
    for (const Kind &kind : kinds())
        rows << QString::fromLatin1(kind.source);
    const QString root = QStringLiteral(KERAV_SOURCE_DIR "/");
    QDirIterator files(root + QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    QSet<QString> fetchers;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        const QString code = withoutComments(QString::fromUtf8(file.readAll()));
        if (code.contains(QLatin1String("NetworkAccess::manager()")))
            EXPECT_TRUE(sessionHolders.contains(relative))
                << relative.toStdString() << " sends with the session";
        if (code.contains(QLatin1String("NetworkAccess::cookieJar()")) &&
            !code.contains(QLatin1String("ContentWebView::cookiesFor(")))
            EXPECT_TRUE(sessionHolders.contains(relative)) << relative.toStdString() << " reads the session";
        if (code.contains(QLatin1String("ContentWebView::cookiesFor(")) ||
            code.contains(QLatin1String("NetworkAccess::fetcher()")) ||
            code.contains(QLatin1String("new NetAccessManager(")))
            fetchers << relative;
    }
    // Where the fetching client is made, and where a page's cookies are
    // chosen.
    fetchers.remove(QStringLiteral("src/net/NetworkAccess.cpp"));
    fetchers.remove(QStringLiteral("src/ui/web/ContentWebView.cpp"));
    for (const QString &source : std::as_const(fetchers))
        EXPECT_TRUE(rows.contains(source)) << source.toStdString() << " has no row";
}
