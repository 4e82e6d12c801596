#pragma once

#include <QList>
#include <QPoint>
#include <QTest>
#include <QWidget>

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

} // namespace kerav::test
