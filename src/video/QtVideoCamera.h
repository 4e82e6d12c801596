#pragma once

#include "platform/media/MediaBackend.h"
#include "video/VideoCamera.h"

#include <QPointer>

#include <memory>

namespace kerav {

class VideoFrameView;

// The machine's camera and microphone through the media module. The camera
// runs from the first preview until stop().
class QtVideoCamera : public VideoCamera
{
    Q_OBJECT
public:
    // The back (or only) camera; nullptr when the machine has none.
    static std::unique_ptr<QtVideoCamera> create();
    ~QtVideoCamera() override;

    // A view fed by the camera, filling it; starts the camera.
    QWidget *makePreview(QWidget *parent) override;
    void startRecording(const QString &path) override;
    void stopRecording() override;
    void stop() override;
    bool recordsSound() const override { return m_recorder->recordsSound(); }
    Position position() const override { return m_position; }
    bool switchPosition() override;
    bool isTorchModeSupported(TorchMode mode) const override;
    void setTorchMode(TorchMode mode) override;
    void focusAt(const QPointF &point) override;

private:
    QtVideoCamera() = default;
    void stateChanged(int state);
    void recordingFailed(const QString &text);

    std::unique_ptr<MediaBackend::VideoRecorder> m_recorder;
    QPointer<VideoFrameView> m_preview;
    Position m_position = Back;
    QString m_path;
    QString m_error;
    bool m_started = false;
};

} // namespace kerav
