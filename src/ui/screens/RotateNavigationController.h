#pragma once

#include "platform/ui/NavigationController.h"

namespace kerav {

// A container that may turn with the device (not upside down).
class RotateNavigationController : public NavigationController
{
    Q_OBJECT
public:
    using NavigationController::NavigationController;

    bool shouldAutorotate() const { return true; }
    unsigned supportedInterfaceOrientations() const;
};

} // namespace kerav
