// The message centre, discovery and personal menus, the notification list
// and the QR scanner's overlay, on an in-process sample server.
#include "ScreenCatalog.h"

#include "MenuSamples.h"
#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "notify/MessageViewController.h"
#include "notify/NotifyListCell.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyListViewController.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "platform/scan/FrameSource.h"
#include "platform/scan/StillFrameSource.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "settings/SettingsModule.h"
#include "settings/menu/DiscoveryViewController.h"
#include "settings/menu/PersonalViewController.h"
#include "settings/scan/BarCodeScanViewController.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLinearGradient>
#include <QPainter>

using namespace kerav;
using namespace kerav::screens;

namespace {

template <class Screen> ViewController *root()
{
    return inNavigation<Screen>(startMenuSamples);
}

ViewController *notifyList(qint64 type)
{
    startMenuSamples();
    auto *list = new NotifyListViewController;
    list->setNotifyMainType(type);
    return new CommonNavigationController(list);
}

void waitForRows(ViewController *root)
{
    if (auto *list = topOf<NotifyListViewController>(root))
        waitFor([list] { return !list->model()->list()->isEmpty(); }, 3000);
}

// A dim office scene standing in for the camera's picture.
QImage cameraPicture()
{
    QImage picture(640, 1136, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 640, 1136);
    gradient.setColorAt(0, QColor(92, 104, 118));
    gradient.setColorAt(1, QColor(38, 44, 52));
    painter.fillRect(picture.rect(), gradient);
    painter.setBrush(QColor(230, 230, 225));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(150, 300, 340, 420), 12, 12);
    return picture;
}

} // namespace

void kerav::screens::startMenuSamples()
{
    static bool started = false;
    if (!started) {
        started = true;
        useSampleServer();
        NotifyModule::registerScreens();
        SettingsModule::registerScreens();
    }
    // Samples drawn before this one may have signed in someone else.
    signInSampleUser();
    Common::setUserPwd(QStringLiteral("123456"));
}

KERAV_SCREEN("menus_message", root<MessageViewController>, [](ViewController *r) {
    if (auto *menu = topOf<MessageViewController>(r)) {
        menu->updateNoticeNum(false);
        waitFor([menu] { return menu->lastNoticeLoad().isValid(); }, 3000);
    }
});

KERAV_SCREEN("menus_discovery", root<DiscoveryViewController>);

KERAV_SCREEN("menus_personal", root<PersonalViewController>);

KERAV_SCREEN(
    "notify_list_comments", [] { return notifyList(12); }, waitForRows);

KERAV_SCREEN(
    "notify_list_notices", [] { return notifyList(11); }, waitForRows);

// A row swiped open with its delete and read buttons.
KERAV_SCREEN(
    "notify_list_swiped", [] { return notifyList(11); },
    [](ViewController *r) {
        waitForRows(r);
        if (auto *list = topOf<NotifyListViewController>(r))
            if (auto *cell = qobject_cast<NotifyListCell *>(list->tableView()->cellForRow({0, 1})))
                cell->setSwipeOpen(true);
    });

KERAV_SCREEN(
    "scan_overlay",
    [] {
        startMenuSamples();
        // No camera here: a still picture stands in for it.
        FrameSource::setFactory([] { return std::make_unique<StillFrameSource>(); });
        return new CommonNavigationController(new BarCodeScanViewController);
    },
    [](ViewController *r) {
        if (auto *scanner = topOf<BarCodeScanViewController>(r))
            if (auto *source = qobject_cast<StillFrameSource *>(scanner->frameSource()))
                source->feed(cameraPicture());
    });
