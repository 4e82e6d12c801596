// 1,000 sequential GET calls to the fake server through VNetworkFramework,
// beside the same 1,000 through a bare QNetworkAccessManager.
#include "Run.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "platform/AppConfig.h"

#include "Smoke.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#if __has_include("support/FakeServer.h")
#include "support/FakeServer.h"
// Set only when the test kit's header is found. Without it both benchmarks and their registrations
// drop out, and main still builds.
#define KERAV_HAVE_FAKE_SERVER 1
#endif

namespace {

constexpr int kCalls = 1000;

#ifdef KERAV_HAVE_FAKE_SERVER
kerav::test::FakeServer *server()
{
    // Made on the first call and kept for the whole run, so both benchmarks talk to the same
    // server. The application object owns it and must exist before that call.
    static kerav::test::FakeServer *s = [] {
        auto *srv = new kerav::test::FakeServer(QCoreApplication::instance());
        srv->on("GET", "/kvr/mobile/3.0/home/top",
                kerav::test::FakeServer::Reply::json(
                    QJsonObject{{"content", QJsonArray{1, 2, 3}}, {"lastPage", true}}));
        kerav::AppConfig::setOverride(QStringLiteral("rest_base"), srv->baseUrl(QStringLiteral("kvr/")));
        kerav::ServerURL::initServerURL();
        return srv;
    }();
    return s;
}

void BM_VNetworkFramework_1000Gets(benchmark::State &state)
{
    // This first call to server() also sets the base address, so it has to come before the URL is
    // asked for.
    server()->clearRequests();
    const QString url = kerav::ServerURL::getTopShareListURL();
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        int done = 0;
        // A std::function, so that the callback can start the next call by name: one request is in
        // flight at a time. It is captured by reference and stays alive because exec() returns
        // only after the last answer.
        std::function<void()> next = [&] {
            kerav::VNetworkFramework::create(url)->startRequestToServer(
                QStringLiteral("GET"), QJsonValue(),
                [&](const QJsonValue &, const kerav::OptionalNetworkError &e) {
                    failures += e ? 1 : 0;
                    // A failed call counts as done too, otherwise the loop would never end. The
                    // 999th answer starts the last call, the 1000th quits.
                    if (++done == kCalls)
                        loop.quit();
                    else
                        next();
                });
        };
        next();
        // The answers must come from this loop: a quit() made before exec() would be lost.
        loop.exec();
    }
    if (failures > 0)
        state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_QNetworkAccessManager_1000Gets(benchmark::State &state)
{
    // The server keeps every request it is sent: both sides start from none.
    server()->clearRequests();
    // An address as a call is given it, a string parsed for each request.
    const QString url = kerav::ServerURL::getTopShareListURL();
    // One manager serves all the calls, so its connections can be reused between them.
    QNetworkAccessManager manager;
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        int done = 0;
        std::function<void()> next = [&] {
            QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
            // The reply pointer is copied, since the local one is gone once next() returns.
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                // Deferred, because the reply is still emitting its signal and its body is read
                // below.
                reply->deleteLater();
                failures += reply->error() != QNetworkReply::NoError ? 1 : 0;
                benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
                if (++done == kCalls)
                    loop.quit();
                else
                    next();
            });
        };
        next();
        loop.exec();
    }
    if (failures > 0)
        state.SkipWithError("some requests failed");
    // Items are single requests: five iterations count as 5,000.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

BENCHMARK(BM_VNetworkFramework_1000Gets)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
BENCHMARK(BM_QNetworkAccessManager_1000Gets)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
#endif

} // namespace

int main(int argc, char **argv)
{
    // Comes before any benchmark runs, as the server's parent and for the event loops.
    QCoreApplication app(argc, argv);
#ifndef KERAV_HAVE_FAKE_SERVER
    fprintf(stderr, "bench_net_requests needs the test kit: configure with KERAV_BUILD_TESTS=ON\n");
#endif
    return bench::run(argc, argv);
}
