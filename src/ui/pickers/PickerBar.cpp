/*
 * Paints the bar above a picker and makes its buttons. The setters only store colours and width
 * and ask for a repaint; paintEvent then draws from what is stored.
 */
#include "ui/pickers/PickerBar.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"

#include <QPainter>

namespace kerav {

PickerBar::PickerBar(QWidget *parent) : QWidget(parent)
{}

void PickerBar::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void PickerBar::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

Button *PickerBar::addBarButton(const QString &title, int x)
{
    auto *button = new Button(Button::System, this);
    button->setGeometry(x, 0, 70, 44);
    button->setTitle(title);
    const QColor color = actionColor();
    button->setTitleColor(color);
    button->setTintColor(color);
    // A child made after its parent is on screen stays hidden until it is shown.
    button->show();
    return button;
}

QColor PickerBar::actionColor()
{
    return SkinManage::dayColorOr(QColor(0, 106, 230), QStringLiteral("Nav_Btn_Color"));
}

void PickerBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isValid())
        p.fillRect(rect(), m_background);
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so the rectangle shrinks by half the width to keep the
        // whole line inside: a width of 1 insets each side by 0.5.
        const double h = m_borderWidth / 2;
        p.drawRect(QRectF(rect()).adjusted(h, h, -h, -h));
    }
}

} // namespace kerav
