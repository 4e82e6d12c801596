/*
 * Paints the latest frame handed to setFrame, centred on a solid ground, scaled either to fit
 * whole or to cover the view.
 */
#include "video/VideoFrameView.h"

#include "platform/ui/FixedColors.h"

#include <QPainter>

namespace kerav {

VideoFrameView::VideoFrameView(bool fill, QWidget *parent) : QWidget(parent), m_fill(fill)
{}

void VideoFrameView::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void VideoFrameView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FixedColors::kMediaGround);
    if (m_frame.isNull())
        return;
    // A 400x200 frame in a 100x100 view becomes 100x50 when fitted; filling makes it 200x100, so
    // the target starts at x -50.
    const QSize size =
        m_frame.size().scaled(this->size(), m_fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace kerav
