#pragma once

#include "video/VideoCamera.h"

#include <QString>

namespace kerav {

// A camera whose every recording is a copy of one video file; used where no
// real camera may be touched (tests, screenshots). Its reports come later on
// the main thread, as a real camera's do.
class FileVideoCamera : public VideoCamera
{
    Q_OBJECT
public:
    explicit FileVideoCamera(const QString &source, QObject *parent = nullptr);

    QWidget *makePreview(QWidget *parent) override;
    void startRecording(const QString &path) override;
    void stopRecording() override;
    void stop() override;
    bool recordsSound() const override { return m_sound; }
    Position position() const override { return m_position; }
    bool switchPosition() override;
    bool isTorchModeSupported(TorchMode mode) const override;
    void setTorchMode(TorchMode mode) override { m_torch = mode; }
    void focusAt(const QPointF &point) override { m_focus = point; }

    // Stands for a machine with or without a microphone.
    void setRecordsSound(bool sound) { m_sound = sound; }
    // The next recording ends with this error (once).
    void failNextRecording(const QString &error) { m_nextError = error; }
    bool isRecording() const { return !m_path.isEmpty(); }
    TorchMode torchMode() const { return m_torch; }
    QPointF focusPoint() const { return m_focus; }
    int recordings() const { return m_recordings; }

private:
    QString m_source;
    QString m_path;
    QString m_nextError;
    Position m_position = Back;
    TorchMode m_torch = TorchOff;
    QPointF m_focus;
    int m_recordings = 0;
    bool m_sound = true;
};

} // namespace kerav
