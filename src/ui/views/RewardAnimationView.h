#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QProgressBar;

namespace kerav {

class ImageView;

// The pop-up of points just earned: a dark box in the middle of the screen
// with the points gained, the level pictures with the progress between them,
// and the new total. It covers the screen, is transparent itself, and closes
// on a tap.
class RewardAnimationView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeOutMs = 300;

    RewardAnimationView(const QRectF &frame, double integral, double total, QWidget *parent = nullptr);

    // Fades out, then removes and deletes itself. Safe to call more than once.
    void closeRewardView();
    // 0 for transparent to 1 for opaque.
    void setAlpha(double alpha);
    double alpha() const;

    double fIntegral = 0;
    double fSumIntegral = 0;
    QWidget *viewContainer = nullptr;
    QLabel *lblAddIntegral = nullptr;
    ImageView *imgViewCurrLevel = nullptr;
    QProgressBar *progressView = nullptr;
    ImageView *imgViewNextLevel = nullptr;
    QLabel *lblSumIntegral = nullptr;

    // The progress towards the next level, 0 to 1.
    double progress() const { return m_progress; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QGraphicsOpacityEffect *m_opacity = nullptr;
    double m_progress = 0;
    bool m_closing = false;
};

} // namespace kerav
