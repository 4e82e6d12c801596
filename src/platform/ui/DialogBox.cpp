/*
 * Paints a dialog's rounded card and keeps a row of equally wide buttons along its foot.
 * addButton() styles each button and appends it to m_buttons, whose order is the order from left
 * to right; layoutButtons() then places the whole row again, as it does on each resize. The button
 * style and the ground colour are static, so they can be had without a box.
 */
#include "platform/ui/DialogBox.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/FixedColors.h"

#include <QPainter>
#include <QPushButton>

namespace kerav {

DialogBox::DialogBox(QWidget *parent) : QWidget(parent)
{
    QPalette pal = palette();
    // Child widgets inherit the palette, so text they draw in WindowText takes this colour unless
    // they set their own.
    pal.setColor(QPalette::WindowText,
                 AlertView::skinColor(QStringLiteral("Menu_Title_Color"), QColor(Qt::black)));
    setPalette(pal);
}

QColor DialogBox::groundColor()
{
    return AlertView::skinColor(QStringLiteral("Function_BK_Color"), QColor(248, 248, 248));
}

QPushButton *DialogBox::addButton(const QString &title, bool cancels)
{
    // The box is the button's parent and deletes it; m_buttons only refers to it.
    auto *button = new QPushButton(title, this);
    styleButton(button, cancels);
    m_buttons.append(button);
    layoutButtons();
    // A child added to a box already on screen stays hidden until it is shown.
    button->show();
    return button;
}

// In the style sheet %1 is the hairline, %2 the title, %3 the pressed ground and %4 the resting
// ground; the arguments must keep that order.
void DialogBox::styleButton(QPushButton *button, bool cancels)
{
    button->setFlat(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setBold(cancels);
    button->setFont(font);
    // "Alert_Button_Color": the buttons' blue, lighter at night.
    button->setStyleSheet(
        QStringLiteral("QPushButton{color:%2;border:none;"
                       "border-top:1px solid %1;background:%4;}"
                       "QPushButton:pressed{background:%3;}")
            .arg(AlertView::skinColor(QStringLiteral("Wire_Frame_Color"), QColor(219, 219, 223)).name(),
                 AlertView::skinColor(QStringLiteral("Alert_Button_Color"), QColor(0, 106, 230)).name(),
                 FixedColors::css(FixedColors::shade(40)), FixedColors::css(FixedColors::kClear)));
}

void DialogBox::layoutButtons()
{
    const int count = int(m_buttons.size());
    for (int i = 0; i < count; ++i) {
        // Computing both edges from the full width spreads the rounding and leaves no gap: 320
        // across three buttons gives edges 0, 106, 213 and 320. With no buttons the loop never
        // runs, so nothing is divided by zero.
        const int left = i * width() / count;
        const int right = (i + 1) * width() / count;
        m_buttons.at(i)->setGeometry(left, height() - kButtonHeight, right - left, kButtonHeight);
    }
}

void DialogBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void DialogBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(groundColor());
    p.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

} // namespace kerav
