#pragma once

#include "platform/scan/FrameSource.h"

namespace kerav {

// A frame source without a camera: it hands on the pictures it is fed while
// it runs. Tests and sample screens use it in place of the camera.
class StillFrameSource : public FrameSource
{
    Q_OBJECT
public:
    using FrameSource::FrameSource;

    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }

    // Delivered at once when running; dropped otherwise.
    void feed(const QImage &frame)
    {
        if (m_running)
            emit frameArrived(frame);
    }

private:
    bool m_running = false;
};

} // namespace kerav
