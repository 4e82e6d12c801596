#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

namespace kerav {

// The eleven blurred copies of a profile cover that the collapsing header
// shows: level i has radius 3 x i, a white tint at alpha 0.2 and a
// saturation factor of 1.5. Pure pictures: safe on any thread.
class ProfileBlurLevels
{
public:
    static constexpr int kLevelCount = 11;

    static QHash<int, QImage> make(const QImage &original);
    static QImage blurred(const QImage &image, int radius, const QColor &tint, double saturation);
};

} // namespace kerav
