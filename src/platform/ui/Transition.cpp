#include "platform/ui/Transition.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace kerav {

void Transition::run(const QList<Move> &moves, int durationMs, std::function<void()> done, QObject *context)
{
    if (durationMs <= 0) {
        for (const Move &m : moves)
            if (m.widget)
                m.widget->move(m.to);
        if (done)
            done();
        return;
    }
    auto *group = new QParallelAnimationGroup(context);
    for (const Move &m : moves) {
        if (!m.widget)
            continue;
        m.widget->move(m.from);
        auto *anim = new QPropertyAnimation(m.widget, "pos", group);
        anim->setStartValue(m.from);
        anim->setEndValue(m.to);
        anim->setDuration(durationMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(anim);
    }
    QObject::connect(group, &QAbstractAnimation::finished, context, [done = std::move(done)] {
        if (done)
            done();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kerav
