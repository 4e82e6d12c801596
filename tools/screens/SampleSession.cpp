#include "SampleSession.h"

#include "SampleKit.h"
#include "SamplePoints.h"
#include "SampleServer.h"
#include "chat/ChatCountDao.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "core/video/BufferVideoFirstImage.h"
#include "net/NetworkAccess.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/UserConverter.h"
#include "platform/AppConfig.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ProgressHUD.h"
#include "support/Animations.h"
#include "support/WaitCap.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewLoading.h"
#include "video/VideoCaptureViewController.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include <cstdio>

namespace kerav::screens {

namespace {

QString g_slowPath;
int g_slowMs = 0;
sample::SampleServer *g_server = nullptr;
// The server's records as loaded, put back before each sample.
QHash<QString, sample::SampleStore::Records> g_loaded;

// The sample server, its replies to one path held back when asked.
class SlowableServer : public sample::SampleServer
{
public:
    using SampleServer::SampleServer;

protected:
    http::HttpReply replyTo(const http::HttpRequest &request) override
    {
        http::HttpReply reply = SampleServer::replyTo(request);
        if (g_slowMs > 0 && request.plainPath() == g_slowPath) {
            reply.delayMs = g_slowMs;
            std::printf("  the sample server holds %s back %d ms\n", qPrintable(g_slowPath), g_slowMs);
        }
        return reply;
    }
};

} // namespace

void slowReplies(const QString &path, int ms)
{
    g_slowPath = path;
    g_slowMs = ms;
}

void useSampleServer()
{
    if (g_server)
        return;
    auto *server = new SlowableServer(0, QCoreApplication::instance());
    g_server = server;
    server->load(QStringLiteral(KERAV_SAMPLE_DATA));
    g_loaded = server->store().snapshot();
    // What the samples post or earn is dated alike on every run.
    sample::holdClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
    AppConfig::setOverride(QStringLiteral("chat_base"), server->baseUrl());
    ServerURL::initServerURL();
    // The server answers the app's calls within a session only: the samples
    // run signed in as the sample account.
    const auto done = std::make_shared<bool>(false);
    ServerProvider::loginToRestServer(server->loginName(), server->password(),
                                      ServerResultBlock::detached([done](const auto &) { *done = true; }));
    waitFor([done] { return *done; }, 20000);
}

// The sample account as the company's records hold it, so that its name,
// face and points agree on every sample.
std::shared_ptr<UserVo> signInSampleUser(const QString &name)
{
    // Its points are the sum of its ledger, as the server counts them.
    static const QJsonObject record = [] {
        sample::SampleStore store;
        store.load(QStringLiteral(KERAV_SAMPLE_DATA));
        sample::settlePoints(store);
        const QJsonObject *user = store.find(QStringLiteral("users"), QStringLiteral("1001"));
        return user ? *user : QJsonObject();
    }();
    auto user = ServerProvider::getUserByJSONObject(record);
    user->strUserID = QStringLiteral("1001");
    if (!name.isEmpty())
        user->strUserName = name;
    Common::setCurrentUserVo(user);
    return user;
}

void setSamplePoints(double points, double moderatorPoints)
{
    if (!g_server)
        return;
    sample::SampleStore &store = g_server->store();
    const QString me = QStringLiteral("1001");
    if (moderatorPoints > 0)
        sample::addPoints(store, me, moderatorPoints, QStringLiteral("M"), QStringLiteral("版块精华帖审核"),
                          QStringLiteral("moderator"), QStringLiteral("版主奖励"));
    const QJsonObject *user = store.find(QStringLiteral("users"), me);
    const double now = user ? user->value(QStringLiteral("integral")).toDouble() : 0;
    if (points >= 0 && points != now)
        sample::addPoints(store, me, points - now, points > now ? QStringLiteral("I") : QStringLiteral("O"),
                          QStringLiteral("活动奖励"), QStringLiteral("active"), QStringLiteral("活跃奖励"));
}

void resetBetweenSamples()
{
    ChatCountDao::clearUnseenChatNum();
    if (g_server)
        g_server->store().restore(g_loaded);
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// Sleeps in the event loop between looks rather than spinning it (the check
// runs on CI's two cores).
void waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    if (done())
        return;
    tick.start();
    loop.exec();
}

} // namespace kerav::screens

