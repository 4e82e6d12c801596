// Cost of recording events through the analytics facade (policy 1: every
// event is appended to its store, one line handed to the system at once),
// beside appending the same bytes to a plain file.
#include "analytics/MAArchive.h"
#include "analytics/MAEventLog.h"
#include "analytics/MAGlobal.h"
#include "analytics/MAWorkQueue.h"
#include "analytics/VirIvovurere.h"
#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kerav;

namespace {
constexpr int kEvents = 10000;

const QVariantMap &attributes()
{
    static const QVariantMap map{{QStringLiteral("searchContent"), QStringLiteral("会议室预订")}};
    return map;
}

// The bytes one event adds to its store.
QByteArray recordBytes()
{
    MAEventLog log = *VirIvovurere::sharedIntance()->buildEventLog(
        QStringLiteral("searchButton"),
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(attributes())).toJson()).trimmed());
    return QJsonDocument(log.propertyDictionary()).toJson(QJsonDocument::Compact) + '\n';
}

void BM_FacadeEvents(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        AppFolders::setRoot(root.path());
        AppFolders::ensure();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kEvents; ++i)
            VirIvovurere::event(QStringLiteral("searchButton"), attributes());
        const double callerMs = timer.nsecsElapsed() / 1e6;
        // The events are recorded once the worker has stored them all.
        MAWorkQueue::shared().waitForIdle(3600 * 1000);
        const double totalMs = timer.nsecsElapsed() / 1e6;
        state.counters["caller_us_per_event"] = callerMs * 1000 / kEvents;
        state.counters["stored_us_per_event"] = totalMs * 1000 / kEvents;
        state.counters["stored_events"] =
            double(VirIvovurere::findArchiveWithKey<MAEventLog>(VirIvovurere::kEventInfoKey).size());
        state.counters["store_bytes"] =
            double(QFile(MAArchive::filePath(VirIvovurere::kEventInfoKey)).size());
    }
}

void BM_PlainFileAppends(benchmark::State &state)
{
    const QByteArray bytes = recordBytes();
    for (auto _ : state) {
        QTemporaryDir root;
        QFile file(QDir(root.path()).filePath(QStringLiteral("events.log")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            state.SkipWithError("cannot open the file");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        // Each append goes through to the system at once, as each event does.
        for (int i = 0; i < kEvents; ++i) {
            file.write(bytes);
            file.flush();
        }
        file.close();
        state.counters["us_per_append"] = timer.nsecsElapsed() / 1e3 / kEvents;
        state.counters["file_bytes"] = double(file.size());
    }
}
} // namespace

BENCHMARK(BM_FacadeEvents)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainFileAppends)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    AppFolders::setRoot(root.path());
    AppFolders::ensure();
    // Policy 1 and no activation: events are only stored, nothing is sent.
    VirIvovurere::startWithAppkey(MAGlobal::defaultAppKey(), 1, QStringLiteral("http://127.0.0.1:9/none"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VirIvovurere::resetSharedIntance();
    return 0;
}
