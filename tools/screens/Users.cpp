// Finding people: the receiver chooser (users with sections and chosen ones,
// then the groups collapsed and expanded), the user picker and the user
// list, on the contacts and users of the sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "people/GroupAndUserDao.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "people/chooser/ChooseUserViewController.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The sample server on a free port, the current user of its sample account
// and the contacts store filled from it, once for the run.
void ensureSampleContacts()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    screens::useSampleServer();
    screens::signInSampleUser(QStringLiteral("小禾"));
    auto pending = std::make_shared<int>(2);
    GroupAndUserDao dao;
    dao.updateUserTable([pending](bool) { --*pending; });
    dao.updateGroupTable([pending](bool) { --*pending; });
    waitFor([pending] { return *pending <= 0; }, 5000);
}

std::shared_ptr<UserVo> userWithID(const QString &id)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = id;
    return user;
}

ViewController *receiverChooser()
{
    ensureSampleContacts();
    auto *chooser = new ChooseUserAndGroupViewController;
    chooser->setAryOutUser({userWithID("1003"), userWithID("1007")});
    return new CommonNavigationController(chooser);
}

} // namespace

KERAV_SCREEN("users_receiver_chooser", receiverChooser);

// The group tab with the first group expanded and the others collapsed.
KERAV_SCREEN("users_receiver_chooser_groups", receiverChooser, [](ViewController *root) {
    auto *chooser = topOf<ChooseUserAndGroupViewController>(root);
    if (!chooser)
        return;
    if (!chooser->model()->aryGroupDBData.isEmpty()) {
        chooser->model()->aryGroupDBData.last()->bIsExpanded = true;
        chooser->model()->tapGroup(chooser->model()->aryGroupDBData.first());
    }
    chooser->switchTab();
});

KERAV_SCREEN("users_picker", [] {
    ensureSampleContacts();
    auto *picker = new ChooseUserViewController;
    picker->setChooseUserType(ChooseUserTypeMention);
    picker->setAryUserPreChoosed({userWithID("1002"), userWithID("1004")});
    return new CommonNavigationController(picker);
});

KERAV_SCREEN(
    "users_picker_new_chat",
    [] {
        ensureSampleContacts();
        auto *picker = new ChooseUserViewController;
        picker->setChooseUserType(ChooseUserTypeNewChat);
        return new CommonNavigationController(picker);
    },
    [](ViewController *root) {
        if (auto *picker = topOf<ChooseUserViewController>(root))
            picker->searchField()->setText(QStringLiteral("w"));
    });

KERAV_SCREEN("users_list_followers", [] {
    ensureSampleContacts();
    auto *list = new CommonUserListViewController;
    list->setUserListType(UserListTypeFollowers);
    list->setStrUserID(QStringLiteral("1001"));
    return new CommonNavigationController(list);
});
