#pragma once

#include "ui/screens/CommonViewController.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace kerav {

class BarCodeScanViewDelegate;
class FrameSource;
class ImageView;
class QROverlayView;

// Reads one QR code with the camera and hands its text to the delegate,
// then closes. Frames come from a FrameSource (the camera, or pictures fed
// by tests); without a camera the screen shows the camera alert and stays
// empty.
class BarCodeScanViewController : public CommonViewController
{
    Q_OBJECT
public:
    static const QString kFoundSound; // ":/sounds/qrcode_found.wav"
    // What the page says on a machine without a camera before it closes.
    static const QString kNoCameraText;

    explicit BarCodeScanViewController(QWidget *parent = nullptr);
    ~BarCodeScanViewController() override;

    // Not owned; a QObject delegate is dropped when it goes.
    template <class Delegate> void setDelegate(Delegate *d)
    {
        m_delegate = d;
        m_delegateObject = d;
    }
    BarCodeScanViewDelegate *delegate() const { return m_delegateObject ? m_delegate : nullptr; }

    // Checks the camera and starts the scan.
    void initSystemQRCodeScan();
    // Stops the capture and lets go of the camera.
    void stopScanQRA();
    void backButtonClicked(bool animated);
    // The codes of one frame: the first with text ends the scan.
    void captureOutput(const QStringList &codes);

    bool isScanning() const;
    FrameSource *frameSource() const { return m_source.get(); }

protected:
    void viewDidLoad() override;

private:
    QROverlayView *overlay = nullptr;
    ImageView *preview = nullptr;

    void cannotScan(const QString &message);
    void showFrame(const QImage &frame);

    BarCodeScanViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    std::unique_ptr<FrameSource> m_source;
    bool m_done = false;
};

} // namespace kerav
