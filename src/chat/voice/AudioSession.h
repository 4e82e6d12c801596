#pragma once

namespace kerav {

// The shared audio session's category: playback goes to the loudspeaker,
// play-and-record to the earpiece (and lets the microphone record). A desktop
// has one output, so the category is kept for the screens and not routed.
class AudioSession
{
public:
    enum Category { Playback, PlayAndRecord };

    static Category category();
    static void setCategory(Category category);
    static bool isActive();
    static void setActive(bool active);
};

} // namespace kerav
