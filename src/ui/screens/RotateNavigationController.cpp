/*
 * Answers with a fixed orientation mask, whatever screen the container currently shows.
 */
#include "ui/screens/RotateNavigationController.h"

#include "platform/ui/InterfaceOrientation.h"

namespace kerav {

unsigned RotateNavigationController::supportedInterfaceOrientations() const
{
    return kOrientationMaskAllButUpsideDown;
}

} // namespace kerav
