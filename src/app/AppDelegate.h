#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/PhoneWindow.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace kerav {

// The application object: it starts the app in a fixed order, keeps the
// window and the start mode, and turns each push into an unread count, a
// notification to the screen on show or an alert whose button opens the
// matching screen. What screens of several features share with it (the
// first-start and home screens, the page on screen, the push payload) is
// ui/AppState's. One for the process, reached through getKeravAppDelegate();
// main thread.
class AppDelegate : public AlertViewDelegate
{
public:
    enum StartModal { START_NORMAL = 0, START_BY_PUSH = 1, START_RESUMED = 2, START_PUSH_HANDLED = 3 };
    enum AlertTag {
        TAG_NOTIFY = 1001,
        TAG_CHAT = 1002,
        TAG_GROUP_CHAT = 1003,
        TAG_SHARE = 1004,
        TAG_PLAIN = 1005
    };

    static AppDelegate *getKeravAppDelegate();

    QPointer<PhoneWindow> window;
    qint32 nStartModal = START_NORMAL;
    QList<QPointer<AlertView>> aryAlertView;
    // What the launch did, in order ("app", "bases", "faces", "skin",
    // "analytics", "window", "push", "share", and "database" once the window
    // has painted).
    QStringList launchSteps;

    // Launch, the one list of start-up steps: what the process holds (see
    // initApp), the global values, the server bases, the face table, the
    // skin, usage analytics, the window with the first-start screen, the
    // push client and the sharing platforms; the other features' screens
    // and the database once the window has painted. The window is the
    // caller's to delete; it fills the option "startWindow" (a top-level
    // QWidget) when one is given, drawing over it in the same window, else
    // it is a window of its own.
    void didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});
    // The folders, the re-login hook, the pictures' network, the keyboard,
    // the teller of writes whose screen has gone and the login's screens.
    void initApp();
    // Every other feature's screens (and what each feature installs with
    // them): queued once the first screen is made, registered once the
    // window has painted or at the first question to the screens' table.
    void registerFeatures();
    // The local database, its template installed at the first start.
    void openDatabase();
    void initDefault();
    void initFaceData();
    void initJPushWithOptions(const QVariantMap &launchOptions);
    void registerSharePlatforms();

    // A push payload ("aps" with "alert", "type", and "uid", "team" or
    // "refId" by type) as it arrives.
    void networkDidReceiveMessage(const QVariantMap &userInfo);
    void tackleJPUSHMessage();
    void saveUnseeChatNum(const QVariantMap &userInfo);
    // At most one push alert is on screen.
    void clearOtherAlertView();
    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidReceiveMemoryWarning();
    // The home screen is there (AppState::homeScreenDidAppear): a push held
    // back while the app came to the foreground is shown now.
    void homeScreenDidAppear();

    // Back to the values of a fresh run, AppState's with them (tests);
    // screens are not touched.
    static void reset();

private:
    void showPushAlert(const QString &title, const QString &message, const QStringList &buttons, int tag);
    bool m_heldForHome = false;
};

} // namespace kerav
