#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kerav {

// What the app asks of QtMultimedia: sounds, players, cameras and the
// microphone. The media module implements it; the app reaches it through
// MediaModule::backend(). Every callback comes on the main thread and never
// after the object that calls it is deleted.
class MediaBackend
{
public:
    // One audio or video address.
    class Player
    {
    public:
        // The values of QMediaPlayer's PlaybackState and MediaStatus.
        enum State { Stopped, Playing, Paused };
        enum Status { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, InvalidMedia };

        struct Hooks
        {
            std::function<void(int state)> stateChanged;
            std::function<void(int status)> statusChanged;
            std::function<void(const QString &message)> failed;
            // The pictures, when set; otherwise none are made.
            std::function<void(const QImage &frame)> frame;
        };

        virtual ~Player() = default;
        virtual void setSource(const QUrl &url) = 0;
        virtual void play() = 0;
        virtual void pause() = 0;
        virtual void stop() = 0;
        virtual void setPosition(qint64 ms) = 0;
        virtual qint64 position() const = 0;
        virtual int state() const = 0;
        virtual bool hasError() const = 0;
        // A video widget showing the picture, owned by parent.
        virtual QWidget *makeVideoWidget(QWidget *parent) = 0;
    };

    // The default camera taking still pictures.
    class PhotoCamera
    {
    public:
        struct Hooks
        {
            std::function<void(int id, const QImage &image)> captured;
            // id -1: an error of no request in particular.
            std::function<void(int id, const QString &message)> captureFailed;
            std::function<void(bool ready)> readyChanged;
            std::function<void(const QString &message)> cameraFailed;
        };

        virtual ~PhotoCamera() = default;
        virtual bool isActive() const = 0;
        virtual void start() = 0;
        virtual bool isReadyForCapture() const = 0;
        // The request's id, or -1 with captureError().
        virtual int capture() = 0;
        virtual QString captureError() const = 0;
        // A video widget filled (cropped) with what the camera sees.
        virtual QWidget *makePreview(QWidget *parent) = 0;
    };

    // The default camera's frames as pictures, delivered while it runs.
    class FrameCamera
    {
    public:
        virtual ~FrameCamera() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    // A camera with the microphone recording QuickTime H.264/AAC files.
    class VideoRecorder
    {
    public:
        // The values of QMediaRecorder's RecorderState.
        enum State { Stopped, Recording, Paused };
        // Sides as the app numbers them.
        enum Position { Back = 1, Front = 2 };

        struct Hooks
        {
            std::function<void(int state)> stateChanged;
            std::function<void(const QString &message)> recordingFailed;
            std::function<void(const QString &message)> cameraFailed;
            // The preview's pictures once sendFrames() is called.
            std::function<void(const QImage &frame)> frame;
        };

        virtual ~VideoRecorder() = default;
        // Moves to the camera on that side; false when there is none.
        virtual bool useCamera(int position) = 0;
        virtual bool hasCamera(int position) const = 0;
        // Whether its recordings have sound: false when the machine had no
        // microphone as the recorder was made.
        virtual bool recordsSound() const = 0;
        virtual void sendFrames() = 0;
        virtual bool isCameraActive() const = 0;
        virtual void startCamera() = 0;
        virtual void stopCamera() = 0;
        virtual int state() const = 0;
        virtual void record(const QString &path) = 0;
        virtual void stopRecording() = 0;
        // Torch modes as QCamera numbers them.
        virtual bool isTorchModeSupported(int mode) const = 0;
        virtual void setTorchMode(int mode) = 0;
        virtual void focusAt(const QPointF &point) = 0;
    };

    // The default microphone at 8 kHz, mono, 16-bit.
    class AudioInput
    {
    public:
        enum Result { Started, NoDevice, FormatUnsupported, StartFailed };

        virtual ~AudioInput() = default;
        virtual Result start(std::function<void(const QByteArray &pcm)> sink) = 0;
        virtual void stop() = 0;
    };

    virtual ~MediaBackend() = default;

    virtual bool hasCamera() = 0;
    // Plays a short sound, kept for the run so a repeat starts at once.
    virtual void playSound(const QUrl &source) = 0;
    virtual Player *createPlayer(const Player::Hooks &hooks) = 0;
    // These answer null when the machine has no camera.
    virtual PhotoCamera *createPhotoCamera(const PhotoCamera::Hooks &hooks) = 0;
    virtual FrameCamera *createFrameCamera(const std::function<void(const QImage &frame)> &frame) = 0;
    virtual VideoRecorder *createVideoRecorder(const VideoRecorder::Hooks &hooks) = 0;
    virtual AudioInput *createAudioInput() = 0;
};

} // namespace kerav

// The module's one backend, made on first call and kept for the run.
#define KERAV_MEDIA_BACKEND "kerav_media_backend_v2"
using KeravMediaBackend = kerav::MediaBackend *();
