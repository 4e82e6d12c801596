#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kerav {

// Slides widgets between positions, then runs done. With a zero duration
// everything happens at once, before the call returns.
class Transition
{
public:
    struct Move
    {
        QPointer<QWidget> widget;
        QPoint from;
        QPoint to;
    };

    static void run(const QList<Move> &moves, int durationMs, std::function<void()> done, QObject *context);
};

} // namespace kerav