namespace kerav::screens {

namespace {

bool oneColour(const QImage &image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Each web body's frame at the last look, to tell one still changing (the
// night look put on a page, a picture drawn again finer) from one at rest.
QHash<QObject *, QImage> g_lastWebFrames;

} // namespace

bool showsOneColour(QWidget *view)
{
    return oneColour(view->grab().toImage());
}

namespace {

// The tests' one cap: a loaded machine renders what an idle one does.
int g_idleCapMs = test::kWaitCapMs;
QElapsedTimer g_undrawnSince;
constexpr qint64 kUndrawnWaitMs = 8000;
QString g_stillLoading;
bool g_asItIs = false;

// Whether most of a frame is near-white: one of the app's pages at night
// still in its day look, its night look not painted yet.
bool mostlyWhite(const QImage &frame)
{
    const QImage image = frame.convertToFormat(QImage::Format_RGB32);
    qint64 white = 0;
    qint64 all = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++all) {
            const QRgb p = image.pixel(x, y);
            white += qRed(p) >= 225 && qGreen(p) >= 225 && qBlue(p) >= 225;
        }
    return all > 0 && white * 2 > all;
}

// The loaded web bodies not drawn yet or still changing, and those at night
// in their day look.
struct Undrawn
{
    int changing = 0;
    int dayLook = 0;
};

// Whether the page comes from the app's own servers, whose pages the app
// gives its night look (an outside page is shown as it is).
bool ownPage(const ContentWebView *web)
{
    const QUrl page = web->url();
    const auto sameOrigin = [&page](const QString &own) {
        const QUrl url(own);
        return !page.host().isEmpty() && page.host() == url.host() && page.port() == url.port();
    };
    return sameOrigin(ServerURL::getWholeURL(QString())) || sameOrigin(ServerURL::getViewWeixinCardURL());
}

Undrawn undrawnWebBodies()
{
    Undrawn undrawn;
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (ContentWebView *web : top->findChildren<ContentWebView *>())
            if (web->isVisible() && web->isEngineLoaded() && web->width() >= 40 && web->height() >= 40) {
                const QImage frame = web->grab().toImage();
                const auto last = g_lastWebFrames.constFind(web);
                if (oneColour(frame) || last == g_lastWebFrames.cend() || *last != frame)
                    ++undrawn.changing;
                else if (night && ownPage(web) && mostlyWhite(frame))
                    ++undrawn.dayLook;
                g_lastWebFrames.insert(web, frame);
            }
    }
    return undrawn;
}

} // namespace

