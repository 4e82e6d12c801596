#include "platform/scan/CameraFrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

namespace kerav {

CameraFrameSource::CameraFrameSource(const QCameraDevice &device, QObject *parent) : FrameSource(parent)
{
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    // The sink answers on the main thread's event loop.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!m_camera->isActive() || !frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (!image.isNull())
            emit frameArrived(image);
    });
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

void CameraFrameSource::start()
{
    m_camera->start();
}

void CameraFrameSource::stop()
{
    if (m_camera->isActive())
        m_camera->stop();
}

bool CameraFrameSource::isRunning() const
{
    return m_camera->isActive();
}

} // namespace kerav
