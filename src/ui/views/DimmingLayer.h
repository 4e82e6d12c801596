#pragma once

#include <QColor>
#include <QWidget>

namespace kerav {

// A layer over the whole of its parent that dims what lies under it, for an
// overlay drawn inside it (a recording tip, the prize disk). It follows its
// parent's size. Touches pass through unless it is made to hold them.
class DimmingLayer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDimAlpha = 110;

    explicit DimmingLayer(QWidget *parent, bool holdsTouches = false, int alpha = kDimAlpha);

    // Where a rectangle of that size stands in this layer when centred on
    // the window (the screen), whatever bars lie above the parent.
    QRect centredOnWindow(const QSize &size) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_dim;
};

} // namespace kerav
