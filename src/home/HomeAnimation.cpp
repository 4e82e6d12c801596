#include "home/HomeAnimation.h"

#include "platform/RepeatingTimer.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QVariantAnimation>

namespace kerav {

namespace {
bool instant()
{
    return ViewController::transitionDurationMs() == 0;
}
} // namespace

void HomeAnimation::run(QObject *context, int ms, QEasingCurve::Type easing, std::function<void(double)> step,
                        std::function<void()> done)
{
    if (instant() || ms <= 0) {
        step(1.0);
        if (done)
            done();
        return;
    }
    auto *animation = new QVariantAnimation(context);
    animation->setDuration(ms);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(easing);
    QObject::connect(animation, &QVariantAnimation::valueChanged, context,
                     [step](const QVariant &value) { step(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, context, [step, done] {
        step(1.0);
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeAnimation::after(QObject *context, int ms, std::function<void()> done)
{
    if (instant() || ms <= 0) {
        done();
        return;
    }
    RepeatingTimer::once(ms, context, std::move(done));
}

} // namespace kerav
