#include "platform/ui/AfterWindowPaint.h"

#include <QCoreApplication>
#include <QEvent>

namespace kerav {

namespace {
// Waits, as a child of the view, for a paint of any widget in its window;
// the work then goes behind the events that paint set going.
class WindowPaintWatch : public QObject
{
public:
    WindowPaintWatch(QWidget *view, std::function<void()> work)
        : QObject(view), m_view(view), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_view->window()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(runType()), Qt::LowEventPriority);
        }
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

    QWidget *m_view;
    std::function<void()> m_work;
};
} // namespace

void afterWindowPaints(QWidget *view, std::function<void()> work)
{
    new WindowPaintWatch(view, std::move(work));
}

} // namespace kerav
