#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QAbstractAnimation;

namespace kerav {

// A view that shows a larger content view through its frame. The content
// offset moves by code (optionally animated, with a delay and an easing), by
// the mouse wheel, or by dragging with the mouse; paging settles a drag on a
// multiple of the view's width. An offset past the end (a form showing the
// field being edited) falls back once the focus leaves the page.
class ScrollView : public QWidget
{
    Q_OBJECT
public:
    // Movement past this many pixels makes a press a drag; a fling settles
    // in this many milliseconds.
    static constexpr double kDragThreshold = 4.0;
    static constexpr int kSettleMs = 250;

    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    // Subviews go here; it moves with the offset.
    QWidget *contentView() const { return m_content; }

    // A smaller content brings an offset past its end back to the end.
    void setContentSize(const QSizeF &size);
    QSizeF contentSize() const { return m_contentSize; }

    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF &offset, bool animated = false);
    // Scrolls as little as needed to show the rectangle (content
    // coordinates), never past the content's ends.
    void scrollRectToVisible(const QRectF &rect, bool animated);
    // Moves the offset to target over durationMs after delayMs; a running
    // animation is replaced.
    void animateContentOffset(const QPointF &target, int durationMs, int delayMs = 0,
                              QEasingCurve curve = QEasingCurve::OutCubic);
    bool isAnimating() const;

    // What the last animateContentOffset asked for (for checks and tests).
    struct Animation
    {
        QPointF from;
        QPointF to;
        int durationMs = 0;
        int delayMs = 0;
        QEasingCurve::Type curve = QEasingCurve::Linear;
    };
    Animation lastAnimation() const { return m_lastAnimation; }

    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    // Lets a content no taller than the view be pulled down and up (to refresh).
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    bool scrollsToTop() const { return m_scrollsToTop; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    QPointF maximumOffset() const;
    // The smallest offset a drag settles on (0, 0 by default).
    void setMinimumOffset(const QPointF &offset) { m_minOffset = offset; }
    QPointF minimumOffset() const { return m_minOffset; }

    // Drag steps, as the mouse drives them; open for gesture code and tests.
    // Flicks are told from the event times (ms); steps without a time never
    // count as a flick.
    void beginDrag(const QPointF &pos, qint64 timestampMs = -1);
    void dragTo(const QPointF &pos, qint64 timestampMs = -1);
    void endDrag();

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    void applyOffset(const QPointF &offset);
    // Where a drag that let go at proposed (with the finger's velocity, in
    // points per ms) comes to rest; subclasses snap it.
    virtual QPointF targetContentOffset(const QPointF &proposed, const QPointF &velocity) const
    {
        return proposed;
    }

private:
    QPointF clamped(const QPointF &offset) const;
    void fallBack();
    void stopAnimation();
    void settleAfterDrag();

    QWidget *m_content;
    QSizeF m_contentSize;
    QPointF m_offset;
    QPointF m_minOffset;
    QPointer<QAbstractAnimation> m_animation;
    Animation m_lastAnimation;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_scrollsToTop = true;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    QPointF m_pressPos;
    QPointF m_pressOffset;
    QPointF m_lastPos;
    qint64 m_lastMoveMs = -1;
    QPointF m_velocity;
    QMetaObject::Connection m_focusWatch;
};

} // namespace kerav
