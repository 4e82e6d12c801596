#include "ui/web/ContentWebView.h"

#include "ui/web/KeravWebPage.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kerav {

namespace {
int g_resetDelayMs = 800;
} // namespace

int ContentWebView::scrollingResetDelayMs()
{
    return g_resetDelayMs;
}

void ContentWebView::setScrollingResetDelayMs(int ms)
{
    g_resetDelayMs = ms;
}

ContentWebView::ContentWebView(QWidget *parent) : QWebEngineView(parent), m_page(new KeravWebPage(this))
{
    setPage(m_page);
    watchFocusProxy();
}

void ContentWebView::scrollViewWillBeginDragging()
{
    bScrolling = true;
}

void ContentWebView::scrollViewDidEndDragging()
{
    // Each drag's reset runs on its own, even when a newer drag started.
    QTimer::singleShot(g_resetDelayMs, this, [this] { bScrolling = false; });
}

void ContentWebView::watchFocusProxy()
{
    QWidget *proxy = focusProxy();
    if (proxy && proxy != m_watched) {
        m_watched = proxy;
        proxy->installEventFilter(this);
    }
}

bool ContentWebView::event(QEvent *event)
{
    // The engine's render widget arrives as a child after the first load.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded)
        QTimer::singleShot(0, this, [this] { watchFocusProxy(); });
    return QWebEngineView::event(event);
}

bool ContentWebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = true;
            m_pressPos = static_cast<QMouseEvent *>(event)->position();
            break;
        case QEvent::MouseMove:
            if (m_pressed && !m_dragging &&
                (static_cast<QMouseEvent *>(event)->position() - m_pressPos).manhattanLength() > 10) {
                m_dragging = true;
                scrollViewWillBeginDragging();
            }
            break;
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                scrollViewDidEndDragging();
            } else {
                emit tapped(static_cast<QMouseEvent *>(event)->position());
            }
            break;
        default:
            break;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

} // namespace kerav
