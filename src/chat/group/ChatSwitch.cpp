/*
 * Paints a checkable button as a sliding switch. The checked state lives in QAbstractButton, which
 * toggles it on a click and repaints, so the painting only reads it.
 */
#include "chat/group/ChatSwitch.h"

#include "core/skin/SkinManage.h"

#include <QPainter>

namespace kerav {

ChatSwitch::ChatSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void ChatSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically at a fixed size: in a widget 41 high the track starts at y = 5.
    const QRectF track = QRectF(0, 0, 51, 31).translated(0, (height() - 31) / 2.0);
    painter.setPen(Qt::NoPen);
    // Off at night: the skin's frame colour and a dimmed knob, no pale slab.
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    const QColor off =
        night ? SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")) : QColor(200, 200, 200);
    painter.setBrush(isChecked() ? QColor(0xef, 0x6f, 0x58) : off);
    painter.drawRoundedRect(track, 15.5, 15.5);
    const double knob = 27;
    // The 27-point knob keeps 2 points from the track's edges: x is 51 - 27 - 2 = 22 when on and 2
    // when off.
    const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(night && !isChecked() ? SkinManage::colorNamed(QStringLiteral("Share_Content_Color"))
                                           : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace kerav
