#include "chat/group/ChatSwitch.h"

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
    const QRectF track = QRectF(0, 0, 51, 31).translated(0, (height() - 31) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(0xef, 0x6f, 0x58) : QColor(200, 200, 200));
    painter.drawRoundedRect(track, 15.5, 15.5);
    const double knob = 27;
    const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace kerav
