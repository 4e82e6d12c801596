#pragma once

#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace kerav {

class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;

// Items of one section placed by a layout. Only the items whose frames meet
// the visible area have cells; a cell that leaves it goes to a pool by its
// reuse identifier and comes back through dequeueReusableCell(). Each cell
// takes its centre, size, scale, opacity and stacking order from the
// layout's attributes, and a drag comes to rest where the layout says.
class CollectionView : public ScrollView
{
    Q_OBJECT
public:
    explicit CollectionView(std::unique_ptr<CollectionViewLayout> layout, QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout *collectionViewLayout() const { return m_layout.get(); }

    // Neither is owned; clear them before they go away.
    void setDataSource(CollectionViewDataSource *dataSource) { m_dataSource = dataSource; }
    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(CollectionViewDelegate *delegate) { m_delegate = delegate; }
    CollectionViewDelegate *delegate() const { return m_delegate; }

    void reloadData();
    int numberOfItems() const { return m_geometry.numberOfItems; }

    // A cell from the pool (prepared for reuse), or nullptr.
    CollectionViewCell *dequeueReusableCell(const QString &identifier);
    // A Cell from the pool under its kReuseIdentifier, or a new one made by
    // make (which sets up what the cell keeps for its life).
    template <class Cell, class Make> Cell *reusableCell(Make make)
    {
        if (auto *cell = static_cast<Cell *>(dequeueReusableCell(Cell::kReuseIdentifier)))
            return cell;
        return make();
    }

    // The cell of a visible item, or nullptr.
    CollectionViewCell *cellForItem(int item) const;
    QList<CollectionViewCell *> visibleCells() const;
    // Visible items in the layout's order.
    QList<int> indexPathsForVisibleItems() const { return m_visibleOrder; }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(int item) const;

    void deselectItem(int item, bool animated);
    std::optional<int> selectedItem() const { return m_selected; }

    // Taps at a point of the view, as a click does; open for tests.
    void tapAt(const QPointF &point);

    // Cells waiting in the reuse pool, and all cells ever made by the data source.
    int pooledCellCount() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    QPointF targetContentOffset(const QPointF &proposed, const QPointF &velocity) const override;

private:
    void prepare();
    void layoutCells();
    void recycle(int item);
    // The front-most item whose cell lies under the point, or -1.
    int itemAt(const QPointF &point) const;
    // The pressed cell loses its pressed look.
    void dropHighlight();

    std::unique_ptr<CollectionViewLayout> m_layout;
    CollectionViewLayout::Geometry m_geometry;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QHash<int, CollectionViewCell *> m_visible;
    QList<int> m_visibleOrder;
    QHash<QString, QList<CollectionViewCell *>> m_pool;
    std::optional<int> m_selected;
    std::optional<int> m_highlighted;
    QPointF m_pressPos;
    bool m_inLayout = false;
};

} // namespace kerav
