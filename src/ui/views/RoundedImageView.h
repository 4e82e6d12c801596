#pragma once

#include "platform/ui/ImageView.h"

#include <QColor>

namespace kerav {

// An image view clipped to rounded corners (a circle at half its width).
class RoundedImageView : public ImageView
{
    Q_OBJECT
public:
    explicit RoundedImageView(QWidget *parent = nullptr) : ImageView(parent) {}

    void setCornerRadius(double radius)
    {
        m_radius = radius;
        update();
    }
    // A 1-point outline along the rounded edge; invalid (the default) for none.
    void setBorderColor(const QColor &color)
    {
        m_border = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPicture();
    void paintBorder();

    double m_radius = 0;
    QColor m_border;
};

} // namespace kerav
