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
#include "platform/scan/QrCodeReader.h"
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
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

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

// The camera's picture: a meeting room's sign on a dim office wall, its QR
// code (a real one) at an angle, a lamp's glare on its glossy print hiding
// one corner's mark, as a camera shows a code before it reads it: the
// scanner keeps scanning.
QImage cameraPicture()
{
    QImage picture(640, 1136, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient wall(0, 0, 0, 1136);
    wall.setColorAt(0, QColor(96, 100, 104));
    wall.setColorAt(0.7, QColor(70, 72, 76));
    wall.setColorAt(1, QColor(44, 42, 40));
    painter.fillRect(picture.rect(), wall);
    // A door frame at the left and the skirting at the foot.
    painter.fillRect(QRectF(0, 0, 70, 1136), QColor(58, 50, 44));
    painter.fillRect(QRectF(0, 1040, 640, 96), QColor(36, 34, 32));
    // The sign, tilted away, and its code.
    const QPolygonF sign{QPointF(150, 300), QPointF(505, 330), QPointF(490, 770), QPointF(160, 735)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawPolygon(sign.translated(10, 14));
    painter.setBrush(QColor(196, 198, 194));
    painter.drawPolygon(sign);
    const QImage code =
        QrCodeReader::encode(QStringLiteral("https://sample-server/kvr/meeting/room/301"), 240);
    if (!code.isNull()) {
        // Slightly soft, as a camera's picture is, with the glare over the
        // top left mark.
        QImage soft = code.scaled(120, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .scaled(240, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        QPainter glare(&soft);
        QRadialGradient light(QPointF(40, 40), 70);
        light.setColorAt(0, QColor(255, 255, 250));
        light.setColorAt(0.55, QColor(250, 250, 245, 235));
        light.setColorAt(1, QColor(250, 250, 245, 0));
        glare.fillRect(soft.rect(), light);
        glare.end();
        QTransform onSign;
        if (QTransform::squareToQuad(
                QPolygonF{QPointF(200, 360), QPointF(455, 382), QPointF(446, 640), QPointF(206, 618)},
                onSign)) {
            painter.save();
            painter.setTransform(QTransform::fromScale(1.0 / 240, 1.0 / 240) * onSign);
            painter.setOpacity(0.85);
            painter.drawImage(0, 0, soft);
            painter.restore();
        }
    }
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
            if (auto *source = qobject_cast<StillFrameSource *>(scanner->frameSource())) {
                source->feed(cameraPicture());
                if (!scanner->isScanning())
                    qWarning("scan_overlay: the scanner read the camera's picture and closed");
            }
    });
