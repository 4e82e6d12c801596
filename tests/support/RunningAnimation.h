#pragma once

#include <QVariantAnimation>

namespace kerav::test {

// The one animation the owner itself runs now, or null when it runs none or
// several. A test moves it to the time it checks (setCurrentTime; its end
// finishes it at once) rather than waiting for the clock.
inline QVariantAnimation *runningAnimation(const QObject *owner)
{
    QVariantAnimation *found = nullptr;
    const auto animations = owner->findChildren<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    for (QVariantAnimation *animation : animations) {
        if (animation->state() != QAbstractAnimation::Running)
            continue;
        if (found)
            return nullptr;
        found = animation;
    }
    return found;
}

} // namespace kerav::test
