/*
 * Shows a data source's items as cells placed by a layout object, holding live cells only for
 * items in view. reloadData() and a resize run prepare(), which gives the layout the current
 * geometry and sets the scroll range, and then layoutCells(), which recycles, fetches and places
 * cells; scrolling comes back to layoutCells() through didScroll. m_visible maps items to shown
 * cells and m_pool keeps recycled ones by reuse identifier. On the mouse side a press only
 * highlights, and a release that did not drag selects.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/DragArbiter.h"

#include <QMouseEvent>

#include <algorithm>

namespace kerav {

CollectionView::CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget *parent)
    : ScrollView(parent), m_layout(std::move(layout))
{
    if (m_layout)
        m_layout->setCollectionView(&m_geometry);
    connect(this, &ScrollView::didScroll, this, [this] {
        // The layout is prepared again first, so that the cells are placed by attributes made for
        // the new bounds.
        if (m_layout &&
            m_layout->shouldInvalidateLayoutForBoundsChange(QRectF(contentOffset(), QSizeF(size()))))
            prepare();
        layoutCells();
    });
}

CollectionView::~CollectionView()
{
    // The layout was given the address of m_geometry, which is about to go.
    if (m_layout)
        m_layout->setCollectionView(nullptr);
}

void CollectionView::reloadData()
{
    // keys() is a copy, so recycle() can take entries out of m_visible during the loop.
    for (int item : m_visible.keys())
        recycle(item);
    m_visibleOrder.clear();
    m_selected.reset();
    // No data source, or a negative count, means no items.
    m_geometry.numberOfItems = m_dataSource ? std::max(0, m_dataSource->numberOfItems(this)) : 0;
    prepare();
    // The offset stays inside the new content.
    const QPointF max = maximumOffset();
    const QPointF min = minimumOffset();
    // qBound needs a lower bound that is not above the upper one. When the maximum lies below the
    // minimum, the inner qMin makes both the same and the offset becomes the maximum.
    const QPointF offset(qBound(qMin(min.x(), max.x()), contentOffset().x(), max.x()),
                         qBound(qMin(min.y(), max.y()), contentOffset().y(), max.y()));
    if (offset != contentOffset())
        setContentOffset(offset); // lays the cells out through didScroll
    else
        layoutCells();
}

void CollectionView::prepare()
{
    if (!m_layout)
        return;
    // The geometry must be up to date before prepareLayout(), and the content size is asked for
    // only after it.
    m_geometry.frameSize = QSizeF(size());
    m_geometry.contentOffset = contentOffset();
    m_layout->prepareLayout();
    const QMarginsF inset = m_geometry.contentInset;
    const QSizeF content = m_layout->collectionViewContentSize();
    // Left and top insets become negative offsets, right and bottom ones extra content: with 10 on
    // both sides and a content width of 300, x starts at -10 and the content ends at 310.
    setMinimumOffset(QPointF(-inset.left(), -inset.top()));
    setContentSize(QSizeF(content.width() + inset.right(), content.height() + inset.bottom()));
}

void CollectionView::layoutCells()
{
    // A data source may scroll or reload the view while it is asked for a cell; the flag keeps
    // that from starting a second pass inside this one.
    if (!m_layout || m_inLayout)
        return;
    m_inLayout = true;
    m_geometry.contentOffset = contentOffset();
    const QRectF visible(contentOffset(), QSizeF(size()));
    QList<CollectionViewLayoutAttributes> shown;
    for (const CollectionViewLayoutAttributes &attrs : m_layout->layoutAttributesForElementsInRect(visible)) {
        // Drops attributes that are not cells, that name items out of range, or whose frame after
        // its transform lies outside the view.
        if (attrs.isCell() && attrs.item >= 0 && attrs.item < m_geometry.numberOfItems &&
            attrs.transformedFrame().intersects(visible))
            shown.append(attrs);
    }
    QList<int> order;
    for (const auto &attrs : shown)
        order.append(attrs.item);
    // Done before new cells are fetched, so the data source can dequeue these in the same pass.
    for (int item : m_visible.keys()) {
        if (!order.contains(item))
            recycle(item);
    }
    for (const auto &attrs : shown) {
        CollectionViewCell *cell = m_visible.value(attrs.item);
        if (!cell && m_dataSource) {
            cell = m_dataSource->cellForItem(this, attrs.item);
            // An item without a cell stays out of m_visible and is asked for again on the next
            // pass.
            if (!cell)
                continue;
            cell->setParent(contentView());
            // A reused cell may have served another item, so its selected look is set anew.
            cell->setSelected(m_selected == attrs.item);
            m_visible.insert(attrs.item, cell);
        }
        if (!cell)
            continue;
        cell->applyLayoutAttributes(attrs);
    }
    // Keeps the layout's order, which visibleCells() follows; the sort below changes only the
    // stacking.
    m_visibleOrder = order;
    // Higher z in front.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto &a, const auto &b) { return a.zIndex < b.zIndex; });
    // Raising from low to high z leaves the front cell last among the children, the order itemAt()
    // relies on.
    for (const auto &attrs : shown) {
        if (CollectionViewCell *cell = m_visible.value(attrs.item))
            cell->raise();
    }
    m_inLayout = false;
}

void CollectionView::recycle(int item)
{
    // Otherwise a later dropHighlight() would act on whichever cell shows this item by then.
    if (m_highlighted == item)
        m_highlighted.reset();
    CollectionViewCell *cell = m_visible.take(item);
    if (!cell)
        return;
    cell->hide();
    cell->prepareForReuse();
    // The cell stays a hidden child of the content view while it waits, which is why itemAt()
    // skips hidden cells.
    m_pool[cell->reuseIdentifier()].append(cell);
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    return it->takeLast();
}

CollectionViewCell *CollectionView::cellForItem(int item) const
{
    return m_visible.value(item);
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    QList<CollectionViewCell *> cells;
    for (int item : m_visibleOrder) {
        if (CollectionViewCell *cell = m_visible.value(item))
            cells.append(cell);
    }
    return cells;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(int item) const
{
    if (!m_layout || item < 0 || item >= m_geometry.numberOfItems)
        return std::nullopt;
    return m_layout->layoutAttributesForItemAtIndexPath(item);
}

int CollectionView::pooledCellCount() const
{
    int count = 0;
    for (const auto &cells : m_pool)
        count += int(cells.size());
    return count;
}

void CollectionView::deselectItem(int item, bool)
{
    // The selection is cleared even when the item is out of view and has no cell. The delegate is
    // not told.
    if (m_selected == item)
        m_selected.reset();
    if (CollectionViewCell *cell = m_visible.value(item))
        cell->setSelected(false);
}

int CollectionView::itemAt(const QPointF &point) const
{
    const QPointF inContent = contentView()->mapFrom(this, point.toPoint());
    const QObjectList &children = contentView()->children();
    // From the last child to the first, so the front cell wins where cells overlap.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *cell = qobject_cast<CollectionViewCell *>(*it);
        if (!cell || cell->isHidden() || !cell->geometry().contains(inContent.toPoint()))
            continue;
        if (const int item = m_visible.key(cell, -1); item >= 0)
            return item;
    }
    return -1;
}

void CollectionView::tapAt(const QPointF &point)
{
    const int hitItem = itemAt(point);
    CollectionViewCell *hit = m_visible.value(hitItem);
    if (!hit)
        return;
    // A refusal comes before any change, so the earlier selection stays.
    if (m_delegate && !m_delegate->shouldSelectItem(this, hitItem))
        return;
    if (m_selected && *m_selected != hitItem)
        deselectItem(*m_selected, false);
    m_selected = hitItem;
    hit->setSelected(true);
    // Told last, with the new selection in place; nothing after it uses the cell, so a reload from
    // the delegate does no harm here. Tapping the selected item again tells it again.
    if (m_delegate)
        m_delegate->didSelectItem(this, hitItem);
}

void CollectionView::dropHighlight()
{
    if (!m_highlighted)
        return;
    if (CollectionViewCell *cell = m_visible.value(*m_highlighted))
        cell->setHighlighted(false);
    m_highlighted.reset();
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    prepare();
    layoutCells();
}

void CollectionView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position();
    dropHighlight();
    if (event->button() == Qt::LeftButton) {
        // Only the look: whether the cell is chosen is asked at the tap.
        if (const int item = itemAt(m_pressPos); item >= 0) {
            m_highlighted = item;
            // Not null: itemAt() answers only items that are in m_visible.
            m_visible.value(item)->setHighlighted(true);
        }
    }
    ScrollView::mousePressEvent(event);
}

void CollectionView::mouseMoveEvent(QMouseEvent *event)
{
    // A press that moves is a scroll, never a tap: it shows no pressed cell.
    if (DragArbiter::isDrag(event->position() - m_pressPos))
        dropHighlight();
    ScrollView::mouseMoveEvent(event);
}

bool CollectionView::event(QEvent *event)
{
    // A cancelled press loses its pressed look at once, without waiting for a release.
    if (event->type() == DragArbiter::pressCancelled())
        dropHighlight();
    return ScrollView::event(event);
}

void CollectionView::mouseReleaseEvent(QMouseEvent *event)
{
    dropHighlight();
    // Read before the base class handles the release, which may end the drag.
    const bool dragged = isDragging();
    ScrollView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !dragged && !DragArbiter::isDrag(event->position() - m_pressPos))
        tapAt(event->position());
}

// Lets the layout choose where a scroll comes to rest; without a layout the proposed offset
// stands.
QPointF CollectionView::targetContentOffset(const QPointF &proposed, const QPointF &velocity) const
{
    if (!m_layout)
        return proposed;
    return m_layout->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

} // namespace kerav
