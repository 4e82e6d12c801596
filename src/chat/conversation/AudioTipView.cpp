/*
 * Shows the hold-to-talk tip and switches its pictures and texts by state. updateView is the way
 * in: it stores the state, sets up the child views for it and then shows the tip. Showing and
 * hiding pass through setVisible, which keeps the dimming layer in step.
 */
#include "chat/conversation/AudioTipView.h"

#include "core/skin/SkinManage.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "ui/views/DimmingLayer.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kerav {

AudioTipView::AudioTipView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    if (parent) {
        m_layer = new DimmingLayer(parent);
        m_layer->hide();
        // The tip becomes a child of the layer, not of the given parent, so it lies above the
        // dimming. Without a parent there is no layer.
        setParent(m_layer);
    }
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    imgViewState = new ImageView(this);
    imgViewSignal = new ImageView(this);
    imgViewSignal->setGeometry(91, 45, 18, 61);

    lblNumber = new QLabel(this);
    lblNumber->setTextFormat(Qt::PlainText);
    lblNumber->setGeometry(0, 30, 150, 76);
    QFont numberFont = font();
    numberFont.setBold(true);
    numberFont.setPixelSize(80);
    lblNumber->setFont(numberFont);
    lblNumber->setAlignment(Qt::AlignCenter);
    lblNumber->setStyleSheet(
        QStringLiteral("color: %1; background: %2;")
            .arg(FixedColors::css(FixedColors::kOnFill), FixedColors::css(FixedColors::kClear)));

    lblTip = new QLabel(this);
    lblTip->setTextFormat(Qt::PlainText);
    lblTip->setGeometry(8, 120, 135, 25);
    QFont tipFont = font();
    tipFont.setBold(true);
    tipFont.setPixelSize(12);
    lblTip->setFont(tipFont);
    lblTip->setAlignment(Qt::AlignCenter);
    hide();
}

void AudioTipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    // Opaque: the conversation's text must not run through the tip
    // (the layer under it dims the rest).
    painter.fillPath(path, FixedColors::shade(kBoxAlpha));
}

// HexArgb keeps the alpha, so a clear background stays clear; the plain colour name would drop it.
void AudioTipView::setTipColors(const QColor &text, const QColor &background)
{
    lblTip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px;")
                              .arg(text.name(QColor::HexArgb), background.name(QColor::HexArgb)));
}

void AudioTipView::setStateImage(const QString &name, const QRect &frame)
{
    imgViewState->setImage(SkinManage::imageNamed(name));
    imgViewState->setGeometry(frame);
    imgViewState->show();
}

// Maps a level from 0 to just under 1 to pictures 1 to 9: 0 gives 1, 0.5 gives floor(4.3) + 1 = 5,
// and 0.99 gives floor(8.22) + 1 = 9.
QString AudioTipView::getSignalImage(float value)
{
    return QStringLiteral("RecordingSignal00%1").arg(qint64(std::floor(value * 8 + 0.3)) + 1);
}

void AudioTipView::updateView(qint64 state, float value)
{
    if (state != KeepState)
        m_nState = state;
    ++m_shown;
    switch (m_nState) {
    case TooShort: {
        setStateImage(QStringLiteral("MessageTooShort"), QRect(0, 0, 150, 150));
        imgViewSignal->hide();
        lblNumber->hide();
        lblTip->setText(QStringLiteral("说话时间太短"));
        setTipColors(FixedColors::kOnFill, FixedColors::kClear);
        // The timer compares this count with the current one, so any updateView within the 800 ms
        // keeps the tip from being hidden by it.
        const quint64 shown = m_shown;
        RepeatingTimer::once(kTooShortMs, this, [this, shown] {
            if (m_shown == shown)
                hideView();
        });
        break;
    }
    case Recording:
        // Below 1 the value is a level; from 1 on it is seconds, rounded down, so 3.7 shows "3".
        if (value < 1) {
            setStateImage(QStringLiteral("RecordingBkg"), QRect(36, 18, 50, 99));
            m_signalImage = getSignalImage(value);
            imgViewSignal->setImage(SkinManage::imageNamed(m_signalImage));
            imgViewSignal->show();
            lblNumber->hide();
        } else {
            imgViewState->hide();
            imgViewSignal->hide();
            lblNumber->setText(QString::number(qint64(std::floor(value))));
            lblNumber->show();
        }
        lblTip->setText(QStringLiteral("手指上滑，取消发送"));
        setTipColors(skin("Audio_Tip_Text_Color"), FixedColors::kClear);
        break;
    case ReleaseToCancel:
        setStateImage(QStringLiteral("RecordCancel"), QRect(40, 40, 70, 70));
        imgViewSignal->hide();
        lblNumber->hide();
        lblTip->setText(QStringLiteral("松开手指，取消发送"));
        setTipColors(FixedColors::kOnFill, skin("Audio_Tip_Cancel_Color"));
        break;
    // KeepState before a first real state ends here too, and the tip is not shown.
    default:
        return;
    }
    show();
    raise();
}

// The tip is centred anew at each showing, so only the size of the constructor's frame matters
// when there is a layer. The layer has to be shown as well, because a child is not visible while
// its parent is hidden.
void AudioTipView::setVisible(bool visible)
{
    if (m_layer) {
        if (visible) {
            setGeometry(m_layer->centredOnWindow(size()));
            m_layer->raise();
        }
        m_layer->setVisible(visible);
    }
    QWidget::setVisible(visible);
}

void AudioTipView::hideView()
{
    hide();
}

} // namespace kerav
