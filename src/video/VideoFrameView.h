#pragma once

#include <QImage>
#include <QWidget>

class QVideoSink;

namespace kerav {

// Draws the frames a player or a camera sends to its sink: fitted whole or
// filling the view (cropped). A plain widget, so it draws where the other
// views draw, screenshots included.
class VideoFrameView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoFrameView(bool fill, QWidget *parent = nullptr);
    ~VideoFrameView() override;

    QVideoSink *videoSink() const { return m_sink; }
    QImage currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink *m_sink = nullptr;
    QImage m_frame;
    bool m_fill = false;
};

} // namespace kerav
