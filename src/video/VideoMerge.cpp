/*
 * Hands merging and length reading to two functions looked up by name in a loadable module.
 * mergeAsync wraps merge in a worker task and brings progress and the answer back to the main
 * thread, where a weak pointer to the context decides whether the callbacks run.
 */
#include "video/VideoMerge.h"

#include "platform/Dispatch.h"
#include "platform/LoadableModule.h"
#include "video/VideoMergeEntry.h"

#include <QFile>
#include <QPointer>

namespace kerav {

namespace {

const QString kModule = QStringLiteral("kerav_videomerge");

} // namespace

QString VideoMerge::merge(const QStringList &segments, const QString &output, const Progress &progress)
{
    // The lookup runs on the first call and its answer is kept, a null included, so later calls do
    // not look again.
    static auto *const run = LoadableModule::function<KeravVideoMerge>(kModule, KERAV_VIDEO_MERGE);
    if (!run)
        return QStringLiteral("视频合成组件缺失");
    return run(segments, output, progress);
}

void VideoMerge::mergeAsync(const QStringList &segments, const QString &output, QObject *context,
                            Progress progress, Finished finished)
{
    QPointer<QObject> guard(context);
    // merge calls this on the worker; the context is tested inside the posted task because it may
    // die before that task runs.
    const auto onMain = [guard, progress](double done) {
        Dispatch::main(
            [guard, progress, done] {
                if (guard && progress)
                    progress(done);
            },
            guard);
    };
    Dispatch::global<QString>([segments, output, onMain] { return merge(segments, output, onMain); },
                              [guard, output, finished = std::move(finished)](QString error) {
                                  if (!guard) {
                                      // Nobody takes the file any more.
                                      QFile::remove(output);
                                      return;
                                  }
                                  if (finished)
                                      finished(error);
                              });
}

double VideoMerge::duration(const QString &source)
{
    static auto *const read = LoadableModule::function<KeravVideoDuration>(kModule, KERAV_VIDEO_DURATION);
    return read && !source.isEmpty() ? read(source) : -1;
}

} // namespace kerav
