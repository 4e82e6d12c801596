#pragma once

#include <optional>

namespace kerav {

// The profile page's collapsing header as the table scrolls. y is the
// table's offset measured from under the 64-point top bar: -64 at rest,
// kSwitchOffset when the cover has shrunk to the bar's height.
class ProfileHeaderScroll
{
public:
    static constexpr double kHeaderHeight = 160;
    static constexpr double kMinCoverHeight = 64;
    static constexpr double kSubHeaderHeight = 136;
    static constexpr double kSwitchOffset = 32; // 160 - 64 - 20 - 44
    static constexpr double kRestOffset = -64;
    static constexpr double kAvatarSide = 60;
    static constexpr double kAvatarMinSide = 45;
    static constexpr double kAvatarMinTop = 131.5;
    // Height of the table header: the cover's part under the bar and the
    // sub-header.
    static constexpr double kTableHeaderHeight = kHeaderHeight - kMinCoverHeight + kSubHeaderHeight;

    enum class Switch { None, ToMinified, ToExpanded };

    // What one scroll step asks of the screen; unset parts stay as they are.
    struct Step
    {
        Switch change = Switch::None;
        // How far below its place the bar title sits.
        std::optional<double> titleOffset;
        std::optional<int> blurLevel;
    };

    bool barIsCollapsed() const { return m_barIsCollapsed; }
    bool barAnimationComplete() const { return m_barAnimationComplete; }

    Step scrolled(double y);
    // Both header looks start the title animation afresh.
    void headerSwitched() { m_barAnimationComplete = false; }

    // 1 for fractions up to 0.1, 2 up to 0.2, ... 10 up to 1.0; 0 above 1.
    static int blurLevelFor(double fraction);
    // The cover's height at offset y: stretched when pulled, never under 64.
    static double coverHeight(double y);
    // The avatar's side and top (page points) when the header's bottom is at
    // the given page position: it shrinks to keep its top at 131.5, down to
    // 45, then scrolls away.
    static double avatarSide(double avatarBottom);

private:
    bool m_barIsCollapsed = false;
    bool m_barAnimationComplete = false;
};

} // namespace kerav
