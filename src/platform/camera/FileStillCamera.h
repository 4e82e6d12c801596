#pragma once

#include "platform/camera/StillCamera.h"

#include <QString>

namespace kerav {

// A camera whose every picture is the one in a file; used where no real
// camera may be touched (tests, screenshots). An unreadable file answers an
// error as a broken camera would.
class FileStillCamera : public StillCamera
{
    Q_OBJECT
public:
    explicit FileStillCamera(const QString &path, QObject *parent = nullptr);

    void capture(Captured done) override;
    // The file's picture, filling the view as a camera's picture would.
    QWidget *makePreview(QWidget *parent) override;

    QString path() const { return m_path; }
    int captureCount() const { return m_count; }

private:
    QString m_path;
    int m_count = 0;
};

} // namespace kerav
