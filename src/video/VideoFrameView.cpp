#include "video/VideoFrameView.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace kerav {

VideoFrameView::VideoFrameView(bool fill, QWidget *parent)
    : QWidget(parent), m_sink(new QVideoSink(this)), m_fill(fill)
{
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        m_frame = frame.toImage();
        update();
    });
}

VideoFrameView::~VideoFrameView()
{
    // The sink goes with the children, after this view: a late frame must
    // not reach it.
    disconnect(m_sink, nullptr, this, nullptr);
}

void VideoFrameView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    const QSize size =
        m_frame.size().scaled(this->size(), m_fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace kerav
