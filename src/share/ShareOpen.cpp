#include "share/ShareOpen.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/Routes.h"

namespace kerav::ShareOpen {

bool profile(ViewController *over, const QString &userId)
{
    NavigationController *navigation = over ? over->navigationController() : nullptr;
    if (!navigation)
        return false;
    ViewController *screen = Routes::userProfile(userId);
    if (!screen)
        return false;
    navigation->pushViewController(screen, true);
    return true;
}

} // namespace kerav::ShareOpen
