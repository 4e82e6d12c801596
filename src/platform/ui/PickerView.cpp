/*
 * Draws and turns a wheel with one column of rows per component. The reload methods cache the data
 * source's row counts in m_rows, while m_selected holds the chosen row of each component and by
 * its size sets the component count. Painting and mouse handling read these two vectors and ask
 * the delegate for sizes and titles as they need them. Drags, taps and the mouse wheel end in
 * userSelect, which notifies the delegate and then the signal; selectRow changes the row silently.
 * Rows added to the data can be selected only after a reload.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/DragArbiter.h"
#include "platform/ui/PlatformColors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace kerav {

PickerView::PickerView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PickerView::setDataSource(PickerViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // The interface itself is no QObject, so the cast finds out whether the object behind it is
    // one; only then can the QPointer notice its destruction.
    m_dataSourceObject = dynamic_cast<QObject *>(dataSource);
    m_dataSourceIsObject = m_dataSourceObject != nullptr;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
    update();
}

PickerViewDataSource *PickerView::dataSource() const
{
    // A null QPointer has two meanings, told apart by the flag: when set, the object was destroyed
    // and the raw pointer is dead; when not, the source was never a QObject and must outlive its
    // use here.
    return (m_dataSourceIsObject && !m_dataSourceObject) ? nullptr : m_dataSource;
}

PickerViewDelegate *PickerView::delegate() const
{
    return (m_delegateIsObject && !m_delegateObject) ? nullptr : m_delegate;
}

void PickerView::setTextColor(const QColor &color)
{
    m_textColor = color.isValid() ? color : PlatformColors::kText;
    update();
}

void PickerView::showEvent(QShowEvent *event)
{
    // A data source set while its owner was still being built may have
    // answered no rows then; the rows shown are the ones it has now.
    QWidget::showEvent(event);
    reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    PickerViewDataSource *ds = dataSource();
    const int n = ds ? qMax(0, ds->numberOfComponentsInPickerView(this)) : 0;
    m_rows.assign(size_t(n), 0);
    // Resized rather than reset, so components that remain keep their rows. It also sets
    // numberOfComponents(), which reloadComponent checks, so it must come before the loop.
    m_selected.resize(size_t(n), 0);
    for (int c = 0; c < n; ++c)
        reloadComponent(c);
    update();
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    PickerViewDataSource *ds = dataSource();
    m_rows[size_t(component)] = ds ? qMax(0, ds->numberOfRowsInComponent(this, component)) : 0;
    // Row 7 of a component that now has 5 rows becomes row 4; an emptied one goes to 0.
    m_selected[size_t(component)] = clampRow(m_selected[size_t(component)], component);
    update();
}

int PickerView::numberOfRowsInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return m_rows[size_t(component)];
}

int PickerView::clampRow(int row, int component) const
{
    const int rows = numberOfRowsInComponent(component);
    return rows == 0 ? 0 : qBound(0, row, rows - 1);
}

int PickerView::selectedRowInComponent(int component) const
{
    if (numberOfRowsInComponent(component) == 0)
        return -1;
    return m_selected[size_t(component)];
}

void PickerView::selectRow(int row, int component, bool)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    m_selected[size_t(component)] = clampRow(row, component);
    update();
}

double PickerView::rowHeight(int component) const
{
    PickerViewDelegate *d = delegate();
    const double h = d ? d->rowHeightForComponent(const_cast<PickerView *>(this), component) : 32;
    // Heights of zero or less fall back to 32, since painting and the mouse handlers divide by
    // this value.
    return h > 0 ? h : 32;
}

QRect PickerView::componentRect(int component) const
{
    const int n = numberOfComponents();
    if (component < 0 || component >= n)
        return {};
    PickerViewDelegate *d = delegate();
    std::vector<double> widths(size_t(n), 0);
    double fixed = 0;
    int flexible = 0;
    for (int c = 0; c < n; ++c) {
        widths[size_t(c)] = d ? d->widthForComponent(const_cast<PickerView *>(this), c) : 0;
        if (widths[size_t(c)] > 0)
            fixed += widths[size_t(c)];
        else
            ++flexible;
    }
    // In a view 320 wide with widths 100, 0 and 0, each flexible column gets 110 and the second
    // starts at 100. Two fixed columns of 100 leave 120 over, so the group is centred and starts
    // at 60.
    const double share = flexible ? qMax(0.0, (width() - fixed) / flexible) : 0;
    double total = 0;
    for (double &w : widths) {
        if (w <= 0)
            w = share;
        total += w;
    }
    double x = (width() - total) / 2;
    for (int c = 0; c < component; ++c)
        x += widths[size_t(c)];
    return QRect(int(std::lround(x)), 0, int(std::lround(widths[size_t(component)])), height());
}

int PickerView::componentAt(const QPoint &pos) const
{
    for (int c = 0; c < numberOfComponents(); ++c)
        if (componentRect(c).contains(pos))
            return c;
    return -1;
}

void PickerView::userSelect(int row, int component)
{
    row = clampRow(row, component);
    // An unchanged row ends here, so a drag within one row or against the end of the list notifies
    // nobody.
    if (numberOfRowsInComponent(component) == 0 || row == m_selected[size_t(component)])
        return;
    m_selected[size_t(component)] = row;
    update();
    if (PickerViewDelegate *d = delegate())
        d->didSelectRow(this, row, component);
    emit rowSelected(row, component);
}

void PickerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PickerViewDelegate *d = delegate();
    const double mid = height() / 2.0;
    for (int c = 0; c < numberOfComponents(); ++c) {
        const QRect col = componentRect(c);
        const double h = rowHeight(c);
        const int sel = m_selected[size_t(c)];
        const int rows = m_rows[size_t(c)];
        // Rows to draw on each side of the selected one: height 216 with rows of 32 gives 4 + 1 =
        // 5, which covers the partly visible ones.
        const int reach = int(std::ceil(mid / h)) + 1;
        for (int r = qMax(0, sel - reach); r < qMin(rows, sel + reach + 1); ++r) {
            const double top = mid - h / 2 + (r - sel) * h;
            // Runs from 0 in the middle to 1 at the reach. With opaque text and a reach of 5, the
            // neighbouring row gets an alpha of about 233 and the farthest 185.
            const double distance = std::abs(r - sel) / double(reach);
            QColor color = m_textColor;
            // Rows away from the middle fade, never below what reads as text
            // on the wheel (4.5:1 in both skins).
            if (r != sel)
                color.setAlpha(int(color.alpha() * (60 * (1 - distance) + 185) / 255));
            p.setPen(color);
            const QString title = d ? d->titleForRow(this, r, c) : QString();
            const QRectF cell(col.left() + 4, top, col.width() - 8, h);
            // A title wider than its column takes a smaller font, never a cut.
            QFont f = font();
            int size = r == sel ? 20 : 17;
            f.setPixelSize(size);
            while (size > 9 && QFontMetricsF(f).horizontalAdvance(title) > cell.width())
                f.setPixelSize(--size);
            p.setFont(f);
            p.drawText(cell, Qt::AlignCenter, title);
        }
    }
    // The selection band, in a faint shade of the text: light by day, dark at night.
    const double h = numberOfComponents() ? rowHeight(0) : 32;
    QColor band = m_textColor;
    band.setAlpha(64);
    p.setPen(QPen(band, 1));
    p.drawLine(QPointF(0, mid - h / 2), QPointF(width(), mid - h / 2));
    p.drawLine(QPointF(0, mid + h / 2), QPointF(width(), mid + h / 2));
}

void PickerView::mousePressEvent(QMouseEvent *event)
{
    m_dragComponent = componentAt(event->position().toPoint());
    m_dragStartY = int(event->position().y());
    // The drag counts from this row, not from the last move, so rounding does not add up and
    // moving back restores the row.
    m_dragStartRow = m_dragComponent >= 0 ? m_selected[size_t(m_dragComponent)] : 0;
    m_dragged = false;
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragComponent < 0)
        return;
    const int dy = int(event->position().y()) - m_dragStartY;
    if (DragArbiter::isDrag(QPointF(0, dy)))
        m_dragged = true;
    // Dragging down 64 points with rows of 32 goes two rows back, as earlier rows come down to the
    // middle.
    if (m_dragged)
        userSelect(m_dragStartRow - int(std::lround(dy / rowHeight(m_dragComponent))), m_dragComponent);
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragComponent >= 0 && !m_dragged) {
        // A tap 40 points below the middle is 1.25 rows of 32 away and selects the next row;
        // closer than half a row it rounds to 0 and changes nothing.
        const double offset = (event->position().y() - height() / 2.0) / rowHeight(m_dragComponent);
        userSelect(m_selected[size_t(m_dragComponent)] + int(std::lround(offset)), m_dragComponent);
    }
    m_dragComponent = -1;
}

void PickerView::wheelEvent(QWheelEvent *event)
{
    const int c = componentAt(event->position().toPoint());
    if (c < 0)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        userSelect(m_selected[size_t(c)] - steps, c);
    event->accept();
}

} // namespace kerav
