// QtMultimedia's side of the app's sounds, players, cameras and microphone,
// loaded on first use.
#include "platform/media/MediaBackend.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QAudioSource>
#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QHash>
#include <QImageCapture>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QPointer>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <memory>

namespace kerav {

namespace {

Q_LOGGING_CATEGORY(lcMedia, "kerav.media")

template <typename... Args, typename Call> void call(const Call &hook, Args &&...args)
{
    // Calling an empty std::function throws, so a hook that was not set is passed over. The
    // destructors below rely on this too: they empty their hooks first, and a late signal then
    // ends here.
    if (hook)
        hook(std::forward<Args>(args)...);
}

// Plays one source through QMediaPlayer and passes its signals on to the hooks. Video goes either
// to the frame hook or to a widget from makeVideoWidget: the player has one output, and the last
// one set takes the frames.
class Player : public QObject, public MediaBackend::Player
{
public:
    explicit Player(const Hooks &hooks) : m_hooks(hooks)
    {
        m_output.setVolume(1.0f);
        // QMediaPlayer is silent until it is given an audio output.
        m_player.setAudioOutput(&m_output);
        // Qt's enums go out as plain ints, here and in state(), so the values are those of
        // QMediaPlayer's own enums.
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) { call(m_hooks.stateChanged, int(state)); });
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) { call(m_hooks.statusChanged, int(status)); });
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &text) { call(m_hooks.failed, text); });
        if (m_hooks.frame) {
            // Frames are drawn by the app, fitted: no native video window.
            m_sink = std::make_unique<QVideoSink>();
            // The player does not own the sink; m_sink does, and the destructor has to detach it
            // before it goes.
            m_player.setVideoSink(m_sink.get());
            connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
                    [this](const QVideoFrame &frame) { call(m_hooks.frame, frame.toImage()); });
        }
    }

    ~Player() override
    {
        // Nothing reaches the app while the player goes.
        m_hooks = {};
        // Stopping changes the playback state, which would otherwise be reported from a player
        // half gone.
        disconnect(&m_player, nullptr, this, nullptr);
        if (m_sink)
            disconnect(m_sink.get(), nullptr, this, nullptr);
        m_player.stop();
        // m_sink is destroyed before m_player, as members go in reverse order, so the player must
        // let go of it here.
        m_player.setVideoSink(nullptr);
        m_player.setVideoOutput(nullptr);
    }

    void setSource(const QUrl &url) override { m_player.setSource(url); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    qint64 position() const override { return m_player.position(); }
    int state() const override { return m_player.playbackState(); }
    bool hasError() const override { return m_player.error() != QMediaPlayer::NoError; }

    // The widget belongs to parent, not to the player. It replaces the sink as the video output,
    // so the frame hook gets no more pictures after this.
    QWidget *makeVideoWidget(QWidget *parent) override
    {
        auto *view = new QVideoWidget(parent);
        m_player.setVideoOutput(view);
        return view;
    }

private:
    Hooks m_hooks;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    // Null unless a frame hook was given.
    std::unique_ptr<QVideoSink> m_sink;
};

// Takes still pictures: a session joins the camera to the capture. The constructor only wires them
// up; the camera runs once start() is called, and readyChanged tells when a picture can be taken.
class PhotoCamera : public QObject, public MediaBackend::PhotoCamera
{
public:
    PhotoCamera(const QCameraDevice &device, const Hooks &hooks) : m_hooks(hooks), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_capture);
        // The id is the one capture() returned, so the caller can match a picture, or a failure,
        // to its request.
        connect(&m_capture, &QImageCapture::imageCaptured, this,
                [this](int id, const QImage &image) { call(m_hooks.captured, id, image); });
        connect(&m_capture, &QImageCapture::errorOccurred, this,
                [this](int id, QImageCapture::Error, const QString &text) {
                    call(m_hooks.captureFailed, id, text);
                });
        connect(&m_capture, &QImageCapture::readyForCaptureChanged, this,
                [this](bool ready) { call(m_hooks.readyChanged, ready); });
        connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
            // A signal that carries NoError is no failure and is not passed on.
            if (error != QCamera::NoError)
                call(m_hooks.cameraFailed, text);
        });
    }

    ~PhotoCamera() override
    {
        // Emptied before anything is detached, since detaching can itself change the ready state.
        m_hooks = {};
        disconnect(&m_capture, nullptr, this, nullptr);
        disconnect(&m_camera, nullptr, this, nullptr);
        // The session refers to the camera and the capture: let them go first.
        m_session.setVideoOutput(nullptr);
        m_session.setImageCapture(nullptr);
        m_session.setCamera(nullptr);
    }

    bool isActive() const override { return m_camera.isActive(); }
    void start() override { m_camera.start(); }
    bool isReadyForCapture() const override { return m_capture.isReadyForCapture(); }
    int capture() override { return m_capture.capture(); }
    QString captureError() const override { return m_capture.errorString(); }

    QWidget *makePreview(QWidget *parent) override
    {
        auto *view = new QVideoWidget(parent);
        // Fills the whole widget and cuts off what hangs over: a 640x480 picture in a 480x480
        // widget loses 80 columns on each side.
        view->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        m_session.setVideoOutput(view);
        return view;
    }

