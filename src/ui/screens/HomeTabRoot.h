#pragma once

namespace kerav {

class TabBarController;

// The root screen of one of the home screen's tabs. The home screen tells it
// which home hosts it (to hide the tab bar before a push and show it again on
// return) and when its tab is switched to.
class HomeTabRoot
{
public:
    virtual ~HomeTabRoot() = default;

    virtual void setHomeViewController(TabBarController *home) = 0;
    // Called each time the user switches to this root's tab.
    virtual void tabDidShow() {}
};

} // namespace kerav
