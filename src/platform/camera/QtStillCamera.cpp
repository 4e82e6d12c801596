#include "platform/camera/QtStillCamera.h"

#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QVideoWidget>

namespace kerav {

QtStillCamera::QtStillCamera(const QCameraDevice &device, QObject *parent)
    : StillCamera(parent), m_session(std::make_unique<QMediaCaptureSession>())
{
    m_camera = new QCamera(device, this);
    m_capture = new QImageCapture(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);

    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int id, const QImage &image) {
        if (id == m_requestId)
            finish(image, image.isNull() ? QStringLiteral("拍照失败") : QString());
    });
    connect(m_capture, &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString &text) {
                if (id == m_requestId || id == -1)
                    finish({}, text.isEmpty() ? QStringLiteral("拍照失败") : text);
            });
    connect(m_capture, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
        if (ready && m_done && m_requestId < 0)
            shoot();
    });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error == QCamera::NoError)
            return;
        const QString message = text.isEmpty() ? QStringLiteral("相机不可用") : text;
        if (m_done)
            finish({}, message);
        else
            emit failed(message);
    });
}

QtStillCamera::~QtStillCamera()
{
    // The session refers to the camera and the capture: let it go first.
    m_session.reset();
}

void QtStillCamera::capture(Captured done)
{
    if (m_done) {
        // One picture at a time: a second request is refused, not queued.
        Dispatch::main([done] { done({}, QStringLiteral("相机正忙")); }, this);
        return;
    }
    m_done = std::move(done);
    m_requestId = -1;
    if (!m_camera->isActive())
        m_camera->start();
    if (m_capture->isReadyForCapture())
        shoot();
}

QWidget *QtStillCamera::makePreview(QWidget *parent)
{
    auto *view = new QVideoWidget(parent);
    view->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    m_session->setVideoOutput(view);
    if (!m_camera->isActive())
        m_camera->start();
    return view;
}

void QtStillCamera::shoot()
{
    m_requestId = m_capture->capture();
    if (m_requestId < 0)
        finish({},
               m_capture->errorString().isEmpty() ? QStringLiteral("拍照失败") : m_capture->errorString());
}

void QtStillCamera::finish(const QImage &image, const QString &error)
{
    if (!m_done)
        return;
    Captured done = std::move(m_done);
    m_done = {};
    m_requestId = -1;
    if (!error.isEmpty())
        qCWarning(lcPlatform) << "camera:" << error;
    // Answer from the event loop, never from inside a QtMultimedia signal.
    Dispatch::main([done, image, error] { done(image, error); }, this);
}

} // namespace kerav