private:
    Hooks m_hooks;
    // Declared before the camera and the capture, so it is destroyed after them; that is why the
    // destructor detaches both by hand.
    QMediaCaptureSession m_session;
    QCamera m_camera;
    QImageCapture m_capture;
};

// Feeds live camera frames to one callback as images. There is no preview widget: the session's
// only video output is the sink.
class FrameCamera : public QObject, public MediaBackend::FrameCamera
{
public:
    FrameCamera(const QCameraDevice &device, const std::function<void(const QImage &)> &frame)
        : m_frame(frame), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // The sink answers on the main thread's event loop.
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            // A frame can still arrive around a stop, and an empty one may mark the end of the
            // stream; neither reaches the callback.
            if (!m_camera.isActive() || !frame.isValid())
                return;
            const QImage image = frame.toImage();
            // The conversion gives a null image when it fails, so the callback gets only images
            // with content.
            if (!image.isNull())
                call(m_frame, image);
        });
    }

    ~FrameCamera() override
    {
        m_frame = {};
        // Comes before the stop below, so nothing the stopping camera sends is handled.
        disconnect(&m_sink, nullptr, this, nullptr);
        if (m_camera.isActive())
            m_camera.stop();
        m_session.setVideoSink(nullptr);
        m_session.setCamera(nullptr);
    }

    void start() override { m_camera.start(); }
    void stop() override
    {
        if (m_camera.isActive())
            m_camera.stop();
    }
    bool isActive() const override { return m_camera.isActive(); }

private:
    std::function<void(const QImage &)> m_frame;
    QMediaCaptureSession m_session;
    QCamera m_camera;
    QVideoSink m_sink;
};

// Finds the first camera facing the wanted side. With a single webcam that names no side, Back
// gives that webcam and Front a null device; with no camera at all both are null.
QCameraDevice deviceAt(int position)
{
    const QCameraDevice::Position wanted =
        position == MediaBackend::VideoRecorder::Front ? QCameraDevice::FrontFace : QCameraDevice::BackFace;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        if (device.position() == wanted)
            return device;
    // A desktop camera tells no side: it serves as the back one.
    return position == MediaBackend::VideoRecorder::Back ? QMediaDevices::defaultVideoInput()
                                                         : QCameraDevice();
}

