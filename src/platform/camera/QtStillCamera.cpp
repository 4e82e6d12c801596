/*
 * Runs one picture request at a time on the media backend's photo camera. capture() stores the
 * callback and starts the camera when needed; shoot() runs at once if the camera is ready,
 * otherwise from the readyChanged hook. Pictures and errors come back through the hooks to
 * finish(), which clears the request and posts the answer. A set m_done means a request is open,
 * and m_requestId stays -1 until its shot has been taken.
 */
#include "platform/camera/QtStillCamera.h"

#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/media/MediaModule.h"

namespace kerav {

std::unique_ptr<QtStillCamera> QtStillCamera::create()
{
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return nullptr;
    std::unique_ptr<QtStillCamera> camera(new QtStillCamera);
    QtStillCamera *self = camera.get();
    MediaBackend::PhotoCamera::Hooks hooks;
    hooks.captured = [self](int id, const QImage &image) {
        // A picture whose id is not the open request's is dropped.
        if (id == self->m_requestId)
            self->finish(image, image.isNull() ? QStringLiteral("拍照失败") : QString());
    };
    hooks.captureFailed = [self](int id, const QString &text) {
        // An error with id -1 ends the open request too, even one still waiting for the camera to
        // get ready.
        if (id == self->m_requestId || id == -1)
            self->finish({}, text.isEmpty() ? QStringLiteral("拍照失败") : text);
    };
    hooks.readyChanged = [self](bool ready) {
        // Readiness may be reported again during a shot; a request that already has an id, say 3,
        // must not shoot twice.
        if (ready && self->m_done && self->m_requestId < 0)
            self->shoot();
    };
    hooks.cameraFailed = [self](const QString &text) {
        const QString message = text.isEmpty() ? QStringLiteral("相机不可用") : text;
        if (self->m_done)
            self->finish({}, message);
        else
            emit self->failed(message);
    };
    camera->m_camera.reset(media->createPhotoCamera(hooks));
    if (!camera->m_camera)
        return nullptr;
    return camera;
}

// The camera goes first and calls nothing on its way out.
QtStillCamera::~QtStillCamera() = default;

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
    if (m_camera->isReadyForCapture())
        shoot();
}

QWidget *QtStillCamera::makePreview(QWidget *parent)
{
    QWidget *view = m_camera->makePreview(parent);
    if (!m_camera->isActive())
        m_camera->start();
    return view;
}

void QtStillCamera::shoot()
{
    m_requestId = m_camera->capture();
    if (m_requestId < 0)
        finish({},
               m_camera->captureError().isEmpty() ? QStringLiteral("拍照失败") : m_camera->captureError());
}

void QtStillCamera::finish(const QImage &image, const QString &error)
{
    if (!m_done)
        return;
    Captured done = std::move(m_done);
    // A moved-from std::function has no specified state, so it is emptied explicitly; capture()
    // would otherwise go on answering busy.
    m_done = {};
    m_requestId = -1;
    if (!error.isEmpty())
        qCWarning(lcPlatform) << "camera:" << error;
    // Answer from the event loop, never from inside a QtMultimedia signal.
    Dispatch::main([done, image, error] { done(image, error); }, this);
}

} // namespace kerav
