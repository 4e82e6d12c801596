/*
 * Replaces the media backend with objects that touch no device: they record what the code under
 * test asks for and answer from public fields. A test sets the fields, calls install(), and
 * reaches the camera or recorder the code has created through photo and recorder. Nothing happens
 * by itself; the test calls the stored hooks and changes the states when an event is due.
 */
#pragma once

#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace kerav::test {

// A media module the test drives: it keeps the hooks it is given and
// answers what the test set. install() puts it in place of the real one.
class FakeMedia : public MediaBackend
{
public:
    class PhotoCamera : public MediaBackend::PhotoCamera
    {
    public:
        PhotoCamera(FakeMedia &media, const Hooks &hooks) : hooks(hooks), m_media(media)
        {
            m_media.photo = this;
        }
        // Writes to the FakeMedia, which must therefore outlive the cameras it made. The null
        // tells a test that the code has let go of its camera.
        ~PhotoCamera() override { m_media.photo = nullptr; }
        bool isActive() const override { return active; }
        void start() override { active = true; }
        bool isReadyForCapture() const override { return ready; }
        // Neither checks ready nor moves nextId on: two captures return the same id unless the
        // test changes it in between.
        int capture() override
        {
            ++captures;
            return nextId;
        }
        QString captureError() const override { return error; }
        QWidget *makePreview(QWidget *parent) override { return new QWidget(parent); }

        Hooks hooks;
        bool active = false;
        bool ready = true;
        int nextId = 1;
        int captures = 0;
        QString error;

    private:
        FakeMedia &m_media;
    };

    class VideoRecorder : public MediaBackend::VideoRecorder
    {
    public:
        VideoRecorder(FakeMedia &media, const Hooks &hooks) : hooks(hooks), m_media(media)
        {
            m_media.recorder = this;
        }
        ~VideoRecorder() override { m_media.recorder = nullptr; }
        // A refused position leaves camera as it was. With frontCamera false, asking for anything
        // but Back returns false and camera keeps its value.
        bool useCamera(int position) override
        {
            if (!hasCamera(position))
                return false;
            camera = position;
            return true;
        }
        bool hasCamera(int position) const override { return position == Back || m_media.frontCamera; }
        // Read from the FakeMedia at each call, so a change to microphone also reaches a recorder
        // that already exists.
        bool recordsSound() const override
        {
            return m_media.microphone != MediaBackend::AudioInput::NoDevice;
        }
        void sendFrames() override { framesSent = true; }
        bool isCameraActive() const override { return cameraActive; }
        void startCamera() override { cameraActive = true; }
        void stopCamera() override { cameraActive = false; }
        int state() const override { return recorderState; }
        // Only notes the path. recorderState stays as it is until the test sets it, and the same
        // goes for stopRecording().
        void record(const QString &path) override { recorded << path; }
        void stopRecording() override { ++stops; }
        bool isTorchModeSupported(int) const override { return false; }
        void setTorchMode(int) override {}
        void focusAt(const QPointF &) override {}

        Hooks hooks;
        int camera = Back;
        bool framesSent = false;
        bool cameraActive = false;
        int recorderState = Stopped;
        QStringList recorded;
        int stops = 0;

    private:
        FakeMedia &m_media;
    };

    class AudioInput : public MediaBackend::AudioInput
    {
    public:
        explicit AudioInput(Result result) : m_result(result) {}
        // The callback is dropped, so no sound data ever arrives, even when the result is Started.
        Result start(std::function<void(const QByteArray &)>) override { return m_result; }
        void stop() override {}

    private:
        Result m_result;
    };

    // Stands in for the module until the test's reset.
    void install()
    {
        // The loader holds a bare pointer to this object and returns the same one at each call, so
        // the object must live as long as the loader can be used.
        MediaModule::setLoader([this] { return this; });
    }
    // No module at all, as when it cannot load.
    static void installNone()
    {
        MediaModule::setLoader([] { return nullptr; });
    }

    bool hasCamera() override { return camera; }
    void playSound(const QUrl &source) override { sounds << source; }
    Player *createPlayer(const Player::Hooks &) override { return nullptr; }
    MediaBackend::PhotoCamera *createPhotoCamera(const PhotoCamera::Hooks &hooks) override
    {
        return camera ? new PhotoCamera(*this, hooks) : nullptr;
    }
    FrameCamera *createFrameCamera(const std::function<void(const QImage &)> &) override { return nullptr; }
    MediaBackend::VideoRecorder *createVideoRecorder(const VideoRecorder::Hooks &hooks) override
    {
        return camera ? new VideoRecorder(*this, hooks) : nullptr;
    }
    // The result is copied into the new input; a later change to microphone affects only inputs
    // created after it.
    MediaBackend::AudioInput *createAudioInput() override { return new AudioInput(microphone); }

    bool camera = true;
    bool frontCamera = false;
    AudioInput::Result microphone = AudioInput::Started;
    QList<QUrl> sounds;
    // Not owned here: the code that asked for the object deletes it. Null before creation and
    // after deletion, so check it before use.
    PhotoCamera *photo = nullptr;
    VideoRecorder *recorder = nullptr;
};

} // namespace kerav::test
