/*
 * Shows one page at a time in the middle of three slots and moves by request or by swipe. Requests
 * queue up and runNext() takes them one by one, sliding the new page in from slot 0 or 2. A swipe
 * loads its neighbours in onDragBegan() and is judged in onSettled(). Both ways end in recentre(),
 * which puts the current page back in slot 1 and the offset at one width. m_running marks a
 * request in progress and m_userMove a swipe, so that neither handles the other's end.
 */
#include "platform/ui/PageViewController.h"

#include "platform/ui/ScrollView.h"

#include <QGuiApplication>

namespace kerav {

namespace {
// Shared by all pagers. Negative means not set, which picks the default; 0 makes requested changes
// instant.
int g_pageDurationMs = -1;
}

PageViewController::PageViewController(QWidget *parent)
    : ViewController(parent), m_scroll(new ScrollView(this))
{
    m_scroll->setPagingEnabled(true);
    m_scroll->setBounces(true);
    connect(m_scroll, &ScrollView::willBeginDragging, this, &PageViewController::onDragBegan);
    connect(m_scroll, &ScrollView::didEndDecelerating, this, [this] {
        if (m_userMove)
            onSettled();
    });
}

int PageViewController::animationDurationMs()
{
    if (g_pageDurationMs < 0)
        return QGuiApplication::platformName() == QLatin1String("offscreen") ? 50 : 250;
    return g_pageDurationMs;
}

void PageViewController::setAnimationDurationMs(int ms)
{
    g_pageDurationMs = ms;
}

QList<ViewController *> PageViewController::viewControllers() const
{
    if (m_current)
        return {m_current.data()};
    return {};
}

QList<ViewController *> PageViewController::appearanceChildren() const
{
    return viewControllers();
}

void PageViewController::resizeEvent(QResizeEvent *)
{
    m_scroll->setGeometry(rect());
    m_scroll->setContentSize(QSizeF(width() * 3.0, height()));
    place(m_before, 0);
    place(m_current, 1);
    place(m_after, 2);
    // A drag or slide under way keeps its own offset; forcing the middle here would make it jump.
    if (!m_scroll->isDragging() && !m_scroll->isAnimating())
        m_scroll->setContentOffset(QPointF(width(), 0));
}

// A page has two parents: this controller as its container and the scroll view's content as its
// widget parent, so that it moves with the offset.
void PageViewController::adopt(ViewController *page)
{
    if (!page)
        return;
    if (page->parentViewController() != this) {
        page->removeFromParentViewController();
        addChildViewController(page);
    }
    if (page->parentWidget() != m_scroll->contentView())
        page->setParent(m_scroll->contentView());
}

void PageViewController::place(ViewController *page, int slot)
{
    if (!page)
        return;
    adopt(page);
    // At width 320 the slots start at x 0, 320 and 640.
    page->setGeometry(slot * width(), 0, width(), height());
    page->loadViewIfNeeded();
    page->show();
}

void PageViewController::recentre()
{
    // Hides pages left over from earlier moves, since they stay children of the content view after
    // losing their slot.
    const auto children = m_scroll->contentView()->findChildren<ViewController *>(Qt::FindDirectChildrenOnly);
    for (ViewController *c : children)
        if (c != m_current && c != m_before && c != m_after)
            c->hide();
    place(m_current, 1);
    m_scroll->setContentOffset(QPointF(width(), 0));
}

void PageViewController::setViewControllers(const QList<ViewController *> &pages,
                                            NavigationDirection direction, bool animated,
                                            Completion completion)
{
    if (pages.isEmpty())
        return;
    // Only the first page counts. A request made from a completion lands here while m_running is
    // still true, so it waits until the finishing one has recentred.
    m_queue.push_back(Request{pages.first(), direction, animated, std::move(completion)});
    if (!m_running)
        runNext();
}

void PageViewController::runNext()
{
    if (m_queue.empty()) {
        m_running = false;
        return;
    }
    Request req = std::move(m_queue.front());
    m_queue.pop_front();
    // The page was deleted while it waited; the request is dropped and its completion is not
    // called.
    if (!req.page) {
        runNext();
        return;
    }
    m_running = true;
    ViewController *page = req.page;
    ViewController *old = m_current;
    const bool visible = isAppeared();
    auto finish = [this, page, old, visible, completion = std::move(req.completion)]() mutable {
        m_current = page;
        m_before = nullptr;
        m_after = nullptr;
        if (visible && old != page) {
            if (old)
                old->endAppearanceTransition();
            page->endAppearanceTransition();
        }
        // The owner hears of the change before the offset goes back to the
        // middle slot, so that scroll observers see the new page.
        if (completion)
            completion(true);
        if (old && old != m_current)
            old->hide();
        recentre();
        runNext();
    };
    if (visible && old != page) {
        if (old)
            old->beginAppearanceTransition(false, req.animated);
        page->beginAppearanceTransition(true, req.animated);
    }
    const int ms = animationDurationMs();
    // The first page has nothing to slide away from, and without a width there is no distance to
    // slide.
    if (!req.animated || !old || old == page || ms <= 0 || width() <= 0) {
        finish();
        return;
    }
    const bool forward = req.direction == Forward;
    if (forward) {
        m_after = page;
        place(page, 2);
    } else {
        m_before = page;
        place(page, 0);
    }
    // If a swipe was still coasting, its end no longer reaches onSettled(), which would otherwise
    // change the page a second time.
    m_userMove = false;
    m_scroll->animateContentOffset(QPointF(forward ? 2.0 * width() : 0.0, 0), ms, 0, QEasingCurve::OutCubic);
    // The handler needs its own connection to cut it, and it does so before finish(), because
    // finish() may start the next slide, whose end would call this handler again.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = connect(m_scroll, &ScrollView::didEndScrollingAnimation, this,
                    [conn, finish = std::move(finish)]() mutable {
                        QObject::disconnect(*conn);
                        finish();
                    });
}