QString busyWith()
{
    QStringList busy;
    const auto add = [&busy](int n, const char *one, const char *many) {
        if (n > 0)
            busy << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    add(NetworkAccess::requestsInFlight(), "request", "requests");
    add(ImageLoader::shared().transferCount(), "picture", "pictures");
    add(WebViewLoading::count(), "web view", "web views");
    add(test::runningAnimations(), "animation", "animations");
    add(BufferVideoFirstImage::readsInFlight(), "video frame", "video frames");
    // The user's own pictures decode off the main thread, outside the loader.
    add(ImageDecode::running(), "picture decode", "picture decodes");
    // Looked at last, only once nothing else is on its way (a grab each). A
    // page that stays one colour or keeps changing is waited for a while
    // only: the check then finds it blank, or the picture is what it is. A
    // page at rest in its day look at night has its night look still to
    // paint, however long the engine takes under load: it is waited for as
    // long as anything else (one that never turns dark fails at the cap).
    const Undrawn undrawn = busy.isEmpty() ? undrawnWebBodies() : Undrawn();
    if (undrawn.changing == 0)
        g_undrawnSince.invalidate();
    else if (!g_undrawnSince.isValid())
        g_undrawnSince.start();
    if (undrawn.changing > 0 && !g_undrawnSince.hasExpired(kUndrawnWaitMs))
        add(undrawn.changing, "web body not drawn or still changing",
            "web bodies not drawn or still changing");
    add(undrawn.dayLook, "web body in its day look at night", "web bodies in their day look at night");
    return busy.join(QStringLiteral(", "));
}

bool waitIdle()
{
    // Idle at this many looks in a row, a tick (5 ms) apart, with the events
    // of each tick handled in between.
    constexpr int kQuietLooks = 10;
    int quiet = 0;
    g_undrawnSince.invalidate();
    g_lastWebFrames.clear();
    waitFor([&quiet] { return (busyWith().isEmpty() ? ++quiet : (quiet = 0)) >= kQuietLooks; }, g_idleCapMs);
    if (quiet >= kQuietLooks)
        return true;
    const QString busy = busyWith();
    g_stillLoading = QStringLiteral("still loading after %1 s: %2")
                         .arg(g_idleCapMs / 1000)
                         .arg(busy.isEmpty() ? QStringLiteral("busy until the cap") : busy);
    std::fprintf(stderr, "%s\n", qPrintable(g_stillLoading));
    return false;
}

void holdStill(QWidget *window)
{
    for (QAbstractAnimation *a : window->findChildren<QAbstractAnimation *>())
        if (a->state() == QAbstractAnimation::Running && !a->group()) {
            a->pause();
            const int total = a->totalDuration();
            a->setCurrentTime(total >= 0 ? std::min(kStillAtMs, total) : kStillAtMs);
        }
    // A wheel starts again at its first step, and the recorder's cursor
    // blinks again from its start, hidden.
    for (ActivityIndicatorView *wheel : window->findChildren<ActivityIndicatorView *>())
        if (wheel->isAnimating()) {
            wheel->stopAnimating();
            wheel->startAnimating();
        }
    for (ProgressHUD *hud : window->findChildren<ProgressHUD *>())
        if (hud->isVisible() && hud->mode() == ProgressHUD::Indeterminate)
            hud->setMode(ProgressHUD::Indeterminate);
    for (VideoCaptureViewController *recorder : window->findChildren<VideoCaptureViewController *>())
        if (recorder->isCursorBlinking()) {
            recorder->applicationDidEnterBackground();
            recorder->applicationWillEnterForeground();
        }
}

void holdClipStart(MediaPlayer *player, const std::function<void()> &pause)
{
    int frames = 0;
    const QMetaObject::Connection heard =
        QObject::connect(player, &MediaPlayer::frameChanged, player, [&frames] { ++frames; });
    waitFor([&frames, player] { return frames > 0 || player->hasError(); }, 10000);
    pause();
    waitFor([player] { return player->playbackState() != MediaPlayer::State::Playing; }, 10000);
    // Stopped, the clip goes back to its start and drops what it decoded;
    // paused from there it shows its first frame.
    player->stop();
    waitFor([player] { return player->playbackState() == MediaPlayer::State::Stopped; }, 10000);
    QCoreApplication::processEvents();
    const int beforeSeek = frames;
    player->pause();
    // The clip is held once a frame came since and no other follows for
    // some looks.
    int seen = frames;
    int quiet = 0;
    waitFor(
        [&] {
            if (player->hasError())
                return true;
            quiet = frames == seen ? quiet + 1 : 0;
            seen = frames;
            return frames > beforeSeek && quiet >= 40;
        },
        10000);
    QObject::disconnect(heard);
}

void drawAsItIs()
{
    g_asItIs = true;
}

bool drawsAsItIs()
{
    return g_asItIs;
}

void clearDrawAsItIs()
{
    g_asItIs = false;
}

void setIdleCap(int seconds)
{
    g_idleCapMs = seconds * 1000;
}

int idleCap()
{
    return g_idleCapMs / 1000;
}

QString stillLoading()
{
    return g_stillLoading;
}

void clearStillLoading()
{
    g_stillLoading.clear();
}

} // namespace kerav::screens
