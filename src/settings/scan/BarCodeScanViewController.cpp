/*
 * Reads QR codes from the camera, hands the first text found to the delegate and closes the page.
 * FrameSource delivers the frames; each is shown in the preview and decoded, and captureOutput
 * acts on the first usable result, with m_done keeping it to one. stopScanQRA runs on a found
 * code, on going back and on destruction, and does nothing once the source is gone. If there is no
 * camera or no source can be made, a message is shown and answering it closes the page.
 */
#include "settings/scan/BarCodeScanViewController.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/SystemSound.h"
#include "platform/scan/FrameSource.h"
#include "platform/scan/QrCodeReader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "settings/scan/BarCodeScanViewDelegate.h"
#include "settings/scan/QROverlayView.h"
#include "ui/alerts/CommonAlerts.h"

#include <QPointer>

namespace kerav {

const QString BarCodeScanViewController::kFoundSound = QStringLiteral(":/sounds/qrcode_found.wav");

namespace {
const QString kCameraTip = QStringLiteral("请在“系统设置-隐私-相机”选项中，允许青禾圈访问你的相机。");
}

const QString BarCodeScanViewController::kNoCameraText =
    QStringLiteral("这台电脑没有可用的摄像头，不能扫描二维码。");

BarCodeScanViewController::BarCodeScanViewController(QWidget *parent) : CommonViewController(parent)
{}

BarCodeScanViewController::~BarCodeScanViewController()
{
    stopScanQRA();
}

void BarCodeScanViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("二维码"));
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    initSystemQRCodeScan();
}

void BarCodeScanViewController::initSystemQRCodeScan()
{
    // Qt tells no refusal from a missing camera: without one the page says
    // so; a camera that will not open reads as refused.
    if (!FrameSource::hasCamera()) {
        cannotScan(kNoCameraText);
        return;
    }
    // Only the part before the first comma counts, so "iOS Simulator,x" matches as well.
    if (Common::getDevicePlatform().section(QLatin1Char(','), 0, 0) == QLatin1String("iOS Simulator")) {
        Common::tipAlert(Common::localStr(QStringLiteral("Common_Simulator_Tip"),
                                          QStringLiteral("iOS模拟器不能运行相机")));
        return;
    }
    m_source = FrameSource::create();
    if (!m_source) {
        cannotScan(Common::localStr(QStringLiteral("Common_Private_Camera"), kCameraTip));
        return;
    }
    preview = new ImageView(this);
    preview->setContentMode(ImageView::ScaleAspectFill);
    Views::setFrame(preview, QRectF(0, 0, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT));
    // Kept at the bottom, so that the overlay, made later, lies over the picture.
    preview->lower();
    preview->show();
    // Connected before start, so that no early frame is missed. The frame is shown before it is
    // decoded, since a found code ends the scan.
    connect(m_source.get(), &FrameSource::frameArrived, this, [this](const QImage &frame) {
        showFrame(frame);
        captureOutput(QrCodeReader::decode(frame));
    });
    m_source->start();
    overlay = new QROverlayView(QRectF(0, 0, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT), this);
    overlay->show();
}

void BarCodeScanViewController::cannotScan(const QString &message)
{
    // Nothing to scan with: the page closes once its message is read.
    auto *alert = new AlertView(QString(), message, nullptr, QStringLiteral("确定"));
    QPointer<BarCodeScanViewController> self(this);
    // Any button closes the page; the guard covers a page that is gone before the answer.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](int) {
        if (self)
            self->backButtonClicked(true);
    });
    alert->show();
}

void BarCodeScanViewController::showFrame(const QImage &frame)
{
    if (preview && !m_done)
        preview->setImage(QPixmap::fromImage(frame));
}

bool BarCodeScanViewController::isScanning() const
{
    return m_source && m_source->isRunning();
}

void BarCodeScanViewController::stopScanQRA()
{
    if (!m_source)
        return;
    // Cut off first, so that no frame reaches this page while the source is stopping.
    m_source->disconnect(this);
    m_source->stop();
    // A found code stops the scan from inside the source's own signal (and
    // the camera's sink's under it): the source goes once they return.
    m_source.release()->deleteLater();
}

void BarCodeScanViewController::captureOutput(const QStringList &codes)
{
    // A frame with no code, or with an empty first one, leaves the scan running. Of several codes
    // in a frame only the first counts.
    if (m_done || codes.isEmpty() || codes.first().isEmpty())
        return;
    // Set before the sound and the delegate call, so that a further frame cannot report a second
    // result.
    m_done = true;
    const QString text = codes.first();
    stopScanQRA();
    SystemSound::play(kFoundSound);
    if (BarCodeScanViewDelegate *d = delegate())
        d->completeBarCodeScanAction(text);
    backButtonClicked(true);
}

void BarCodeScanViewController::backButtonClicked(bool animated)
{
    stopScanQRA();
    // Pops only while this page is on top: if the delegate has pushed a screen of its own, that
    // one would be popped instead.
    if (NavigationController *navigation = navigationController())
        if (navigation->topViewController() == this)
            navigation->popViewController(animated);
}

} // namespace kerav
