#pragma once

#include <QImage>
#include <QWidget>

namespace kerav {

// Draws the frames a player or a camera sends it: fitted whole or filling
// the view (cropped). A plain widget, so it draws where the other views
// draw, screenshots included.
class VideoFrameView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoFrameView(bool fill, QWidget *parent = nullptr);

    void setFrame(const QImage &frame);
    QImage currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_frame;
    bool m_fill = false;
};

} // namespace kerav
