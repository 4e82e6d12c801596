#pragma once

#include "platform/ui/ImageView.h"

namespace kerav {

// A user's picture as the app shows it wherever its screen gives no other
// look: the picture filling a frame with rounded corners.
struct AvatarLook
{
    static constexpr double kCornerRadius = 5;

    static void apply(ImageView *view)
    {
        view->setContentMode(ImageView::ScaleAspectFill);
        view->setCornerRadius(kCornerRadius);
    }
};

} // namespace kerav
