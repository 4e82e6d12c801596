#pragma once

#include "platform/camera/StillCamera.h"
#include "platform/media/MediaBackend.h"

#include <memory>

namespace kerav {

// The machine's camera through the media module: the camera starts on the
// first capture and stays on while the object lives.
class QtStillCamera : public StillCamera
{
    Q_OBJECT
public:
    // The default camera; nullptr when there is none.
    static std::unique_ptr<QtStillCamera> create();
    ~QtStillCamera() override;

    void capture(Captured done) override;
    // A video widget fed by the camera; starts it.
    QWidget *makePreview(QWidget *parent) override;

private:
    QtStillCamera() = default;
    void shoot();
    void finish(const QImage &image, const QString &error);

    std::unique_ptr<MediaBackend::PhotoCamera> m_camera;
    Captured m_done;
    int m_requestId = -1;
};

} // namespace kerav
