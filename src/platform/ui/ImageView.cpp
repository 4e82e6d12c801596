#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace kerav {

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ImageView::ImageView(const QPixmap &image, QWidget *parent) : ImageView(parent)
{
    setImage(image);
}

void ImageView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    // A ground of its own is painted inside the corners, not by Qt.
    setAttribute(Qt::WA_NoSystemBackground, radius > 0);
    update();
}

void ImageView::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void ImageView::sizeToFit()
{
    resize(sizeHint());
}

QSize ImageView::sizeHint() const
{
    if (m_image.isNull())
        return QSize(0, 0);
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintPicture(p);
    if (m_borderWidth <= 0 || !m_borderColor.isValid())
        return;
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_borderColor, m_borderWidth));
    p.setBrush(Qt::NoBrush);
    const double half = m_borderWidth / 2;
    const double radius = qMax(0.0, m_cornerRadius - half);
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

void ImageView::paintPicture(QPainter &p)
{
    if (m_image.isNull() && !(m_cornerRadius > 0 && autoFillBackground()))
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    if (m_cornerRadius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath corners;
        corners.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        p.setClipPath(corners);
        if (autoFillBackground())
            p.fillRect(r, palette().brush(backgroundRole()));
        if (m_image.isNull())
            return;
    }
    QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    QRectF target = r;
    switch (m_mode) {
    case ScaleToFill:
        break;
    case ScaleAspectFit:
    case ScaleAspectFill:
        size.scale(r.size(), m_mode == ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                        size.height());
        p.setClipRect(r, Qt::IntersectClip);
        break;
    case Center:
        target = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                        size.height());
        break;
    }
    p.drawPixmap(target, m_image, QRectF(QPointF(0, 0), QSizeF(m_image.size())));
}

} // namespace kerav
