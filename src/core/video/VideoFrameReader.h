#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace kerav {

// Still pictures from video files (FFmpeg). Static members only; safe to
// call from any thread.
class VideoFrameReader
{
public:
    VideoFrameReader() = delete;

    // The first frame shown at or after `seconds` of the source (a file path
    // or a URL FFmpeg can open), turned upright by the stream's display
    // rotation and scaled down to fit maxSize when one is given (the aspect
    // kept). Null when the source has no readable video.
    static QImage frameAt(const QString &source, double seconds = 0, const QSize &maxSize = QSize());
};

} // namespace kerav
