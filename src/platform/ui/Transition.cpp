#include "platform/ui/Transition.h"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace kerav {

namespace {

// Covers the window and takes every click and wheel it is given; draws nothing.
class ClickShield : public QWidget
{
public:
    explicit ClickShield(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("transitionClickShield"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        show();
        raise();
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

void TransitionHold::begin(QWidget *window, QWidget *leaving)
{
    release();
    if (!window)
        return;
    m_leaving = leaving;
    if (leaving && leaving->isEnabled()) {
        leaving->setEnabled(false);
        m_switchedOff = true;
    }
    m_shield = new ClickShield(window->window());
}

TransitionHold::~TransitionHold()
{
    release();
}

void TransitionHold::release()
{
    delete m_shield.data();
    if (m_switchedOff && m_leaving)
        m_leaving->setEnabled(true);
    m_switchedOff = false;
    m_leaving = nullptr;
}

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
