#pragma once

#include <QString>

namespace kerav::test {

// Writes a short MPEG-4 video with FFmpeg's own encoder: `frames` frames of
// w x h, the left half red and the right half blue. rotation: the clockwise
// degrees a player turns the picture by (stored as the display matrix).
bool writeTestVideo(const QString &path, int w, int h, int rotation, int frames = 3);

} // namespace kerav::test
