#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/DragArbiter.h"

namespace kerav {

// A button that reports where a held finger is: down, leaving and coming
// back while held, and lifted inside or outside; a press taken over by
// something else (a menu it opened) is cancelled.
class HoldButton : public Button, public TakesDrags
{
    Q_OBJECT
public:
    explicit HoldButton(QWidget *parent = nullptr) : Button(Custom, parent) {}

    // Where the last press began, in the button's points.
    QPointF pressPoint() const { return m_pressPoint; }
    // Lets go of a held press without lifting: touchCancel, and the
    // release that may still come clicks nothing.
    void cancelPress();

signals:
    void touchDown();
    void touchUpInside();
    void touchUpOutside();
    void dragExit();
    void dragEnter();
    void touchCancel();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_held = false;
    bool m_inside = false;
    QPointF m_pressPoint;
};

} // namespace kerav
