#pragma once

#include <QPixmap>
#include <QWidget>

namespace kerav {

// Shows a picture stretched to its frame (or fitted, filled or centred).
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

    // Resizes the view to the picture's size in points.
    void sizeToFit();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    ContentMode m_mode = ScaleToFill;
};

} // namespace kerav
