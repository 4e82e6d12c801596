#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

// A camera that records video with sound into files, one recording at a
// time. The real one runs on QtMultimedia; tests install a factory that
// makes a file-backed stand-in.
class VideoCamera : public QObject
{
    Q_OBJECT
public:
    // The phone's numbering.
    enum Position { Back = 1, Front = 2 };
    enum Permission { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    enum TorchMode { TorchOff = 0, TorchOn = 1, TorchAuto = 2 };

    // A new camera, or nullptr when the machine has none.
    using Factory = std::function<std::unique_ptr<VideoCamera>()>;

    explicit VideoCamera(QObject *parent = nullptr) : QObject(parent) {}
    ~VideoCamera() override = default;

    // The machine's camera (or what the installed factory makes); nullptr
    // when there is none.
    static std::unique_ptr<VideoCamera> create();
    // Replaces how cameras are made; an empty factory restores the real one.
    static void setFactory(Factory factory);

    // What the user allowed. A desktop grants both to every program, so the
    // answer is "authorized" unless a test sets another.
    static Permission cameraPermission();
    static Permission microphonePermission();
    static void setPermissions(Permission camera, Permission microphone);

    // A new view of what the camera sees, filling it (cropped), owned by
    // parent.
    virtual QWidget *makePreview(QWidget *parent) = 0;
    // Starts recording into the file: recordingStarted() follows, then
    // recordingFinished() once stopRecording() is called or it fails.
    virtual void startRecording(const QString &path) = 0;
    virtual void stopRecording() = 0;
    // Stops the camera altogether (a recording ends first).
    virtual void stop() = 0;

    // Whether recordings have sound: false on a machine without a microphone.
    virtual bool recordsSound() const = 0;
    virtual Position position() const = 0;
    // Moves to the other camera; false when there is none.
    virtual bool switchPosition() = 0;
    virtual bool isTorchModeSupported(TorchMode mode) const = 0;
    virtual void setTorchMode(TorchMode mode) = 0;
    // Focuses and exposes at the point, given in the preview's fractions.
    virtual void focusAt(const QPointF &point) = 0;

signals:
    void recordingStarted();
    // `error` is empty when the file was written.
    void recordingFinished(const QString &path, const QString &error);
    // The camera stopped working (unplugged, busy elsewhere).
    void failed(const QString &message);
};

} // namespace kerav
