#pragma once

#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QVariantMap>

namespace kerav {

// The application object's shared values: the window, the first-start and
// home screens, the start mode, the page on screen and the last push payload.
// One for the process, reached through getKeravAppDelegate(); main thread.
class AppDelegate
{
public:
    enum StartModal { START_NORMAL = 0, START_BY_PUSH = 1, START_RESUMED = 2, START_PUSH_HANDLED = 3 };
    enum PageName {
        PAGE_CHAT_LIST = 0,
        PAGE_CHAT_CONTENT = 1,
        PAGE_POPUP = 2,
        PAGE_TOP_RANKING = 3,
        PAGE_OTHER = 4
    };

    static AppDelegate *getKeravAppDelegate();

    QPointer<PhoneWindow> window;
    QPointer<ViewController> firstStartViewController;
    // Weak: the home screen belongs to its navigation container.
    QPointer<ViewController> homeViewController;
    qint32 nStartModal = START_NORMAL;
    // The last push payload; empty when none is held.
    QVariantMap dicJPushUserInfo;
    qint32 currentPageName = PAGE_OTHER;

    void setCurrentPageName(qint32 page) { currentPageName = page; }

    // Back to the values of a fresh run (tests); screens are not touched.
    static void reset();
};

} // namespace kerav
