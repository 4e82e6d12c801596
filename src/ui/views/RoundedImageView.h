#pragma once

#include "platform/ui/ImageView.h"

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
    double cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius = 0;
};

} // namespace kerav
