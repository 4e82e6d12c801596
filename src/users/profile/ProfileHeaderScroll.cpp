/*
 * Turns scroll offsets into header changes: the switch of the bar, the title's slide, the blur
 * level and the sizes of cover and avatar. scrolled carries flags from call to call, so it needs
 * the offsets in the order they occur; the other methods depend on their argument alone.
 */
#include "users/profile/ProfileHeaderScroll.h"

#include <algorithm>

namespace kerav {

ProfileHeaderScroll::Step ProfileHeaderScroll::scrolled(double y)
{
    Step step;
    const double s = kSwitchOffset;
    // Both tests are strict, so resting exactly on s switches nothing.
    if (y > s && !m_barIsCollapsed) {
        step.change = Switch::ToMinified;
        m_barIsCollapsed = true;
        headerSwitched();
    } else if (y < s && m_barIsCollapsed) {
        step.change = Switch::ToExpanded;
        m_barIsCollapsed = false;
        headerSwitched();
    }
    if (y > s + 20 && y <= s + 60) {
        // At s + 30 the title is 30 from its place and the fraction 0.5 gives blur level 5.
        step.titleOffset = 60 - (y - s);
        step.blurLevel = blurLevelFor((y - s) / 60);
    }
    // A fast scroll can jump past the range above, so the end state is sent here, once while the
    // flag stays set.
    if (y > s + 60 && !m_barAnimationComplete) {
        step.titleOffset = 0;
        step.blurLevel = blurLevelFor(1.0);
        m_barAnimationComplete = true;
    }
    return step;
}

int ProfileHeaderScroll::blurLevelFor(double fraction)
{
    // Compared with the tenths themselves, so 0.3 is level 3 and not 4.
    for (int level = 1; level <= 10; ++level) {
        if (fraction <= level / 10.0)
            return level;
    }
    // Reached for fractions above 1, so callers cap theirs at 1.0.
    return 0;
}

double ProfileHeaderScroll::coverHeight(double y)
{
    // A pull makes y negative, which adds to the height point for point.
    return std::max(kMinCoverHeight, kHeaderHeight - kMinCoverHeight - y);
}

double ProfileHeaderScroll::avatarSide(double avatarBottom)
{
    return std::clamp(avatarBottom - kAvatarMinTop, kAvatarMinSide, kAvatarSide);
}

} // namespace kerav
