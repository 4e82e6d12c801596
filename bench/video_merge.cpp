// Merging 16 s of recorded segments (four of 4 s, 640 x 480 with sound)
// into one square MP4 (BM_Merge), beside its floor, Debian's ffmpeg tool
// doing the same scale, centre crop, join and H.264/AAC encode
// (BM_MergeTool). The segments are made once for both.
#include "Run.h"
#include "video/VideoMerge.h"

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
    if (!dir.isValid())
        return {};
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

// The segments, made once; none when the tool is missing or failed.
const QStringList &segments()
{
    static const QTemporaryDir dir;
    static const QStringList made = QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
                                        ? QStringList()
                                        : makeSegments(dir);
    return made;
}

// Why a merge cannot be timed here, or nothing.
const char *cannotMerge()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return "ffmpeg is not installed (scripts/install-deps)";
    return segments().isEmpty() ? "could not make the segments" : nullptr;
}

void BM_Merge(benchmark::State &state)
{
    if (const char *why = cannotMerge()) {
        state.SkipWithError(why);
        return;
    }
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("merged.mp4"));
    for (auto _ : state) {
        const QString error = VideoMerge::merge(segments(), output);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        state.PauseTiming();
        QFile::remove(output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Merge)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MergeTool(benchmark::State &state)
{
    if (const char *why = cannotMerge()) {
        state.SkipWithError(why);
        return;
    }
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("tool.mp4"));
    for (auto _ : state) {
        if (!run(toolArguments(segments(), output))) {
            state.SkipWithError("the ffmpeg tool failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeTool)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::run(argc, argv);
}
