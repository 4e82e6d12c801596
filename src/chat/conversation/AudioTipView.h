#pragma once

#include <QWidget>

class QLabel;

namespace kerav {

class DimmingLayer;
class ImageView;

// The 150 x 150 tip in the middle of the screen while holding to talk: the
// signal level or the seconds left, the cancel warning, or "too short". It
// lies on a layer that dims its parent while it shows.
class AudioTipView : public QWidget
{
    Q_OBJECT
public:
    enum TipState : qint64 { KeepState = -1, TooShort = 1, Recording = 2, ReleaseToCancel = 3 };

    static constexpr int kTooShortMs = 800;
    static constexpr int kBoxAlpha = 255;

    explicit AudioTipView(const QRect &frame, QWidget *parent = nullptr);

    ImageView *imgViewState = nullptr;
    ImageView *imgViewSignal = nullptr;
    QLabel *lblNumber = nullptr;
    QLabel *lblTip = nullptr;
    qint64 m_nState = -1;

    // Shows the state (KeepState keeps the current one) for the value: the
    // level from 0 up to 1, or the seconds left from 1 on.
    void updateView(qint64 state, float value);
    static QString getSignalImage(float value);
    void hideView();

    // The name of the signal picture shown, for checks.
    QString signalImageName() const { return m_signalImage; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setTipColors(const QColor &text, const QColor &background);
    void setStateImage(const QString &name, const QRect &frame);

    DimmingLayer *m_layer = nullptr;
    QString m_signalImage;
    // Each showing counts up, so a pending self-hiding of "too short" knows
    // whether the tip was shown again since.
    quint64 m_shown = 0;
};

} // namespace kerav
