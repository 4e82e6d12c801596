#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The entry of the video frame module: the picture shown at `seconds` of
// `source`, upright and fitted into maxSize when it is valid; null when the
// source has no readable video.
#define KERAV_VIDEO_FRAME_AT "kerav_video_frame_at_v1"
using KeravVideoFrameAt = QImage(const QString &source, double seconds, const QSize &maxSize);
