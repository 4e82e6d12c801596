/*
 * Draws a checkable button as a sliding switch, with the checked state of QAbstractButton as its
 * only state. A click flips that state and is passed on as valueChanged(), while setOn() changes
 * it silently; paintEvent() picks colours and knob position from it and from the current skin.
 */
#include "ui/views/SwitchControl.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"

#include <QPainter>
#include <QSignalBlocker>

namespace kerav {

SwitchControl::SwitchControl(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    // clicked() comes after the state has flipped and is not emitted by setChecked(), unlike
    // toggled().
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { emit valueChanged(on); });
}

void SwitchControl::setOn(bool on)
{
    // Holds back toggled() as well, so listeners to the base class hear nothing of a change from
    // code.
    const QSignalBlocker blocker(this);
    setChecked(on);
    update();
}

void SwitchControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline. At 51 x 31 the track is 49 x 29 and the knob 26, with
    // its left edge at 2.5 when off and 22.5 when on.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    // The accent colour, never the skin's theme colour (the page's own at night).
    // Off, the track is white by day and the skin's frame colour at night.
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    const QColor offTrack =
        night ? SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")) : QColor(Qt::white);
    painter.setPen(isOn() || night ? QPen(Qt::NoPen) : QPen(QColor(229, 229, 234), 1.5));
    painter.setBrush(isOn() ? QColor(0xef, 0x6f, 0x58) : offTrack);
    painter.drawRoundedRect(track, radius, radius);
    const double knob = track.height() - 3;
    const double x = isOn() ? track.right() - knob - 1.5 : track.left() + 1.5;
    painter.setPen(QPen(FixedColors::shade(40), 0.5));
    painter.setBrush(night && !isOn() ? SkinManage::colorNamed(QStringLiteral("Share_Content_Color"))
                                      : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
}

} // namespace kerav
