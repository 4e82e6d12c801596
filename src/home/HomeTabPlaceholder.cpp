#include "home/HomeTabPlaceholder.h"

namespace kerav {

HomeTabPlaceholder::HomeTabPlaceholder(const QString &title, QWidget *parent)
    : PlaceholderViewController(title, parent)
{
    setIsNeedBackItem(false);
}

void HomeTabPlaceholder::viewWillAppear(bool animated)
{
    PlaceholderViewController::viewWillAppear(animated);
    if (homeViewController)
        homeViewController->setTabBarHidden(false);
}

void HomeTabPlaceholder::viewDidAppear(bool animated)
{
    PlaceholderViewController::viewDidAppear(animated);
    if (homeViewController)
        homeViewController->setTabBarHidden(false);
}

} // namespace kerav
