#pragma once

// The turn a video stream's pictures need, for the modules that read video
// with FFmpeg.
extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <cmath>

namespace kerav::ffmpeg {

// Clockwise degrees that make the stream's pictures upright: the quarter
// turn (0, 90, 180 or 270) nearest to its display matrix's rotation. A
// phone records in quarter turns; a picture turned by any other angle would
// no longer fill its frame.
inline int uprightRotation(const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(angle))
        return 0;
    const int degrees = int(std::lround(angle / 90.0)) * 90 % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace kerav::ffmpeg
