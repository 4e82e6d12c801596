#pragma once

#include "platform/ui/Button.h"

namespace kerav {

// A button that reports where a held finger is: down, leaving and coming
// back while held, and lifted inside or outside.
class HoldButton : public Button
{
    Q_OBJECT
public:
    explicit HoldButton(QWidget *parent = nullptr) : Button(Custom, parent) {}

signals:
    void touchDown();
    void touchUpInside();
    void touchUpOutside();
    void dragExit();
    void dragEnter();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_held = false;
    bool m_inside = false;
};

} // namespace kerav
