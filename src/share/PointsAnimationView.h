#pragma once

#include <QWidget>

namespace kerav {

// The pop-up after points were earned: the points gained and the new total
// over the whole view; it fades in and closes itself 2 s later.
class PointsAnimationView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeInMs = 200;
    static constexpr int kShownMs = 2000;

    // Shown only for a gain above 0; answers the pop-up or null.
    static PointsAnimationView *addAnimation(double points, double sum, QWidget *view);

    double points() const { return m_points; }
    double sum() const { return m_sum; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PointsAnimationView(double points, double sum, QWidget *view);

    double m_points;
    double m_sum;
};

} // namespace kerav
