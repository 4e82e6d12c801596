#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace kerav {

class ViewController;

// What screens of several features share with the application object
// (app/AppDelegate): the first-start and home screens, the page on screen,
// the push payload held for the login, and two hooks the app and the
// features set for each other. Main thread.
namespace AppState {

enum PageName {
    PAGE_CHAT_LIST = 0,
    PAGE_CHAT_CONTENT = 1,
    PAGE_POPUP = 2,
    PAGE_TOP_RANKING = 3,
    PAGE_OTHER = 4
};

ViewController *firstStartViewController();
void setFirstStartViewController(ViewController *screen);
// Weak: the home screen belongs to its navigation container.
ViewController *homeViewController();
void setHomeViewController(ViewController *screen);

// Which page is on screen; a push to the chat list or conversation on
// screen refreshes it instead of raising an alert.
qint32 currentPageName();
void setCurrentPageName(qint32 page);

// The last push payload; empty when none is held.
QVariantMap pushPayload();
void setPushPayload(const QVariantMap &payload);

// Back to the first-start screen at logout: a login or registration
// container goes, and so does what lies above the first-start screen.
void returnToFirstStart();

// The home screen is there: the application object shows a push it held
// back while the app came to the foreground.
void homeScreenDidAppear();
void setHomeScreenHandler(std::function<void()> handler);

// Adds one unread chat message under a session key; the chat counts are a
// feature's own, which sets the counter at start-up.
void setUnseenChatCounter(std::function<void(const QString &key)> counter);
// False when no counter is set.
bool countUnseenChat(const QString &key);

// Back to the values of a fresh run (tests); the hooks stay, and screens are
// not touched.
void reset();

} // namespace AppState

} // namespace kerav
