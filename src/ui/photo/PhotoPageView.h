#pragma once

#include "platform/ui/DragArbiter.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace kerav {

class ImageView;
class RepeatingTimer;
class ScrollView;

// One zoomable page of the photo viewer. A single tap tells the viewer
// (singleTapped) after a short delay; a second tap within it cancels the close and
// zooms in at the touch (or back out when zoomed); a long press asks the
// viewer to offer saving the picture. A drag pans a zoomed picture and
// otherwise swipes the viewer's pager, which it hands its drags itself.
class PhotoPageView : public QWidget, public TakesDrags
{
    Q_OBJECT
public:
    explicit PhotoPageView(const QRectF &frame, QWidget *parent = nullptr);

    ImageView *imageView() const { return m_imageView; }

    // The viewer's pager, which a drag on an unzoomed page moves.
    void setPager(ScrollView *pager);
    qint64 index = 0;

    double zoomScale() const { return m_zoomScale; }
    double minimumZoomScale() const { return 1.0; }
    double maximumZoomScale() const { return 5.0; }
    // The part of the page's bounds shown (the whole bounds when not zoomed).
    QRectF visibleRect() const { return m_visible; }
    // Zooms so that the rectangle of the page fills it.
    void zoomToRect(const QRectF &rect);
    // Back to the whole picture.
    void resetZoom();
    bool isCloseRequestPending() const;

    // Delays of the single-tap close and the long press, on timers from
    // RepeatingTimer::create().
    static constexpr int kSingleTapMs = 300;
    static constexpr int kLongPressMs = 500;

signals:
    // A tap not followed by a second one: the viewer shows or hides its chrome.
    void singleTapped();
    void longPressed(PhotoPageView *page);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void zoomAt(const QPointF &point);
    void layoutImage();
    // Moves a zoomed picture with the finger (delta in screen points).
    void panBy(const QPointF &delta);
    ScrollView *pager() const;

    ImageView *m_imageView;
    QPointer<ScrollView> m_pager;
    double m_zoomScale = 1.0;
    QRectF m_visible;
    // Made at the first tap: a page only swiped past needs none.
    RepeatingTimer *m_singleTap = nullptr;
    RepeatingTimer *m_longPress = nullptr;
    // Screen positions: the page moves with the pager under the finger.
    QPointF m_pressPos;
    QPointF m_lastGlobalPos;
    bool m_secondTap = false;
    bool m_longPressFired = false;
    bool m_panning = false;
    // The touch moved: its end is no tap.
    bool m_moved = false;
};

} // namespace kerav
