#include "platform/camera/FileStillCamera.h"

#include "platform/Dispatch.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageDecode.h"

#include <QPainter>
#include <QWidget>

namespace kerav {

namespace {

class FilePreview : public QWidget
{
public:
    FilePreview(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FixedColors::kMediaGround);
        if (m_image.isNull())
            return;
        const QSizeF size =
            QSizeF(m_image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

} // namespace

FileStillCamera::FileStillCamera(const QString &path, QObject *parent) : StillCamera(parent), m_path(path)
{}

void FileStillCamera::capture(Captured done)
{
    ++m_count;
    const QImage image =
        ImageDecode::decodeFile(m_path, {}, ImageDecode::kMaxPixels, ImageDecode::kOwnDecodeBytes);
    const QString error = image.isNull() ? QStringLiteral("拍照失败") : QString();
    Dispatch::main([done = std::move(done), image, error] { done(image, error); }, this);
}

QWidget *FileStillCamera::makePreview(QWidget *parent)
{
    return new FilePreview(
        ImageDecode::decodeFile(m_path, {}, ImageDecode::kMaxPixels, ImageDecode::kOwnDecodeBytes), parent);
}

} // namespace kerav
