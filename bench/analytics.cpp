// Cost of recording events through the analytics facade (policy 1: every
// event is built on the worker and appended to its store, one line handed to
// the system at once), beside its floor: the same records built the same way
// and appended, one unbuffered write each, to a plain file.
//
// Both sides are timed in CPU time of the whole process: the facade's work
// is split between the caller and the worker, and its wall time would
// measure how much of the two overlapped on a busy machine rather than the
// work done. The floor runs its loop on the same worker, in one item: the
// thread, and the core it tends to run on, is the same for both.
//
// One burst of events a repetition, a tenth of a second: a machine whose
// speed swings by a fifth over a few seconds needs many such pairs, and
// scripts/bench runs five times as many for this path.
#include "Run.h"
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
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace kerav;

namespace {
constexpr int kEvents = 10000;

qint64 cpuNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// CPU time of every thread of the process.
qint64 processCpuNs()
{
    return cpuNs(CLOCK_PROCESS_CPUTIME_ID);
}

const QVariantMap &attributes()
{
    static const QVariantMap map{{QStringLiteral("searchContent"), QStringLiteral("会议室预订")}};
    return map;
}

// One event's line, built as the facade builds it: the attribute text, the
// record, its coded dictionary.
QByteArray buildLine(const QString &eventId, const QVariantMap &attrs)
{
    QString text = QStringLiteral("");
    if (!attrs.isEmpty())
        text = QString::fromUtf8(
                   QJsonDocument(QJsonObject::fromVariantMap(attrs)).toJson(QJsonDocument::Indented))
                   .trimmed();
    const auto record = VirIvovurere::sharedIntance()->buildEventLog(eventId, text);
    return QJsonDocument(record->propertyDictionary()).toJson(QJsonDocument::Compact) + '\n';
}

// Timed from the first call until the worker has stored every event; what
// follows (reading the store back for the counters) is not timed. The wall
// time goes to a counter.
void BM_FacadeEvents(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        AppFolders::setRoot(root.path());
        AppFolders::ensure();
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = processCpuNs();
        const qint64 callerCpuStart = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kEvents; ++i)
            VirIvovurere::event(QStringLiteral("searchButton"), attributes());
        const qint64 callerNs = timer.nsecsElapsed();
        MAWorkQueue::shared().waitForIdle(3600 * 1000);
        const qint64 callerCpuNs = cpuNs(CLOCK_THREAD_CPUTIME_ID) - callerCpuStart;
        const qint64 totalCpuNs = processCpuNs() - cpuStart;
        const qint64 totalNs = timer.nsecsElapsed();
        state.SetIterationTime(double(totalCpuNs) / 1e9);
        state.counters["caller_us_per_event"] = double(callerNs) / 1e3 / kEvents;
        state.counters["caller_cpu_us_per_event"] = double(callerCpuNs) / 1e3 / kEvents;
        state.counters["stored_us_per_event"] = double(totalNs) / 1e3 / kEvents;
        state.counters["stored_events"] =
            double(VirIvovurere::findArchiveWithKey<MAEventLog>(VirIvovurere::kEventInfoKey).size());
        state.counters["store_bytes"] =
            double(QFile(MAArchive::filePath(VirIvovurere::kEventInfoKey)).size());
    }
}

void BM_BuildAndAppend(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        QFile file(QDir(root.path()).filePath(QStringLiteral("events.jsonl")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            state.SkipWithError("cannot open the file");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = processCpuNs();
        MAWorkQueue::shared().async([&file] {
            for (int i = 0; i < kEvents; ++i)
                file.write(buildLine(QStringLiteral("searchButton"), attributes()));
        });
        MAWorkQueue::shared().waitForIdle(3600 * 1000);
        const qint64 totalCpuNs = processCpuNs() - cpuStart;
        const qint64 totalNs = timer.nsecsElapsed();
        file.close();
        state.SetIterationTime(double(totalCpuNs) / 1e9);
        state.counters["us_per_event"] = double(totalNs) / 1e3 / kEvents;
        state.counters["file_bytes"] = double(file.size());
    }
}
} // namespace

BENCHMARK(BM_FacadeEvents)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildAndAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both stores on a memory file system: on the disk, its write-back made
    // either side's time swing by a third from one repetition to the next.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    AppFolders::setRoot(root.path());
    AppFolders::ensure();
    // Policy 1 and no activation: events are only stored, nothing is sent.
    VirIvovurere::startWithAppkey(MAGlobal::defaultAppKey(), 1, QStringLiteral("http://127.0.0.1:9/none"));

    const int status = bench::run(argc, argv);
    VirIvovurere::resetSharedIntance();
    return status;
}
