#pragma once

#include "platform/media/MediaBackend.h"
#include "platform/scan/FrameSource.h"

namespace kerav {

// The frames of the default camera through the media module.
class CameraFrameSource : public FrameSource
{
    Q_OBJECT
public:
    // nullptr when the machine has no camera.
    static std::unique_ptr<CameraFrameSource> create();
    ~CameraFrameSource() override;

    void start() override;
    void stop() override;
    bool isRunning() const override;

private:
    CameraFrameSource() = default;

    std::unique_ptr<MediaBackend::FrameCamera> m_camera;
};

} // namespace kerav
