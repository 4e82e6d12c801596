/*
 * Paints a card from a stored fill, which is read from the skin once at construction, while the
 * border colour is looked up at each bordered paint.
 */
#include "ui/views/CardView.h"

#include "core/skin/SkinManage.h"

#include <QPainter>

namespace kerav {

CardView::CardView(QWidget *parent)
    : QWidget(parent), m_fill(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")))
{}

void CardView::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

void CardView::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void CardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_bordered) {
        painter.fillRect(rect(), m_fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")), 1));
    painter.setBrush(m_fill);
    // The half-pixel inset puts the 1-wide pen on whole pixels: on a 100-wide card the left line
    // covers 0 to 1 and the right one 99 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}

} // namespace kerav
