/*
 * Stands in for a camera by decoding one image file, anew for each capture and once for each
 * preview, with the answers delivered through callbacks.
 */
#include "platform/camera/FileStillCamera.h"

#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageDecode.h"

#include <QPainter>
#include <QWidget>

namespace kerav {

namespace {

class FilePreview : public QWidget
{
public:
    explicit FilePreview(QWidget *parent) : QWidget(parent) {}

    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FixedColors::kMediaGround);
        // Until the picture is decoded, or when it cannot be, only the ground shows.
        if (m_image.isNull())
            return;
        // Scaled to cover the view and centred, with the overflow cut off: a 200 by 100 picture in
        // a 300 by 300 view becomes 600 by 300, drawn from x = -150.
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
    // Counted before decoding, so failed captures count too.
    ++m_count;
    ImageDecode::runOwnFile(this, m_path, {}, [done = std::move(done)](const QImage &image) {
        done(image, image.isNull() ? QStringLiteral("拍照失败") : QString());
    });
}

QWidget *FileStillCamera::makePreview(QWidget *parent)
{
    auto *preview = new FilePreview(parent);
    ImageDecode::runOwnFile(preview, m_path, {},
                            [preview](const QImage &image) { preview->setImage(image); });
    return preview;
}

} // namespace kerav
