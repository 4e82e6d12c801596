/*
 * Paints an image view's picture clipped to rounded corners, then a thin border over it if a valid
 * border colour is set. With no radius or no picture, the base class does the painting and the
 * border still follows.
 */
#include "ui/views/RoundedImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace kerav {

void RoundedImageView::paintEvent(QPaintEvent *event)
{
    if (m_radius <= 0 || image().isNull()) {
        ImageView::paintEvent(event);
        paintBorder();
        return;
    }
    // Each step opens its own painter and closes it on return, as a widget takes one at a time;
    // the picture's clip therefore never trims the border.
    paintPicture();
    paintBorder();
}

void RoundedImageView::paintBorder()
{
    if (!m_border.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-point inset keeps the one-point line wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

void RoundedImageView::paintPicture()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);

    const QPixmap picture = image();
    const QSizeF source = picture.deviceIndependentSize();
    QRectF target(rect());
    if (contentMode() == ScaleAspectFill && !source.isEmpty()) {
        // A 200 x 100 picture in a 50 x 50 view becomes 100 x 50 at x = -25, its sides cut by the
        // clip; fitting gives 50 x 25 at y = 12.5. Other modes stretch to the view.
        const QSizeF filled = source.scaled(size(), Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
    } else if (contentMode() == ScaleAspectFit && !source.isEmpty()) {
        const QSizeF fitted = source.scaled(size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

} // namespace kerav
