#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace kerav {

// Joins recorded segments into one square MPEG-4 file (FFmpeg, in a module
// loaded on first use). Static members only.
class VideoMerge
{
public:
    VideoMerge() = delete;

    using Progress = std::function<void(double done)>;
    // An empty error means the file is there.
    using Finished = std::function<void(const QString &error)>;

    // Joins the segment files in order into `output`: upright, each scaled
    // so its shorter side is the render side and cropped about its centre,
    // the render side being the smaller of the largest width and the largest
    // height among the segments. Answers an empty text on success, else the
    // reason; a failed merge leaves no output. Any thread.
    static QString merge(const QStringList &segments, const QString &output, const Progress &progress = {});
    // The same on a worker; progress and the answer come on the main thread
    // while the context lives. Without the context the output is removed.
    static void mergeAsync(const QStringList &segments, const QString &output, QObject *context,
                           Progress progress, Finished finished);

    // The source's length in seconds, -1 when it cannot be read. Any thread.
    static double duration(const QString &source);
};

} // namespace kerav
