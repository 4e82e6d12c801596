#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

// A camera that takes one still picture at a time. The real one runs on
// QtMultimedia; tests install a factory that makes a file-backed stand-in.
class StillCamera : public QObject
{
    Q_OBJECT
public:
    // The picture, or a null picture and a readable reason.
    using Captured = std::function<void(const QImage &image, const QString &error)>;
    // A new camera, or nullptr when the machine has none.
    using Factory = std::function<std::unique_ptr<StillCamera>()>;

    explicit StillCamera(QObject *parent = nullptr) : QObject(parent) {}
    ~StillCamera() override = default;

    // Whether create() would give a camera.
    static bool isAvailable();
    // The machine's first camera (or what the installed factory makes);
    // nullptr when there is none.
    static std::unique_ptr<StillCamera> create();
    // Replaces how cameras are made; an empty factory restores the real one.
    static void setFactory(Factory factory);

    // Takes a picture and answers once, later, on the main thread.
    virtual void capture(Captured done) = 0;
    // A new view of what the camera sees, owned by parent; the camera runs
    // while the view lives.
    virtual QWidget *makePreview(QWidget *parent) = 0;

signals:
    // The camera stopped working (unplugged, refused, busy elsewhere).
    void failed(const QString &message);
};

} // namespace kerav
