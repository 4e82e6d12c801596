/*
 * Shows one picture that can be zoomed and panned, and sorts mouse input into tap, double tap,
 * long press, pan and pager swipe. The zoom scale and the visible rectangle are changed together,
 * and layoutImage() turns them into the picture view's frame, so it must run after each change. A
 * press starts the long-press timer and clears the gesture flags, moves and timers set them, and
 * the release reads them to decide whether the touch was a tap.
 */
#include "ui/photo/PhotoPageView.h"

#include "platform/RepeatingTimer.h"
#include "platform/ui/DragArbiter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"

#include <QMouseEvent>

namespace kerav {

PhotoPageView::PhotoPageView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    setAttribute(Qt::WA_TranslucentBackground);
    m_imageView = new ImageView(this);
    m_imageView->setContentMode(ImageView::ScaleAspectFit);
    // The picture view lies over the page, so without this it would be the first target of presses
    // meant for the handlers below.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_visible = QRectF(QPointF(0, 0), frame.size());
    layoutImage();

    m_longPress = RepeatingTimer::create(this);
    m_longPress->setObjectName(QStringLiteral("longPress"));
    connect(m_longPress, &RepeatingTimer::timeout, this, [this] {
        // The timer repeats, so it is stopped in its first shot: one press gives one longPressed.
        // The flag keeps the release that follows from counting as a tap.
        m_longPress->stop();
        m_longPressFired = true;
        emit longPressed(this);
    });
}

// True from the release of a first tap until its timer fires or a second tap stops it. Before any
// tap the timer does not exist and the answer is false.
bool PhotoPageView::isCloseRequestPending() const
{
    return m_singleTap && m_singleTap->isActive();
}

void PhotoPageView::layoutImage()
{
    // The picture view is the page's bounds scaled by the zoom, moved so
    // that the visible rectangle fills the page.
    const QSizeF size = QSizeF(width(), height());
    // On a 320 by 480 page at zoom 2 with (80, 120, 160, 240) visible, the frame becomes (-160,
    // -240, 640, 960).
    const double s = m_zoomScale;
    Views::setFrame(m_imageView,
                    QRectF(-m_visible.x() * s, -m_visible.y() * s, size.width() * s, size.height() * s));
}

void PhotoPageView::zoomToRect(const QRectF &rect)
{
    if (rect.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // The smaller ratio keeps the whole rectangle in view: 160 by 120 on a 320 by 480 page gives
    // min(2, 4) = 2.
    const double scale = std::clamp(std::min(width() / rect.width(), height() / rect.height()),
                                    minimumZoomScale(), maximumZoomScale());
    m_zoomScale = scale;
    // Taken from the clamped scale, so it has the page's proportions. As the scale is at least 1,
    // it is never larger than the page and the clamps below get valid bounds.
    const QSizeF shown(width() / scale, height() / scale);
    // Keep the shown part inside the page.
    const double x = std::clamp(rect.center().x() - shown.width() / 2, 0.0, width() - shown.width());
    const double y = std::clamp(rect.center().y() - shown.height() / 2, 0.0, height() - shown.height());
    m_visible = QRectF(QPointF(x, y), shown);
    layoutImage();
}

void PhotoPageView::resetZoom()
{
    m_zoomScale = minimumZoomScale();
    m_visible = QRectF(0, 0, width(), height());
    layoutImage();
}

void PhotoPageView::zoomAt(const QPointF &point)
{
    // An exact comparison works here because the unzoomed scale is stored as the minimum itself,
    // not computed.
    if (m_zoomScale != minimumZoomScale()) {
        resetZoom();
        return;
    }
    // A tap at (100, 200) on a 320 by 480 page asks for 64 by 96 around it, from (68, 152). Near
    // an edge zoomToRect() shifts the rectangle back inside.
    const double s = maximumZoomScale();
    const double w = width();
    const double h = height();
    // The touch in page coordinates of the unzoomed picture.
    zoomToRect(QRectF(point.x() - w / (2 * s), point.y() - h / (2 * s), w / s, h / s));
}

void PhotoPageView::setPager(ScrollView *pager)
{
    m_pager = pager;
}

ScrollView *PhotoPageView::pager() const
{
    return m_pager;
}

void PhotoPageView::panBy(const QPointF &delta)
{
    // The visible part moves against the finger and in page units: a drag of 50 to the right at
    // zoom 5 moves it 10 to the left.
    const QSizeF shown = m_visible.size();
    const double x = std::clamp(m_visible.x() - delta.x() / m_zoomScale, 0.0, width() - shown.width());
    const double y = std::clamp(m_visible.y() - delta.y() / m_zoomScale, 0.0, height() - shown.height());
    m_visible.moveTopLeft(QPointF(x, y));
    layoutImage();
}

void PhotoPageView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = m_lastGlobalPos = event->globalPosition();
    m_longPressFired = false;
    m_moved = false;
    // Decided once per press, so a drag stays a pan or a pager swipe until the release.
    m_panning = m_zoomScale != minimumZoomScale();
    m_longPress->start(kLongPressMs);
    // The page takes the touch, so it hands the pager its drag.
    if (ScrollView *scrollView = pager(); scrollView && !m_panning)
        scrollView->beginDrag(scrollView->mapFromGlobal(event->globalPosition()), qint64(event->timestamp()));
    event->accept();
}

void PhotoPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Measured from the press, not from the last move, so a slow drag adds up.
    if (DragArbiter::isDrag(event->globalPosition() - m_pressPos)) {
        m_longPress->stop();
        m_moved = true;
    }
    if (m_panning) {
        panBy(event->globalPosition() - m_lastGlobalPos);
    } else if (ScrollView *scrollView = pager()) {
        scrollView->dragTo(scrollView->mapFromGlobal(event->globalPosition()), qint64(event->timestamp()));
        if (scrollView->isDragging()) {
            m_longPress->stop();
            m_moved = true;
        }
    }
    m_lastGlobalPos = event->globalPosition();
    event->accept();
}

void PhotoPageView::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress->stop();
    if (ScrollView *scrollView = pager())
        scrollView->endDrag();
    event->accept();
    if (m_secondTap) {
        // The end of a double tap closes nothing.
        m_secondTap = false;
        return;
    }
    if (m_longPressFired) {
        m_longPressFired = false;
        return;
    }
    if (m_moved) {
        m_moved = false;
        return;
    }
    if (!m_singleTap) {
        m_singleTap = RepeatingTimer::create(this);
        connect(m_singleTap, &RepeatingTimer::timeout, this, [this] {
            // Stopped before the signal, so it fires once per tap and isCloseRequestPending() is
            // already false for the receivers.
            m_singleTap->stop();
            emit singleTapped();
        });
    }
    m_singleTap->start(kSingleTapMs);
}

void PhotoPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_longPress->stop();
    if (m_singleTap)
        m_singleTap->stop();
    // Qt delivers this event in place of the second press, so the release that follows needs the
    // flag to be told from a first tap's.
    m_secondTap = true;
    zoomAt(event->position());
    event->accept();
}

void PhotoPageView::resizeEvent(QResizeEvent *)
{
    // Unzoomed, the visible part is the whole page, so it must take the new size before the layout
    // reads it.
    if (m_zoomScale == minimumZoomScale())
        m_visible = QRectF(0, 0, width(), height());
    layoutImage();
}

} // namespace kerav
