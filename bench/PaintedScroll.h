#pragma once

// The painted scroll that the list benchmarks share: a screenful at a time
// from top to bottom, each painted as the screen would paint it, for our
// table and for a bare floor showing the same rows.
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace bench {

// Answers the screens painted.
inline int paintedScroll(QWidget *view, int maximum, int step, const std::function<void(int)> &scrollTo,
                         const std::function<void(const QImage &)> &seen = {})
{
    int screens = 0;
    for (int y = 0;; y = std::min(y + step, maximum)) {
        scrollTo(y);
        const QPixmap frame = view->grab();
        benchmark::DoNotOptimize(frame);
        if (seen)
            seen(frame.toImage().convertToFormat(QImage::Format_ARGB32));
        ++screens;
        if (y >= maximum)
            return screens;
    }
}

inline int paintedScroll(kerav::TableView &table, int step,
                         const std::function<void(const QImage &)> &seen = {})
{
    return paintedScroll(
        &table, int(table.maximumOffset()), step, [&](int y) { table.setContentOffset(y); }, seen);
}

// A row of the floor: its top and height in points, and the item its cell
// is filled for (none: the row shows the background, as a section header
// without a view does).
struct BareRow
{
    double top = 0;
    double height = 0;
    int item = -1;
};

// A section's header in the floor: its view, placed as a plain table pins
// it (at the top while its section is under it, pushed up by the next).
struct BareHeader
{
    double top = 0;
    double height = 0;
    double sectionBottom = 0;
    QWidget *view = nullptr;
};

// The floor of a painted scroll: the rows placed on whole pixels as the
// table places them, each row's cell (a child, as the table's are) filled
// once when the row comes on screen; a row that leaves gives its cell back
// for the next row that comes. No scrolling machinery, no reuse bookkeeping
// beyond that, the same separators, the sections' headers over the rows.
template <class Cell> class BareRows : public QWidget
{
public:
    using Fill = std::function<void(Cell &cell, int item)>;

    BareRows(std::vector<BareRow> rows, Fill fill, int height)
        : m_rows(std::move(rows)), m_fill(std::move(fill))
    {
        resize(320, height);
        for (const BareRow &row : m_rows)
            m_tops.push_back(row.top);
        m_contentHeight = m_rows.empty() ? 0 : m_rows.back().top + m_rows.back().height;
        show();
        setOffset(0);
    }

    int maximum() const { return int(std::max(0.0, m_contentHeight - height())); }
    int fills() const { return m_fills; }

    // Headers in the order of their sections, made beforehand (a table
    // makes each once and keeps it).
    void setHeaders(std::vector<BareHeader> headers)
    {
        m_headers = std::move(headers);
        m_headerTops.clear();
        for (BareHeader &header : m_headers) {
            m_headerTops.push_back(header.top);
            header.view->setParent(this);
            header.view->hide();
        }
        setOffset(m_offset);
    }

    void setOffset(int offset)
    {
        m_offset = offset;
        const double bottom = offset + height();
        std::map<int, Cell *> shown;
        auto first = std::upper_bound(m_tops.begin(), m_tops.end(), double(offset));
        for (size_t i = size_t(std::max<ptrdiff_t>(0, first - m_tops.begin() - 1));
             i < m_rows.size() && m_rows[i].top < bottom; ++i) {
            const BareRow &row = m_rows[i];
            if (row.item >= 0 && row.height > 0 && row.top + row.height > offset)
                shown.emplace(int(i), nullptr);
        }
        for (const auto &[row, cell] : m_shown) {
            if (auto kept = shown.find(row); kept != shown.end())
                kept->second = cell;
            else
                m_pool.push_back(cell);
        }
        for (auto &[row, cell] : shown) {
            if (!cell) {
                if (m_pool.empty()) {
                    cell = new Cell;
                    cell->setParent(this);
                    cell->lower();
                    cell->setSeparator(true, QColor(200, 199, 204), 15);
                } else {
                    cell = m_pool.back();
                    m_pool.pop_back();
                    cell->prepareForReuse();
                }
                m_fill(*cell, m_rows[size_t(row)].item);
                ++m_fills;
            }
            cell->setGeometry(placeOf(row));
            cell->show();
        }
        for (Cell *cell : m_pool)
            cell->hide();
        m_shown = std::move(shown);
        placeHeaders();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }

private:
    void placeHeaders()
    {
        if (m_headers.empty())
            return;
        const double top = m_offset;
        const double bottom = top + height();
        const size_t first = size_t(std::max<ptrdiff_t>(
            0, std::upper_bound(m_headerTops.begin(), m_headerTops.end(), top) - m_headerTops.begin() - 1));
        for (size_t i = m_shownHeaders.first; i < m_shownHeaders.second; ++i)
            if (i < first || m_headers[i].top >= bottom)
                m_headers[i].view->hide();
        size_t end = first;
        for (; end < m_headers.size() && m_headers[end].top < bottom; ++end) {
            const BareHeader &header = m_headers[end];
            if (header.sectionBottom <= top)
                continue;
            const double y =
                std::min(std::max(header.top - top, 0.0), header.sectionBottom - header.height - top);
            header.view->setGeometry(0, qRound(y), width(), qRound(header.height));
            if (header.view->isHidden()) {
                header.view->raise();
                header.view->show();
            }
        }
        m_shownHeaders = {first, end};
    }

    QRect placeOf(int row) const
    {
        const BareRow &r = m_rows[size_t(row)];
        const int top = qRound(r.top - m_offset);
        return QRect(0, top, width(), qRound(r.top + r.height - m_offset) - top);
    }

    std::vector<BareRow> m_rows;
    std::vector<double> m_tops;
    Fill m_fill;
    double m_contentHeight = 0;
    int m_offset = 0;
    std::map<int, Cell *> m_shown;
    std::vector<Cell *> m_pool;
    int m_fills = 0;
    std::vector<BareHeader> m_headers;
    std::vector<double> m_headerTops;
    std::pair<size_t, size_t> m_shownHeaders{0, 0};
};

// Runs the benchmark over the floor; answers the screens painted in a round.
template <class Cell> int scrollBare(benchmark::State &state, BareRows<Cell> &rows)
{
    int screens = 0;
    for (auto _ : state)
        screens = paintedScroll(&rows, rows.maximum(), rows.height(), [&](int y) { rows.setOffset(y); });
    return screens;
}

// Whether the table and the floor paint the same frames, screen by screen,
// and fill as many rows doing so.
// (tableFills counts the rows the table's data source fills.)
template <class Cell> bool sameFrames(kerav::TableView &table, const int &tableFills, BareRows<Cell> &rows)
{
    if (int(table.maximumOffset()) != rows.maximum())
        return false;
    std::vector<QImage> frames;
    const int before = rows.fills();
    const int tableBefore = tableFills;
    paintedScroll(table, table.height(), [&](const QImage &frame) { frames.push_back(frame); });
    const int fillsOfTable = tableFills - tableBefore;
    size_t at = 0;
    bool same = true;
    paintedScroll(
        &rows, rows.maximum(), rows.height(), [&](int y) { rows.setOffset(y); },
        [&](const QImage &frame) { same = same && at < frames.size() && frames[at++] == frame; });
    return same && at == frames.size() && rows.fills() - before == fillsOfTable;
}

// Whether the floor paints the frames of a table shown by `show` over the
// source (its data source and delegate, counting its fills).
template <class Cell, class Source>
bool paintsTheTable(BareRows<Cell> &rows, Source &source, void (*show)(kerav::TableView &, Source &))
{
    kerav::TableView table;
    show(table, source);
    const bool same = sameFrames(table, source.fills, rows);
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
    return same;
}

} // namespace bench
