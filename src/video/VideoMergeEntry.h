#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The entries of the video merge module.
//
// Merge: joins the segment files in order into one MPEG-4 file (H.264 and
// AAC, the index in front) whose picture is R x R, R being the smaller of
// the largest width and the largest height among the segments' video
// streams. Each segment is turned upright, scaled so its shorter side is R
// and cropped about its centre. `progress` (may be empty) hears the share
// done, 0 to 1. Answers an empty text on success, else the reason; a failed
// merge leaves no output file.
#define KERAV_VIDEO_MERGE "kerav_video_merge_v1"
using KeravVideoMerge = QString(const QStringList &segments, const QString &output,
                                const std::function<void(double)> &progress);

// Duration: the length of the source in seconds, or -1 when it cannot be
// read.
#define KERAV_VIDEO_DURATION "kerav_video_duration_v1"
using KeravVideoDuration = double(const QString &source);