void PageViewController::loadNeighbours()
{
    if (!m_dataSource || !m_current)
        return;
    m_before = m_dataSource->viewControllerBefore(this, m_current);
    m_after = m_dataSource->viewControllerAfter(this, m_current);
    place(m_before, 0);
    place(m_after, 2);
    // Without a neighbour the content ends at the current page.
    m_scroll->setMinimumOffset(QPointF(m_before ? 0 : width(), 0));
    m_scroll->setContentSize(QSizeF(m_after ? 3.0 * width() : 2.0 * width(), height()));
}

void PageViewController::onDragBegan()
{
    if (m_running)
        return;
    m_userMove = true;
    loadNeighbours();
}

void PageViewController::onSettled()
{
    m_userMove = false;
    ViewController *old = m_current;
    const double x = m_scroll->contentOffset().x();
    ViewController *next = nullptr;
    // Half a point of slack absorbs rounding. At width 320 an offset from 639.5 up takes the page
    // after, one up to 0.5 the page before, and anything between keeps the current page.
    if (x >= 2.0 * width() - 0.5)
        next = m_after;
    else if (x <= 0.5)
        next = m_before;
    // Opens all three slots again, as the next request may slide into one that loadNeighbours()
    // had closed.
    m_scroll->setContentSize(QSizeF(width() * 3.0, height()));
    m_scroll->setMinimumOffset(QPointF());
    if (!next) {
        // Let go before the page changed.
        if (m_delegate && (m_before || m_after))
            m_delegate->didFinishAnimating(this, true, viewControllers(), false);
        m_before = m_after = nullptr;
        recentre();
        return;
    }
    const bool visible = isAppeared();
    if (visible) {
        if (old)
            old->beginAppearanceTransition(false, true);
        // A swipe reports begin and end together once at rest, unlike a request, whose slide runs
        // between them.
        next->beginAppearanceTransition(true, true);
    }
    m_current = next;
    if (visible) {
        if (old)
            old->endAppearanceTransition();
        next->endAppearanceTransition();
    }
    QList<ViewController *> previous;
    if (old)
        previous << old;
    if (m_delegate)
        m_delegate->didFinishAnimating(this, true, previous, true);
    // With the neighbours cleared, recentre() hides the old page, which no longer has a slot.
    m_before = m_after = nullptr;
    recentre();
}

} // namespace kerav