// Records the camera, and the microphone if there is one, to a file. It is built without a camera:
// useCamera() brings one in and may swap it later, while the session, recorder and sink stay the
// same. Until then the camera calls do nothing or answer false.
class VideoRecorder : public QObject, public MediaBackend::VideoRecorder
{
public:
    explicit VideoRecorder(const Hooks &hooks) : m_hooks(hooks)
    {
        QMediaFormat format(QMediaFormat::QuickTime);
        format.setVideoCodec(QMediaFormat::VideoCodec::H264);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder.setMediaFormat(format);
        m_recorder.setQuality(QMediaRecorder::NormalQuality);
        m_session.setRecorder(&m_recorder);
        // Looked up once, here: with no microphone at this moment the recorder films without sound
        // for its whole life, and recordsSound() says so.
        if (!QMediaDevices::audioInputs().isEmpty()) {
            m_audio = std::make_unique<QAudioInput>();
            m_session.setAudioInput(m_audio.get());
        }
        connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this,
                [this](QMediaRecorder::RecorderState state) { call(m_hooks.stateChanged, int(state)); });
        connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
                [this](QMediaRecorder::Error, const QString &text) { call(m_hooks.recordingFailed, text); });
        // Connected now but idle: no frame arrives until sendFrames() makes the sink the session's
        // output.
        connect(&m_sink, &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { call(m_hooks.frame, frame.toImage()); });
    }

    ~VideoRecorder() override
    {
        m_hooks = {};
        // Detaching the recorder and camera below can raise their signals, so the connections go
        // first.
        disconnect(&m_recorder, nullptr, this, nullptr);
        disconnect(&m_sink, nullptr, this, nullptr);
        // The session refers to the camera, microphone and recorder.
        m_session.setVideoSink(nullptr);
        m_session.setRecorder(nullptr);
        m_session.setAudioInput(nullptr);
        m_session.setCamera(nullptr);
        if (m_camera)
            disconnect(m_camera.get(), nullptr, this, nullptr);
    }

    // Switches to the camera on the given side and keeps it running if the old one ran. When there
    // is none, the answer is false and the current camera stays in use.
    bool useCamera(int position) override
    {
        const QCameraDevice device = deviceAt(position);
        if (device.isNull())
            return false;
        // Read before the swap, as the new camera starts out inactive.
        const bool active = m_camera && m_camera->isActive();
        auto camera = std::make_unique<QCamera>(device);
        // The session moves to the new camera before the old one is let go, so it does not point
        // at a dying camera.
        m_session.setCamera(camera.get());
        if (m_camera) {
            disconnect(m_camera.get(), nullptr, this, nullptr);
            // Released first, as assigning to m_camera would delete the old camera at once.
            // Deleted later, it survives a switch made from within one of its own signals.
            m_camera.release()->deleteLater();
        }
        m_camera = std::move(camera);
        // The connection belongs to one camera object, so it is made anew at each switch.
        connect(m_camera.get(), &QCamera::errorOccurred, this,
                [this](QCamera::Error error, const QString &text) {
                    if (error != QCamera::NoError)
                        call(m_hooks.cameraFailed, text);
                });
        if (active)
            m_camera->start();
        return true;
    }

    // Asks whether the side could be used, not which camera is in use now.
    bool hasCamera(int position) const override { return !deviceAt(position).isNull(); }
    bool recordsSound() const override { return m_audio != nullptr; }
    void sendFrames() override { m_session.setVideoSink(&m_sink); }
    bool isCameraActive() const override { return m_camera && m_camera->isActive(); }
    void startCamera() override
    {
        if (m_camera)
            m_camera->start();
    }
    void stopCamera() override
    {
        if (m_camera)
            m_camera->stop();
    }
    int state() const override { return m_recorder.recorderState(); }
    // path is a plain local file path, not a URL. The output location has to be set before
    // recording starts.
    void record(const QString &path) override
    {
        m_recorder.setOutputLocation(QUrl::fromLocalFile(path));
        m_recorder.record();
    }
    // The recorder may still be finishing the file when this returns; stateChanged tells when it
    // has stopped.
    void stopRecording() override { m_recorder.stop(); }

    bool isTorchModeSupported(int mode) const override
    {
        return m_camera && m_camera->isTorchModeSupported(QCamera::TorchMode(mode));
    }
    void setTorchMode(int mode) override
    {
        if (m_camera)
            m_camera->setTorchMode(QCamera::TorchMode(mode));
    }
    void focusAt(const QPointF &point) override
    {
        if (!m_camera)
            return;
        if (m_camera->isFocusModeSupported(QCamera::FocusModeAutoNear))
            m_camera->setFocusMode(QCamera::FocusModeAuto);
        // The point is relative to the frame, from 0,0 at the top left to 1,1 at the bottom right.
        // A camera without custom focus points ignores the tap.
        if (m_camera->supportedFeatures() & QCamera::Feature::CustomFocusPoint)
            m_camera->setCustomFocusPoint(point);
        if (m_camera->isExposureModeSupported(QCamera::ExposureAuto))
            m_camera->setExposureMode(QCamera::ExposureAuto);
    }

