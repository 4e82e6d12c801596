/*
 * Drives the media module's video recorder and turns its callbacks into the camera's signals.
 * create() wires the hooks, makePreview() starts the camera and its frames, and the recording
 * calls are passed on to the recorder. m_path is held from startRecording() until the end is
 * reported, so it both blocks a second recording and ensures one finish report per recording. The
 * end may come as a stopped state or as an error, in either order.
 */
#include "video/QtVideoCamera.h"

#include "platform/media/MediaModule.h"
#include "video/Log.h"
#include "video/VideoFrameView.h"

namespace kerav {

std::unique_ptr<QtVideoCamera> QtVideoCamera::create()
{
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return nullptr;
    std::unique_ptr<QtVideoCamera> camera(new QtVideoCamera);
    // The hooks hold the plain pointer, which stays valid when ownership passes to the caller,
    // since the object itself does not move.
    QtVideoCamera *self = camera.get();
    MediaBackend::VideoRecorder::Hooks hooks;
    hooks.stateChanged = [self](int state) { self->stateChanged(state); };
    hooks.recordingFailed = [self](const QString &text) { self->recordingFailed(text); };
    hooks.cameraFailed = [self](const QString &text) {
        emit self->failed(text.isEmpty() ? QStringLiteral("相机不可用") : text);
    };
    hooks.frame = [self](const QImage &frame) {
        // The preview belongs to its parent and may be gone while the camera still runs. The
        // QPointer is then null and the frame is dropped.
        if (self->m_preview)
            self->m_preview->setFrame(frame);
    };
    camera->m_recorder.reset(media->createVideoRecorder(hooks));
    if (!camera->m_recorder)
        return nullptr;
    return camera;
}

// The recorder goes first and calls nothing on its way out.
QtVideoCamera::~QtVideoCamera() = default;

// m_started lets a repeated recording state report the start once. A stopped state with no path
// held belongs to no open recording and is ignored.
void QtVideoCamera::stateChanged(int state)
{
    if (state == MediaBackend::VideoRecorder::Recording && !m_started) {
        m_started = true;
        emit recordingStarted();
    } else if (state == MediaBackend::VideoRecorder::Stopped && !m_path.isEmpty()) {
        // Path and error are copied and cleared before the signal, so a listener may start the
        // next recording right away.
        const QString path = m_path;
        const QString error = m_error;
        m_path.clear();
        m_error.clear();
        m_started = false;
        emit recordingFinished(path, error);
    }
}

void QtVideoCamera::recordingFailed(const QString &text)
{
    m_error = text.isEmpty() ? QStringLiteral("录制失败") : text;
    qCWarning(lcVideo) << "recording failed:" << text;
    // If the recorder is still running, the text waits in m_error for stateChanged() to report it.
    // If it has already stopped and the path is still held, no further state change can be counted
    // on, so the end is reported here.
    if (m_recorder->state() == MediaBackend::VideoRecorder::Stopped && !m_path.isEmpty()) {
        const QString path = m_path;
        m_path.clear();
        m_started = false;
        emit recordingFinished(path, m_error);
        m_error.clear();
    }
}

QWidget *QtVideoCamera::makePreview(QWidget *parent)
{
    auto *view = new VideoFrameView(true, parent);
    m_preview = view;
    m_recorder->sendFrames();
    m_recorder->startCamera();
    return view;
}

void QtVideoCamera::startRecording(const QString &path)
{
    if (!m_path.isEmpty())
        return;
    // Set before record(), because the callbacks read these fields. Clearing the error drops one
    // that came after the previous recording was reported.
    m_path = path;
    m_error.clear();
    m_started = false;
    if (!m_recorder->isCameraActive())
        m_recorder->startCamera();
    m_recorder->record(path);
}

// The path stays held here. It is let go when the recorder reports that it stopped.
void QtVideoCamera::stopRecording()
{
    if (!m_path.isEmpty())
        m_recorder->stopRecording();
}

void QtVideoCamera::stop()
{
    stopRecording();
    m_recorder->stopCamera();
}

bool QtVideoCamera::switchPosition()
{
    const Position next = m_position == Back ? Front : Back;
    // The position changes after the recorder has accepted the other camera, so a failed switch
    // leaves it true to the camera in use.
    if (!m_recorder->useCamera(next))
        return false;
    m_position = next;
    return true;
}

bool QtVideoCamera::isTorchModeSupported(TorchMode mode) const
{
    return m_recorder->isTorchModeSupported(mode);
}

void QtVideoCamera::setTorchMode(TorchMode mode)
{
    if (isTorchModeSupported(mode))
        m_recorder->setTorchMode(mode);
}

void QtVideoCamera::focusAt(const QPointF &point)
{
    m_recorder->focusAt(point);
}

} // namespace kerav
