#pragma once

#include "video/VideoCamera.h"

#include <memory>

class QAudioInput;
class QCamera;
class QMediaCaptureSession;
class QMediaRecorder;

namespace kerav {

// The machine's camera and microphone through QtMultimedia. The camera runs
// from the first preview until stop().
class QtVideoCamera : public VideoCamera
{
    Q_OBJECT
public:
    explicit QtVideoCamera(QObject *parent = nullptr);
    ~QtVideoCamera() override;

    // A view fed by the capture session, filling it; starts the camera.
    QWidget *makePreview(QWidget *parent) override;
    void startRecording(const QString &path) override;
    void stopRecording() override;
    void stop() override;
    Position position() const override { return m_position; }
    bool switchPosition() override;
    bool isTorchModeSupported(TorchMode mode) const override;
    void setTorchMode(TorchMode mode) override;
    void focusAt(const QPointF &point) override;

private:
    void useCamera(Position position);

    std::unique_ptr<QMediaCaptureSession> m_session;
    QCamera *m_camera = nullptr;
    QAudioInput *m_audio = nullptr;
    QMediaRecorder *m_recorder = nullptr;
    Position m_position = Back;
    QString m_path;
    QString m_error;
    bool m_started = false;
};

} // namespace kerav