private:
    Hooks m_hooks;
    QMediaCaptureSession m_session;
    QMediaRecorder m_recorder;
    QVideoSink m_sink;
    std::unique_ptr<QAudioInput> m_audio;
    // Null until useCamera() first succeeds, so each use tests it.
    std::unique_ptr<QCamera> m_camera;
};

// The default audio input through QAudioSource, in push mode.
class AudioInput : public MediaBackend::AudioInput
{
public:
    ~AudioInput() override { stop(); }

    Result start(std::function<void(const QByteArray &)> sink) override
    {
        // Starting again replaces the running input. It also means a failed start leaves nothing
        // running.
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return NoDevice;
        QAudioFormat format;
        // 8000 samples a second of 2 bytes on one channel make 16000 bytes a second, so 20 ms of
        // sound is 320 bytes.
        format.setSampleRate(8000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        // Nothing is resampled here, so a device that cannot give this very format is refused.
        if (!device.isFormatSupported(format))
            return FormatUnsupported;
        m_source = std::make_unique<QAudioSource>(device, format);
        // The source owns the device it returns, so m_device is only a QPointer and must not be
        // deleted.
        m_device = m_source->start();
        if (!m_device || m_source->error() != QAudio::NoError) {
            qCWarning(lcMedia) << "microphone did not start" << m_source->error();
            m_source.reset();
            return StartFailed;
        }
        // The device is also the context, so the connection ends with it. Each call passes on
        // whatever has gathered, so the pieces vary in length.
        QObject::connect(m_device, &QIODevice::readyRead, m_device, [device = m_device, sink] {
            if (device)
                sink(device->readAll());
        });
        return Started;
    }

    void stop() override
    {
        // Cut off before the source stops, so the sink gets no sound once a stop has begun.
        if (m_device)
            QObject::disconnect(m_device, nullptr, nullptr, nullptr);
        if (m_source)
            m_source->stop();
        m_source.reset();
        m_device.clear();
    }

private:
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_device;
};

class Backend : public MediaBackend
{
public:
    bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }

    // Keeps one effect for each URL, so a sound played again is not loaded again.
    void playSound(const QUrl &source) override
    {
        QPointer<QSoundEffect> &effect = m_effects[source];
        if (!effect) {
            // The application owns the effects, while this backend is a static that can outlive
            // it. The QPointer turns null when the application deletes them.
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(source);
        }
        effect->play();
    }

    MediaBackend::Player *createPlayer(const Player::Hooks &hooks) override
    {
        // Inside this class Player means MediaBackend::Player, hence the full name. The backend
        // keeps no pointer to what it creates: the caller owns it.
        return new kerav::Player(hooks);
    }

    MediaBackend::PhotoCamera *createPhotoCamera(const PhotoCamera::Hooks &hooks) override
    {
        // Without a camera the caller gets null and has to check for it.
        if (!hasCamera())
            return nullptr;
        return new kerav::PhotoCamera(QMediaDevices::defaultVideoInput(), hooks);
    }

    MediaBackend::FrameCamera *createFrameCamera(const std::function<void(const QImage &)> &frame) override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return nullptr;
        return new kerav::FrameCamera(device, frame);
    }

    MediaBackend::VideoRecorder *createVideoRecorder(const VideoRecorder::Hooks &hooks) override
    {
        if (!hasCamera())
            return nullptr;
        auto *recorder = new kerav::VideoRecorder(hooks);
        // Finds a camera even when none faces back, as deviceAt() falls back to the default one
        // for this side.
        recorder->useCamera(VideoRecorder::Back);
        return recorder;
    }

    // A missing microphone is not noticed here: start() answers NoDevice.
    MediaBackend::AudioInput *createAudioInput() override { return new kerav::AudioInput; }

private:
    QHash<QUrl, QPointer<QSoundEffect>> m_effects;
};

} // namespace

} // namespace kerav

extern "C" Q_DECL_EXPORT kerav::MediaBackend *kerav_media_backend_v2()
{
    // Built on the first call and shared by all later ones. It is a static, so callers must not
    // delete it.
    static kerav::Backend backend;
    return &backend;
}

static_assert(std::is_same_v<decltype(kerav_media_backend_v2), KeravMediaBackend>);
