// Merging 16 s of recorded segments (four of 4 s, 640 x 480 with sound)
// into one square MP4, beside Debian's ffmpeg tool doing the same scale,
// centre crop, join and H.264/AAC encode. Each iteration
// runs both; "ratio" is the merge's time over the tool's.
#include "Run.h"
#include "video/VideoMerge.h"

#include "Smoke.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kerav;

namespace {

constexpr int kSegments = 4;
constexpr int kSeconds = 4;

bool run(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("ffmpeg"), arguments);
    return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Segments as a camera records them: moving pictures with a tone.
QStringList makeSegments(const QTemporaryDir &dir)
{
    QStringList segments;
    for (int i = 0; i < kSegments; ++i) {
        const QString path = dir.filePath(QStringLiteral("s%1Temp.mov").arg(i));
        if (!run({"-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=640x480:rate=30:duration=%1").arg(kSeconds), "-f", "lavfi",
                  "-i",
                  QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2")
                      .arg(300 + 100 * i)
                      .arg(kSeconds),
                  "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", path}))
            return {};
        segments << path;
    }
    return segments;
}

// The same work by the tool: shorter side 480, centre crop to 480 x 480,
// joined, H.264 at the merge's settings, AAC, index in front.
QStringList toolArguments(const QStringList &segments, const QString &output)
{
    QStringList arguments{"-v", "error", "-y"};
    QString filter;
    QString joined;
    for (int i = 0; i < segments.size(); ++i) {
        arguments << "-i" << segments[i];
        filter += QStringLiteral("[%1:v]scale=w='if(lt(iw,ih),480,-2)':h='if(lt(iw,ih),-2,480)',"
                                 "crop=480:480,setsar=1[v%1];")
                      .arg(i);
        joined += QStringLiteral("[v%1][%1:a]").arg(i);
    }
    filter += joined + QStringLiteral("concat=n=%1:v=1:a=1[v][a]").arg(segments.size());
    arguments << "-filter_complex" << filter << "-map"
              << "[v]"
              << "-map"
              << "[a]"
              << "-c:v"
              << "libx264"
              << "-preset"
              << "veryfast"
              << "-crf"
              << "23"
              << "-g"
              << "60"
              << "-c:a"
              << "aac"
              << "-b:a"
              << "64k"
              << "-movflags"
              << "+faststart" << output;
    return arguments;
}

void BM_MergeBesideTheTool(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        state.SkipWithError("ffmpeg is not installed (scripts/install-deps)");
        return;
    }
    QTemporaryDir dir;
    const QStringList segments = makeSegments(dir);
    if (segments.isEmpty()) {
        state.SkipWithError("could not make the segments");
        return;
    }
    const QString ours = dir.filePath(QStringLiteral("merged.mp4"));
    const QString theirs = dir.filePath(QStringLiteral("tool.mp4"));
    double mergeSeconds = 0;
    double toolSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QString error = VideoMerge::merge(segments, ours);
        const double merge = clock.nsecsElapsed() / 1e9;
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        clock.restart();
        if (!run(toolArguments(segments, theirs))) {
            state.SkipWithError("the ffmpeg tool failed");
            return;
        }
        toolSeconds += clock.nsecsElapsed() / 1e9;
        mergeSeconds += merge;
        state.SetIterationTime(merge);
        QFile::remove(ours);
        QFile::remove(theirs);
    }
    state.counters["tool_s"] = benchmark::Counter(toolSeconds, benchmark::Counter::kAvgIterations);
    state.counters["merge_s"] = benchmark::Counter(mergeSeconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = toolSeconds > 0 ? mergeSeconds / toolSeconds : 0;
}
BENCHMARK(BM_MergeBesideTheTool)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv);
}
