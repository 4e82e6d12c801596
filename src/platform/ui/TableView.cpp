/*
 * Lays out a scrolling list from counts and heights asked of a data source and a delegate, and
 * keeps cell widgets for just the rows in view. computeLayout() turns the answers into positions
 * in content coordinates; layoutContent() subtracts m_offset from them, moves cells between
 * m_visible and m_pool, and places headers, footers and the refresh and load-more labels. Calls
 * that change the data therefore measure first, clamp m_offset to the new range and lay out last.
 * The refresh state reaches into both scrolling and loading: it lowers the minimum offset and
 * holds back load-more requests.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/DragArbiter.h"
#include "platform/ui/PlatformColors.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVarLengthArray>
#include <QVariantAnimation>

#include <algorithm>

namespace kerav {

namespace {

// The resolver, and how many times the skin changed: a table colours its
// refresh and load-more texts again when it is behind.
struct ControlColors
{
    TableView::ColorResolver resolver;
    int generation = 0;
};

// Built at first use, so a resolver can be set before a table exists; all tables share the one
// copy.
ControlColors &controlColors()
{
    static ControlColors colors;
    return colors;
}

// The hint grey of the current skin.
QColor controlTextColor()
{
    // An empty std::function throws when called, so it is tested first. No resolver and an invalid
    // answer both end in kUnknownKey.
    const auto &resolver = controlColors().resolver;
    const QColor c = resolver ? resolver(QStringLiteral("NoSearch_Text_Color")) : QColor();
    return c.isValid() ? c : PlatformColors::kUnknownKey;
}

void paintControlLabel(QLabel *label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, controlTextColor());
    label->setPalette(pal);
}

// Moves widget to rect and shows it, doing nothing where it is already so.
void placeShown(QWidget *widget, const QRect &rect)
{
    if (widget->geometry() != rect)
        widget->setGeometry(rect);
    // isHidden() tells the widget's own state. isVisible() would be false for a child of a table
    // that is not on screen, and show() would then run again at each layout.
    if (widget->isHidden())
        widget->show();
}

QLabel *makeControlLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(13);
    label->setFont(f);
    paintControlLabel(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}
} // namespace

TableView::TableView(Style style, QWidget *parent)
    : QWidget(parent), m_style(style),
      m_background(style == Grouped ? PlatformColors::kGroupedGround : PlatformColors::kGround),
      m_separatorColor(PlatformColors::kSeparator)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    DragArbiter::install();
    m_refreshLabel = makeControlLabel(this);
    m_loadMoreLabel = makeControlLabel(this);
    // The labels were coloured just now, so the first updateControls() need not do it again.
    m_controlColors = controlColors().generation;
    m_stepScrollEnd = new QTimer(this);
    m_stepScrollEnd->setSingleShot(true);
    m_stepScrollEnd->setInterval(kStepScrollEndMs);
    // Wheel and key steps have no release, so the timer running out stands for one. The flag drops
    // before the signal, so a slot finds the run already over; false says that no deceleration
    // follows.
    connect(m_stepScrollEnd, &QTimer::timeout, this, [this] {
        if (!m_stepScrolling)
            return;
        m_stepScrolling = false;
        emit didEndDragging(false);
    });
}

TableView::~TableView()
{
    stopAnimation();
}

// Counts what was last measured, not what the data source would say now, so it agrees with the row
// rectangles until the next reload. A section out of range has 0 rows.
int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < int(m_sections.size()) ? int(m_sections[section].rowHeights.size()) : 0;
}

int TableView::totalRows() const
{
    int n = 0;
    for (const Section &s : m_sections)
        n += int(s.rowHeights.size());
    return n;
}

// A negative answer from the delegate means m_rowHeight. 0 is a height in its own right: the row
// takes no room and layoutContent() makes no cell for it.
double TableView::rowHeightFor(const IndexPath &indexPath)
{
    const double h = m_delegate ? m_delegate->heightForRow(this, indexPath) : -1;
    return h < 0 ? m_rowHeight : h;
}

// Stacks sections and rows with running sums. Row tops count from the first row of their section,
// so a section moves by its top alone. With a table header of 50, a section header of 20 and rows
// of 44 and 60, the section's top is 50, its row tops are 0 and 44, rowsHeight is 104, and without
// a footer the next section starts at 174.
void TableView::computeLayout()
{
    m_sections.clear();
    m_sectionsTop = m_tableHeader ? m_tableHeader->height() : 0;
    if (!m_dataSource)
        return;
    // A negative count would become a huge size_t in resize().
    const int sections = qMax(0, m_dataSource->numberOfSections(this));
    double y = m_sectionsTop;
    m_sections.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        Section &sec = m_sections[size_t(s)];
        sec.top = y;
        sec.headerHeight = m_delegate ? qMax(0.0, m_delegate->heightForHeader(this, s)) : 0;
        sec.footerHeight = m_delegate ? qMax(0.0, m_delegate->heightForFooter(this, s)) : 0;
        const int rows = qMax(0, m_dataSource->numberOfRows(this, s));
        sec.rowTops.resize(size_t(rows));
        sec.rowHeights.resize(size_t(rows));
        double r = 0;
        for (int i = 0; i < rows; ++i) {
            sec.rowTops[size_t(i)] = r;
            sec.rowHeights[size_t(i)] = rowHeightFor({s, i});
            r += sec.rowHeights[size_t(i)];
        }
        sec.rowsHeight = r;
        y += sec.height();
    }
}

double TableView::rowsBottom() const
{
    if (m_sections.empty())
        return m_sectionsTop;
    const Section &last = m_sections.back();
    return last.top + last.height();
}

double TableView::contentHeight() const
{
    double h = rowsBottom();
    if (m_tableFooter)
        h += m_tableFooter->height();
    // The strip takes room under the same condition by which updateControls() shows its label. The
    // two must agree, or the table would scroll into a gap or stop short of the label.
    if (m_loadMoreEnabled && totalRows() > 0)
        h += kLoadMoreHeight;
    return h;
}

// Content of 1000 in a view of 480 stops at 520; content shorter than the view gives 0, not a
// negative limit.
double TableView::maximumOffset() const
{
    return qMax(0.0, contentHeight() - height());
}

// While refreshing the range reaches down to -60, so the clamp after a reload leaves the refresh
// line in view.
double TableView::minimumOffset() const
{
    return m_refreshing ? -kRefreshHeight : 0;
}

// A path outside the measured rows gives a null rectangle, by which reloadData() knows that a
// selected row is gone.
QRectF TableView::rectForRow(const IndexPath &p) const
{
    if (p.section < 0 || p.section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(p.section)];
    if (p.row < 0 || p.row >= int(s.rowHeights.size()))
        return {};
    return QRectF(0, s.top + s.headerHeight + s.rowTops[size_t(p.row)], width(), s.rowHeights[size_t(p.row)]);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRectF(0, s.top, width(), s.height());
}

std::optional<IndexPath> TableView::indexPathForRowAt(const QPointF &point) const
{
    const double y = point.y() + m_offset;
    for (int si = 0; si < int(m_sections.size()); ++si) {
        const Section &s = m_sections[size_t(si)];
        const double rowsTop = s.top + s.headerHeight;
        // Half open, so a point on the border of two rows belongs to the lower one. Points on
        // headers and footers match no row.
        if (y < rowsTop || y >= rowsTop + s.rowsHeight)
            continue;
        const double rel = y - rowsTop;
        // upper_bound finds the first row starting below the point, and the row before it holds
        // the point: with tops 0, 44 and 104, a rel of 50 stops at index 2 and gives row 1. Where
        // a zero-height row shares its top with the next, the later one wins.
        auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), rel);
        const int row = int(it - s.rowTops.begin()) - 1;
        if (row >= 0)
            return IndexPath{si, row};
    }
    return std::nullopt;
}

TableViewCell *TableView::cellForRow(const IndexPath &indexPath) const
{
    return m_visible.value(indexPath, nullptr);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> out;
    for (const IndexPath &p : indexPathsForVisibleRows())
        out << m_visible.value(p);
    return out;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    // A QHash gives its keys in no fixed order; visibleCells() relies on this sort too.
    QList<IndexPath> keys = m_visible.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

int TableView::pooledCellCount() const
{
    int n = 0;
    for (const auto &list : m_pool)
        n += list.size();
    return n;
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    // Takes the cell pooled last, which during a layout pass may be one that just went out of view
    // and is still shown. The cell is then in neither m_pool nor m_visible until layoutContent()
    // enters it for its row.
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

// A path without a cell is passed over, so reloadRows() may name rows that are out of view or name
// one twice. The pooled cell stays a child of the table.
TableViewCell *TableView::recycle(const IndexPath &indexPath, bool keepShown)
{
    TableViewCell *cell = m_visible.take(indexPath);
    if (!cell)
        return nullptr;
    if (!keepShown)
        cell->hide();
    cell->setHighlighted(false);
    m_pool[cell->reuseIdentifier()].append(cell);
    return cell;
}

void TableView::recycleAll()
{
    // recycle() takes entries out of m_visible, so the loop runs over a copy of the keys.
    const auto keys = m_visible.keys();
    for (const IndexPath &p : keys)
        recycle(p);
}

void TableView::reloadData()
{
    hideDeleteButton();
    recycleAll();
    // An entry may be null, where the delegate gave no view or the view is already gone; deleting
    // null does nothing. With the maps cleared, layoutContent() asks the delegate for the views
    // again.
    for (auto &h : m_headers)
        delete h.data();
    for (auto &f : m_footers)
        delete f.data();
    m_headers.clear();
    m_footers.clear();
    computeLayout();
    // The selection is a position, not a piece of data: it stays as long as some row exists at
    // that path.
    if (m_selected && rectForRow(*m_selected).isNull())
        m_selected.reset();
    // Needs the new heights, so it follows computeLayout(). At offset 520 in a view of 480,
    // content that shrinks from 1000 to 600 brings the offset to 120.
    m_offset = qBound(minimumOffset(), m_offset, maximumOffset());
    layoutContent();
}

void TableView::reloadRows(const QList<IndexPath> &rows)
{
    // Without a cell in m_visible, layoutContent() asks the data source for these rows anew. The
    // whole table is measured again, since one changed height moves everything below it.
    for (const IndexPath &p : rows)
        recycle(p);
    computeLayout();
    m_offset = qBound(minimumOffset(), m_offset, maximumOffset());
    layoutContent();
}

void TableView::appendRows(int section)
{
    const bool same = m_dataSource && section >= 0 && section < int(m_sections.size()) &&
                      m_dataSource->numberOfSections(this) == int(m_sections.size()) &&
                      m_sectionsTop == (m_tableHeader ? m_tableHeader->height() : 0);
    const int rows = same ? qMax(0, m_dataSource->numberOfRows(this, section)) : -1;
    // -1 stands for a layout that no longer matches. It is tested first, so m_sections is not
    // indexed with a section that may be out of range.
    if (rows < 0 || rows < int(m_sections[size_t(section)].rowHeights.size())) {
        reloadData();
        return;
    }
    Section &sec = m_sections[size_t(section)];
    const int held = int(sec.rowHeights.size());
    if (rows == held) {
        layoutContent();
        return;
    }
    // The former last row is no longer last: its separator takes the inset.
    if (TableViewCell *last = held > 0 ? m_visible.value({section, held - 1}) : nullptr)
        last->setSeparator(m_separatorStyle == SeparatorSingleLine, m_separatorColor, 15);
    // No reserve to the new count: a page at a time, that would copy every
    // row's place and height once per page.
    double r = sec.rowsHeight;
    for (int i = held; i < rows; ++i) {
        const double h = rowHeightFor({section, i});
        sec.rowTops.push_back(r);
        sec.rowHeights.push_back(h);
        r += h;
    }
    const double grown = r - sec.rowsHeight;
    sec.rowsHeight = r;
    // Row tops are relative to their section, so later sections need just a new top: two new rows
    // of 44 add 88 to each.
    for (size_t s = size_t(section) + 1; s < m_sections.size(); ++s)
        m_sections[s].top += grown;
    m_offset = qBound(minimumOffset(), m_offset, maximumOffset());
    layoutContent();
}

// Finds the rows in view, pools the cells that left, fetches and places the missing ones, then
// places the other views. The data source and delegate are called midway, while m_visible is
// changing, so a call that leads back here returns at once; it is dropped, not run later.
void TableView::layoutContent()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const double top = m_offset;
    const double bottom = m_offset + height();
    const int w = width();

    // Which rows and sections show now.
    QVarLengthArray<IndexPath, 64> needed;
    QVarLengthArray<int, 8> sectionsShown;
    for (int si = 0; si < int(m_sections.size()); ++si) {
        const Section &s = m_sections[size_t(si)];
        if (s.top + s.height() <= top || s.top >= bottom)
            continue;
        sectionsShown.append(si);
        const double rowsTop = s.top + s.headerHeight;
        const double rel = top - rowsTop;
        // Bisects to the row at the top edge, so the cost hardly grows with the length of the
        // section. While the section's header is still in view rel is negative, the search gives
        // begin(), and qMax turns -1 into row 0.
        auto it = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), rel);
        int row = qMax(0, int(it - s.rowTops.begin()) - 1);
        for (; row < int(s.rowTops.size()) && rowsTop + s.rowTops[size_t(row)] < bottom; ++row) {
            // The row found can lie wholly above the edge, when the view begins in the section's
            // footer.
            if (rowsTop + s.rowTops[size_t(row)] + s.rowHeights[size_t(row)] > top &&
                s.rowHeights[size_t(row)] > 0)
                needed.append(IndexPath{si, row});
        }
    }
    // Rows that went out of view go to the pool but stay shown until the new
    // rows are placed: a cell handed out again in this pass only moves.
    QVarLengthArray<IndexPath, 32> gone;
    // needed was filled in ascending order, as binary_search requires. The paths are gathered
    // first because recycle() changes m_visible, which must not happen while iterating over it.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        if (!std::binary_search(needed.cbegin(), needed.cend(), it.key()))
            gone.append(it.key());
    QVarLengthArray<TableViewCell *, 32> leaving;
    for (const IndexPath &p : gone)
        leaving.append(recycle(p, true));

    QVarLengthArray<TableViewCell *, 32> placed;
    for (const IndexPath &p : needed) {
        TableViewCell *cell = m_visible.value(p);
        if (!cell && m_dataSource) {
            cell = m_dataSource->cellForRow(this, p);
            if (!cell)
                continue;
            // Should the data source answer with a cell that is still pooled, it leaves the pool
            // here, so that it cannot be handed out for a second row.
            for (auto &list : m_pool)
                list.removeAll(cell);
            // Cells stay below the headers and the table's own controls; a
            // cell keeps its place among the children while it is pooled.
            if (cell->parentWidget() != this) {
                cell->setParent(this);
                // setParent() puts the cell above its new siblings and hides it, so it has to be
                // lowered again; placeShown() below shows it.
                cell->m_stacked = false;
            }
            if (!cell->m_stacked) {
                cell->lower();
                cell->m_stacked = true;
            }
            m_visible.insert(p, cell);
            placed.append(cell);
            const bool lastInSection = p.row == numberOfRows(p.section) - 1;
            // A pooled cell still has the separator of its former row, so it is set for each cell
            // fetched. 0 draws it across the full width.
            cell->setSeparator(m_separatorStyle == SeparatorSingleLine, m_separatorColor,
                               lastInSection && m_style == Grouped ? 0 : 15);
            // The table holds the selection, not the cell: a selected row that scrolls away and
            // comes back is marked again here. The delegate is called after this and can override
            // it.
            cell->setSelected(m_selected && *m_selected == p);
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, p);
        }
        if (!cell)
            continue;
        // A table lays out at every page and scroll step: a cell in place
        // and shown is left as it is.
        const QRectF r = rectForRow(p);
        // The height is the difference of the rounded edges, so neighbours meet without gap or
        // overlap. Two rows of 44.5 from 0 cover 0 to 45 and 45 to 89.
        placeShown(cell,
                   QRect(0, qRound(r.top() - top), w, qRound(r.bottom() - top) - qRound(r.top() - top)));
    }
    for (TableViewCell *cell : leaving)
        if (!std::count(placed.cbegin(), placed.cend(), cell))
            cell->hide();

    // Section headers and footers.
    for (int si : sectionsShown) {
        const Section &s = m_sections[size_t(si)];
        if (s.headerHeight > 0 && m_delegate) {
            // A null view is stored as well, so a delegate without a header for this section is
            // not asked again at each scroll step.
            if (!m_headers.contains(si)) {
                QWidget *v = m_delegate->viewForHeader(this, si);
                if (v)
                    v->setParent(this);
                m_headers.insert(si, v);
            }
            // Plain tables keep the header of the top section pinned.
            double y = s.top - top;
            // Held at 0 while its section passes, then pushed out by the section's end. With top
            // 100, height 300 and a header of 20, offset 250 lifts y from -150 to 0, and offset
            // 390 limits it to -10.
            if (m_style == Plain)
                y = qMin(qMax(y, 0.0), s.top + s.height() - s.headerHeight - top);
            if (QWidget *v = m_headers.value(si)) {
                v->setGeometry(0, qRound(y), w, qRound(s.headerHeight));
                // A new view was hidden by setParent(), so it passes here too and is raised above
                // the cells once, not at each step.
                if (v->isHidden()) {
                    v->raise();
                    v->show();
                }
            }
        }
        if (s.footerHeight > 0 && m_delegate) {
            if (!m_footers.contains(si)) {
                QWidget *v = m_delegate->viewForFooter(this, si);
                if (v)
                    v->setParent(this);
                m_footers.insert(si, v);
            }
            if (QWidget *v = m_footers.value(si)) {
                v->setGeometry(0, qRound(s.top + s.height() - s.footerHeight - top), w,
                               qRound(s.footerHeight));
                v->show();
            }
        }
    }
    // Hidden but kept, so a section that scrolls back needs no new view from the delegate.
    for (auto it = m_headers.begin(); it != m_headers.end(); ++it)
        if (*it && !sectionsShown.contains(it.key()))
            (*it)->hide();
    for (auto it = m_footers.begin(); it != m_footers.end(); ++it)
        if (*it && !sectionsShown.contains(it.key()))
            (*it)->hide();

    if (m_tableHeader) {
        m_tableHeader->setGeometry(0, qRound(-top), w, m_tableHeader->height());
        m_tableHeader->show();
    }
    if (m_tableFooter) {
        m_tableFooter->setGeometry(0, qRound(rowsBottom() - top), w, m_tableFooter->height());
        m_tableFooter->show();
    }
    if (m_emptyView) {
        // Rows count, not sections: a table with section headers but no rows still shows the view.
        // It starts below the table header and is raised over the section headers.
        const bool empty = totalRows() == 0;
        if (empty) {
            const int y = qRound(m_sectionsTop - top);
            m_emptyView->setGeometry(0, y, w, qMax(0, height() - y));
            m_emptyView->raise();
        }
        m_emptyView->setVisible(empty);
    }
    updateControls();
    // Each way out after the guard is set has to pass here, or all later layouts would return at
    // once.
    m_inLayout = false;
    update();
}

void TableView::setColorResolver(ColorResolver resolver)
{
    controlColors().resolver = std::move(resolver);
    skinChanged();
}

// Raises the count and touches no table; each one compares it with its own m_controlColors in
// updateControls().
void TableView::skinChanged()
{
    ++controlColors().generation;
}

void TableView::updateControls()
{
    if (m_controlColors != controlColors().generation) {
        m_controlColors = controlColors().generation;
        paintControlLabel(m_refreshLabel);
        paintControlLabel(m_loadMoreLabel);
    }
    const int w = width();
    if (m_refreshEnabled && (m_offset < 0 || m_refreshing)) {
        QString text;
        if (m_refreshing)
            text = QStringLiteral("正在刷新...");
        else if (m_offset <= -kRefreshHeight)
            text = QStringLiteral("松开即可刷新");
        else
            text = QStringLiteral("下拉可以刷新");
        m_refreshLabel->setText(text);
        // The label's lower edge follows the top of the content. At offset -20 it stands at y -40
        // with a third in view; at -60 it stands at 0, in full view, just where the text changes
        // to the release hint.
        placeShown(m_refreshLabel, QRect(0, qRound(-kRefreshHeight - m_offset), w, int(kRefreshHeight)));
    } else {
        m_refreshLabel->hide();
    }
    if (m_loadMoreEnabled && totalRows() > 0) {
        QString text;
        if (m_noMoreData)
            text = QStringLiteral("没有更多数据了");
        else if (m_loadingMore)
            text = QStringLiteral("正在加载更多的数据...");
        else
            text = QStringLiteral("点击或上拉加载更多");
        m_loadMoreLabel->setText(text);
        // Rows, table footer, then this label: the order in which contentHeight() adds them up, so
        // at the maximum offset of a scrollable table the label ends at the bottom edge.
        double y = rowsBottom() + (m_tableFooter ? m_tableFooter->height() : 0);
        placeShown(m_loadMoreLabel, QRect(0, qRound(y - m_offset), w, int(kLoadMoreHeight)));
    } else {
        m_loadMoreLabel->hide();
    }
}

void TableView::setTableHeaderView(QWidget *view)
{
    // The table owns the view, so a replaced one is deleted, while passing the same one again
    // keeps it. Null just removes the header. The reload is needed because the header's height
    // decides where the sections start.
    if (m_tableHeader && m_tableHeader != view)
        delete m_tableHeader.data();
    m_tableHeader = view;
    if (view)
        view->setParent(this);
    reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter && m_tableFooter != view)
        delete m_tableFooter.data();
    m_tableFooter = view;
    if (view)
        view->setParent(this);
    reloadData();
}

void TableView::setEmptyView(QWidget *view)
{
    if (m_emptyView && m_emptyView != view)
        delete m_emptyView.data();
    m_emptyView = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    // Nothing is measured again, as the view adds no height to the content; the layout decides
    // whether it shows.
    layoutContent();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Pooled cells are left alone: layoutContent() sets their separator when they are used again.
    for (auto it = m_visible.begin(); it != m_visible.end(); ++it)
        (*it)->setSeparator(style == SeparatorSingleLine, m_separatorColor, 15);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TableView::setRefreshEnabled(bool enabled)
{
    m_refreshEnabled = enabled;
    if (!enabled && m_refreshing)
        endRefreshing();
    updateControls();
}

void TableView::beginRefreshing()
{
    if (!m_refreshEnabled || m_refreshing)
        return;
    // Set before the move, since minimumOffset() admits -60 only while refreshing, and before the
    // signal, so a slot that calls endRefreshing() directly finds a refresh to end.
    m_refreshing = true;
    // The refreshed rows replace the ones a load-more in flight would extend.
    m_loadingMore = false;
    // Rest with the refresh line in view, from above or below.
    animateTo(-kRefreshHeight);
    updateControls();
    emit refreshRequested();
}

void TableView::endRefreshing()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    // A table scrolled down in the meantime stays where it is; one resting above its top glides
    // back.
    if (m_offset < 0)
        animateTo(0);
    updateControls();
}

void TableView::setLoadMoreEnabled(bool enabled)
{
    m_loadMoreEnabled = enabled;
    if (!enabled)
        m_loadingMore = false;
    layoutContent();
}

void TableView::endLoadingMore()
{
    m_loadingMore = false;
    updateControls();
}

void TableView::setNoMoreData(bool noMore)
{
    m_noMoreData = noMore;
    if (noMore)
        m_loadingMore = false;
    updateControls();
}

void TableView::userScrolled()
{
    if (!m_loadMoreEnabled || m_loadingMore || m_noMoreData || m_refreshing || totalRows() == 0)
        return;
    // The footer is in full view.
    if (m_offset + height() >= contentHeight() - 1) {
        // The test leaves one pixel of slack: content of 1000 in a view of 480 asks from offset
        // 519 on. The flag goes up before the signal, so further steps at the end do not ask
        // again, and a slot that calls endLoadingMore() at once has the last word.
        m_loadingMore = true;
        updateControls();
        emit loadMoreRequested();
    }
}

void TableView::resizeEvent(QResizeEvent *)
{
    // Grown taller under its offset (its screen's bars slid away at its
    // end), the table would show blank past its end until scrolled back:
    // the offset comes back to the new end, a settling one too.
    const double end = qMax(minimumOffset(), maximumOffset());
    // With content of 1000, a view growing from 480 to 560 moves the end from 520 to 440. An
    // animation bound beyond it gets the new target; an offset being dragged is not corrected
    // here.
    if (m_animation && m_animation->endValue().toDouble() > end)
        animateTo(end);
    else if (!m_dragging && !m_animation && m_offset > end)
        applyOffset(end);
    layoutContent();
}

void TableView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

} // namespace kerav
