#include "platform/ui/ImageView.h"

#include <QEvent>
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
    if (radius > 0) {
        takeGround();
    } else if (m_ground.style() != Qt::NoBrush) {
        m_ground = QBrush();
        setAutoFillBackground(true);
    }
    update();
}

void ImageView::takeGround()
{
    // A view Qt fills itself counts as opaque, and nothing is then painted
    // under its corners: rounded, the view paints its ground inside them
    // and lets what lies under it show outside.
    if (m_cornerRadius <= 0 || !autoFillBackground())
        return;
    m_ground = palette().brush(backgroundRole());
    setAutoFillBackground(false);
}

bool ImageView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A ground set, or taken off, after the corners (Views::setBackgroundColor).
    if (event->type() == QEvent::DynamicPropertyChange && m_cornerRadius > 0 &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "kerav_bg" &&
        !property("kerav_bg").isValid())
        m_ground = QBrush();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::DynamicPropertyChange)
        takeGround();
    return handled;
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
    if (m_cornerRadius > 0 && autoFillBackground()) {
        // Filled square this time (a ground set without telling the view):
        // drawn again as its corners ask.
        takeGround();
        update();
    }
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
    const bool ground = m_cornerRadius > 0 && m_ground.style() != Qt::NoBrush;
    if (m_image.isNull() && !ground)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    if (m_cornerRadius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath corners;
        corners.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        p.setClipPath(corners);
        if (ground)
            p.fillRect(r, m_ground);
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
