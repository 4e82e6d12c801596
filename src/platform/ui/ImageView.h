#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace kerav {

// Shows a picture stretched to its frame (or fitted, filled or centred),
// optionally inside rounded corners and an outline. It paints itself: a style
// sheet would not reach the picture, so it takes none.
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

    // An outline along the (rounded) edge, over the picture; width 0 or an
    // invalid colour draws none.
    void setBorder(double width, const QColor &color);
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }

    // Corners, outline and ground are the view's own (above).
    void setStyleSheet(const QString &) = delete;

    // A picture lets clicks through to what lies beneath, its children's
    // too; one that acts on a tap, or holds a button, takes them.
    void setTakesClicks(bool takes) { setAttribute(Qt::WA_TransparentForMouseEvents, !takes); }

    // Resizes the view to the picture's size in points.
    void sizeToFit();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPicture(QPainter &p);

    QPixmap m_image;
    ContentMode m_mode = ScaleToFill;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor;
};

} // namespace kerav
