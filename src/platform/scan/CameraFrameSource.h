#pragma once

#include "platform/scan/FrameSource.h"

#include <QCameraDevice>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace kerav {

// The frames of a camera through QtMultimedia.
class CameraFrameSource : public FrameSource
{
    Q_OBJECT
public:
    explicit CameraFrameSource(const QCameraDevice &device, QObject *parent = nullptr);
    ~CameraFrameSource() override;

    void start() override;
    void stop() override;
    bool isRunning() const override;

private:
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
};

} // namespace kerav
