#pragma once

#include "platform/camera/StillCamera.h"

#include <QCameraDevice>

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

namespace kerav {

// The machine's camera through QtMultimedia: the camera starts on the first
// capture and stays on while the object lives.
class QtStillCamera : public StillCamera
{
    Q_OBJECT
public:
    explicit QtStillCamera(const QCameraDevice &device, QObject *parent = nullptr);
    ~QtStillCamera() override;

    void capture(Captured done) override;
    // A video widget fed by the capture session; starts the camera.
    QWidget *makePreview(QWidget *parent) override;

private:
    void shoot();
    void finish(const QImage &image, const QString &error);

    std::unique_ptr<QMediaCaptureSession> m_session;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
    Captured m_done;
    int m_requestId = -1;
};

} // namespace kerav
