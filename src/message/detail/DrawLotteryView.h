#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kerav {

// The prize disk shown while a draw is on its way: a still disk of six
// sectors and a pointer that turns 225 times in 100 seconds about its
// centre, whatever the draw brings. Both are drawn in the theme colour.
class DrawLotteryView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSpinMs = 100000;
    static constexpr double kTurn = 1413.7166748046875; // 450 pi

    explicit DrawLotteryView(const QRectF &frame, QWidget *parent = nullptr);

    void drawLotteryAction();
    // The pointer's angle in radians (0 at rest).
    double angle() const { return m_angle; }
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_angle = 0;
    QPointer<QVariantAnimation> m_spin;
};

} // namespace kerav
