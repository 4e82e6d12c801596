#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace kerav::test {

// Presses the widget at its centre, moves the finger by the steps (in the
// window's points) and lifts it, as the window system sends them: every
// event goes to the widget the press began on, wherever it has moved to.
inline void dragFinger(QWidget *target, const QList<QPoint> &steps)
{
    const QPoint start = target->mapToGlobal(target->rect().center());
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(start));
    QPoint at = start;
    for (const QPoint &step : steps) {
        at += step;
        QTest::mouseMove(target, target->mapFromGlobal(at));
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(at));
}

// Turns the wheel by notches (positive scrolls down) over a point of the
// widget, its middle by default, as the window system delivers it: a wheel
// the receiver leaves climbs to its parents.
inline void turnWheel(QWidget *under, int notches, QPointF at = QPointF(-1, -1))
{
    if (at == QPointF(-1, -1))
        at = QPointF(under->width() / 2.0, under->height() / 2.0);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(under, &wheel);
}

} // namespace kerav::test
