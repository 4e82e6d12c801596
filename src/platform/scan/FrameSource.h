#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

namespace kerav {

// Pictures from a camera, one frame at a time, for code scanning. The real
// source is the default video input; tests and sample screens feed still
// pictures instead.
class FrameSource : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<FrameSource>()>;

    explicit FrameSource(QObject *parent = nullptr) : QObject(parent) {}
    ~FrameSource() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // A source of the default camera, or nullptr when the machine has none
    // (or what setFactory() installed answers instead).
    static std::unique_ptr<FrameSource> create();
    // Whether create() would answer a camera. Also stands for the camera
    // permission, which the platform grants whenever a camera exists.
    static bool hasCamera();
    // Replaces the camera for tests and sample screens; an empty factory
    // restores it. hasCamera() then answers whether the factory gives one.
    static void setFactory(Factory factory);

signals:
    // A frame, delivered on the main thread.
    void frameArrived(const QImage &frame);
};

} // namespace kerav
