/*
 * Hands the media module's frames on as frameArrived() signals. create() gives out a source only
 * once it has both a media backend and a frame camera, which is why start(), stop() and
 * isRunning() use m_camera without a check.
 */
#include "platform/scan/CameraFrameSource.h"

#include "platform/media/MediaModule.h"

namespace kerav {

std::unique_ptr<CameraFrameSource> CameraFrameSource::create()
{
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CameraFrameSource> source(new CameraFrameSource);
    CameraFrameSource *self = source.get();
    source->m_camera.reset(
        media->createFrameCamera([self](const QImage &frame) { emit self->frameArrived(frame); }));
    if (!source->m_camera)
        return nullptr;
    return source;
}

// The camera stops as it goes and calls nothing on its way out.
CameraFrameSource::~CameraFrameSource() = default;

void CameraFrameSource::start()
{
    m_camera->start();
}

void CameraFrameSource::stop()
{
    m_camera->stop();
}

bool CameraFrameSource::isRunning() const
{
    return m_camera->isActive();
}

} // namespace kerav
