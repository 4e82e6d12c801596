#pragma once

#include <QPixmap>
#include <QWidget>

namespace kerav {

// Shows a picture stretched to its frame (or fitted, filled or centred),
// optionally inside rounded corners (style sheets do not reach the picture).
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QPixmap &image, QWidget *parent = nullptr);

    void setImage(const QPixmap &image);
    QPixmap image() const { return m_image; }

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }

    // The picture, and a ground the view fills, are clipped to the frame's
    // rounded corners; 0 keeps them square.
    void setCornerRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }

    // Resizes the view to the picture's size in points.
    void sizeToFit();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    ContentMode m_mode = ScaleToFill;
    double m_cornerRadius = 0;
};

} // namespace kerav
