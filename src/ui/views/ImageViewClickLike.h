#pragma once

namespace kerav {

class ImageView;

// The praise heart of an image view: the frames "like-1" to "like-20" played
// once, forwards when a praise is given and backwards when it is taken back.
class ImageViewClickLike
{
public:
    static constexpr int kFrameInterval = 50; // ms
    static constexpr int kFrameCount = 21;
    // How long the frames are kept after the last one is shown.
    static constexpr int kKeepFrames = 1000; // ms

    // Plays the frames on the view (restarting a run that is still going) and
    // leaves the last one, "like-20" (up) or "like-1", shown; the view takes
    // touches from then on.
    static void animationOfClickLikeWithUp(ImageView *view, bool up);
};

} // namespace kerav
