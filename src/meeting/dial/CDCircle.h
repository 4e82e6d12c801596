#pragma once

#include "platform/ui/DragArbiter.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kerav {

class MeetingDialWheelModel;

// The rotary wheel as painted: a 320 x 320 ring of 24 half hours with its
// scale and the taken half hours, turned by one finger (the mouse). Its
// owner's model decides every step; the wheel only shows the turn, animated
// after a release and a snap. The mouse wheel turns it a half hour a notch.
class CDCircle : public QWidget, public TakesDrags
{
    Q_OBJECT
public:
    // The ring is `ringWidth` wide inside the widget's 320 x 320.
    CDCircle(MeetingDialWheelModel *model, double ringWidth, QWidget *parent = nullptr);

    // The release swing; tests switch it off to see the snap alone.
    void setInertia(bool on) { m_inertia = on; }
    // Shows the model's angle at once, ending any animation.
    void showModelAngle();
    // Turns to the model's angle in `ms` milliseconds.
    void animateToModel(int ms);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool insideHole(const QPointF &point) const;
    void setShown(double angle);

    QPointer<MeetingDialWheelModel> m_model;
    double m_ringWidth;
    bool m_inertia = true;
    double m_shown = 0;
    QVariantAnimation *m_animation = nullptr;
    // The touch: failed, moved how often, where last, and when.
    bool m_tracking = false;
    bool m_settling = false;
    int m_moves = 0;
    QPointF m_last;
    QElapsedTimer m_lastMove;
    double m_angleBeforeMove = 0;
    // Wheel turns short of a notch.
    int m_wheelRest = 0;
};

} // namespace kerav
