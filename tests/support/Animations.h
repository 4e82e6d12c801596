#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace kerav::test {

// The animations of the application's windows that end by themselves (a
// move, a fade, a table settling; a looping one, as a running title or a
// scan line, never does), each group once. The tests' wait for stillness
// and the screens' wait for an idle app count alike.
inline int runningAnimations()
{
    int running = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (const QAbstractAnimation *a : top->findChildren<QAbstractAnimation *>())
            if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0 && !a->group())
                ++running;
        // A field's clear button fades in and out by an animation of Qt's
        // own that no widget owns: half seen, it is still fading.
        for (const QWidget *icon : top->findChildren<QWidget *>())
            if (icon->inherits("QLineEditIconButton")) {
                const double opacity = icon->property("opacity").toDouble();
                if (opacity > 0 && opacity < 1)
                    ++running;
            }
    }
    return running;
}

} // namespace kerav::test
