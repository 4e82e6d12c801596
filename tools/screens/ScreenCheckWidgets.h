#pragma once

// What the screens' check asks of any widget it looks at.
#include <QGraphicsOpacityEffect>
#include <QString>
#include <QWidget>

namespace kerav::screens {

// The widget's class and object name, as a finding names it.
inline QString nameOf(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("kerav::"));
    if (!w->objectName().isEmpty())
        name += QLatin1Char('#') + w->objectName();
    return name;
}

inline bool shown(const QWidget *w)
{
    for (const QWidget *a = w; a; a = a->parentWidget()) {
        if (!a->isVisible())
            return false;
        if (auto *e = qobject_cast<QGraphicsOpacityEffect *>(a->graphicsEffect()))
            if (e->isEnabled() && e->opacity() < 0.05)
                return false;
    }
    return true;
}

} // namespace kerav::screens
