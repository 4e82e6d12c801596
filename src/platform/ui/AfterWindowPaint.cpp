#include "platform/ui/AfterWindowPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace kerav {

namespace {
// Waits, as a child of its owner, for a paint of any widget in the view's
// window (in any window without a view); the work then goes behind the
// events that paint set going.
class WindowPaintWatch : public QObject
{
public:
    WindowPaintWatch(QObject *owner, QWidget *view, std::function<void()> work, PaintWait wait,
                     bool exposedFirst = false)
        : QObject(owner), m_view(view), m_work(std::move(work))
    {
        // A window already on the screen again needs only its paint.
        if (exposedFirst && view) {
            const QWindow *window = view->window()->windowHandle();
            m_awaitingExpose = !window || !window->isExposed();
        }
        QCoreApplication::instance()->installEventFilter(this);
        // A child timer: it ends with the watch (a single shot would live on
        // until it fires).
        if (wait.longestWaitMs > 0) {
            auto *longest = new QTimer(this);
            longest->setSingleShot(true);
            connect(longest, &QTimer::timeout, this, [this] { painted(); });
            longest->start(wait.longestWaitMs);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window paints again while it handles its exposure, after this
        // filter has seen it.
        if (m_awaitingExpose) {
            if (event->type() == QEvent::Expose && watched->isWindowType() && m_view &&
                watched == m_view->window()->windowHandle() && static_cast<QWindow *>(watched)->isExposed())
                m_awaitingExpose = false;
            return false;
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (!m_view || static_cast<QWidget *>(watched)->window() == m_view->window()))
            painted();
        return false;
    }

    void customEvent(QEvent *event) override
    {
        if (event->type() != runType())
            return;
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

private:
    static QEvent::Type runType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void painted()
    {
        if (m_painted)
            return;
        m_painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(runType()), Qt::LowEventPriority);
    }

    QWidget *m_view;
    std::function<void()> m_work;
    bool m_painted = false;
    bool m_awaitingExpose = false;
};
} // namespace

void afterWindowPaints(QWidget *view, std::function<void()> work, PaintWait wait)
{
    new WindowPaintWatch(view, view, std::move(work), wait);
}

void afterWindowShowsAgain(QWidget *view, std::function<void()> work, PaintWait wait)
{
    new WindowPaintWatch(view, view, std::move(work), wait, true);
}

void afterAnyWindowPaints(QObject *owner, std::function<void()> work, PaintWait wait)
{
    new WindowPaintWatch(owner, nullptr, std::move(work), wait);
}

} // namespace kerav
