#include "platform/camera/FileStillCamera.h"

#include "platform/Dispatch.h"

#include <QImageReader>

namespace kerav {

FileStillCamera::FileStillCamera(const QString &path, QObject *parent) : StillCamera(parent), m_path(path)
{}

void FileStillCamera::capture(Captured done)
{
    ++m_count;
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    const QString error = image.isNull() ? QStringLiteral("拍照失败") : QString();
    Dispatch::main([done = std::move(done), image, error] { done(image, error); }, this);
}

} // namespace kerav
