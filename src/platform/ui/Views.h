#pragma once

#include <QColor>
#include <QWidget>

class QWheelEvent;

namespace kerav {

// Small helpers that give plain widgets the habits of phone views: tags,
// background colours and children that show up when added to a shown parent.
class Views
{
public:
    // Reparents child into parent and shows it (a child added to a parent that
    // is already visible stays hidden in Qt otherwise).
    static void addSubview(QWidget *parent, QWidget *child);

    static void setTag(QWidget *view, int tag);
    static int tag(const QWidget *view);
    // The view itself or the first descendant (depth first) with the tag.
    static QWidget *viewWithTag(QWidget *root, int tag);

    // An invalid or fully transparent colour leaves the view clear.
    static void setBackgroundColor(QWidget *view, const QColor &color);
    static QColor backgroundColor(const QWidget *view);

    // Frames are in points and may be fractional (a 0.5-point line); the
    // widget gets the rounded rectangle (at least one point high and wide when
    // the frame is not empty) and frame() answers the exact one.
    static void setFrame(QWidget *view, const QRectF &frame);
    static QRectF frame(const QWidget *view);

    // A plain view with a frame and a background colour.
    static QWidget *makeView(QWidget *parent, const QRectF &frame, const QColor &color = QColor());

    // Hands a wheel heard by from (at its position there) to to and, while
    // each leaves it, to its parents up to the window, as the window system
    // hands one on: a sent event climbs no further than its receiver. True
    // when one of them took it.
    static bool passWheel(QWidget *from, const QWheelEvent *wheel, QWidget *to);
};

} // namespace kerav
