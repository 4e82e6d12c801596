/*
 * Gives each orientation a bit of its own, so that a set of orientations is an OR of masks held in
 * one unsigned number.
 */
#pragma once

namespace kerav {

// Device orientations and the masks of the orientations a screen supports.
enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

// The enumerator's value is the shift: Portrait gives 2, LandscapeLeft gives 16. Bit 0 stays
// clear.
constexpr unsigned orientationMask(InterfaceOrientation o)
{
    return 1u << unsigned(o);
}

constexpr unsigned kOrientationMaskPortrait = orientationMask(InterfaceOrientation::Portrait);
// 2 | 16 | 8, which is 26.
constexpr unsigned kOrientationMaskAllButUpsideDown = orientationMask(InterfaceOrientation::Portrait) |
                                                      orientationMask(InterfaceOrientation::LandscapeLeft) |
                                                      orientationMask(InterfaceOrientation::LandscapeRight);
constexpr unsigned kOrientationMaskAll =
    kOrientationMaskAllButUpsideDown | orientationMask(InterfaceOrientation::PortraitUpsideDown);

} // namespace kerav
