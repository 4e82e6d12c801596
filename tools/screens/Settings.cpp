// The settings family: the menu, about, account and password, privacy and
// push switches, shielded users and the skin choice, on an in-process
// sample server.
#include "ScreenCatalog.h"

#include "MenuSamples.h"
#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "settings/SettingsModule.h"
#include "settings/options/AboutViewController.h"
#include "settings/options/AccountViewController.h"
#include "settings/options/EditPasswordViewController.h"
#include "settings/options/PrivacySettingViewController.h"
#include "settings/options/PushSettingViewController.h"
#include "settings/options/SettingViewController.h"
#include "settings/options/SkinViewController.h"
#include "settings/options/UserShieldListViewController.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

// Registers eight settings screens, all built by this one template: inNavigation gets the screen's
// type and startMenuSamples as the set-up. Each instantiation is a plain function, so it can be
// handed to KERAV_SCREEN by name. Five screens are registered without a further step. The
// password, push and shield screens add one, which finds the screen again through topOf and does
// nothing if that gives null.
template <class Screen> ViewController *root()
{
    return inNavigation<Screen>(startMenuSamples);
}

} // namespace

KERAV_SCREEN("settings_menu", root<SettingViewController>);
KERAV_SCREEN("settings_about", root<AboutViewController>);
KERAV_SCREEN("settings_account", root<AccountViewController>);
KERAV_SCREEN("settings_password", root<EditPasswordViewController>, [](ViewController *r) {
    if (auto *screen = topOf<EditPasswordViewController>(r)) {
        // Both fields are looked up by object name and used at once, so these names must match the
        // ones the screen gives its line edits.
        screen->findChild<QLineEdit *>("txtCurrentPwd")->setText(QStringLiteral("123456"));
        screen->findChild<QLineEdit *>("txtNewPwd")->setText(QStringLiteral("abc"));
    }
});
KERAV_SCREEN("settings_privacy", root<PrivacySettingViewController>);
KERAV_SCREEN("settings_push", root<PushSettingViewController>, [](ViewController *r) {
    // The list counts as ready once it has an entry. The step doesn't check the outcome of the
    // wait, so it ends the same way with an empty list.
    if (auto *screen = topOf<PushSettingViewController>(r))
        waitFor([screen] { return !screen->aryData().isEmpty(); }, 3000);
});
KERAV_SCREEN("settings_shield", root<UserShieldListViewController>, [](ViewController *r) {
    if (auto *screen = topOf<UserShieldListViewController>(r))
        waitFor([screen] { return !screen->aryUser().isEmpty(); }, 3000);
});
KERAV_SCREEN("settings_skin", root<SkinViewController>);
