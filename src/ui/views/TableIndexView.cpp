/*
 * Shows section titles as a centred column and turns presses and drags over it into table
 * scrolling. Both mouse handlers go through choose(), which asks sectionAt() for the title and
 * acts only when it differs from m_last. Painting and hit testing work out the same row height and
 * top, so the two must change together.
 */
#include "ui/views/TableIndexView.h"

#include "platform/ui/PlatformColors.h"
#include "platform/ui/TableView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kerav {

namespace {
constexpr double kLetterHeight = 16;
}

TableIndexView::TableIndexView(TableView *table, QWidget *parent) : QWidget(parent), m_table(table)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TableIndexView::setTitles(const QStringList &titles)
{
    m_titles = titles;
    m_last = -1;
    update();
}

void TableIndexView::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

double TableIndexView::rowHeight() const
{
    if (m_titles.isEmpty())
        return kLetterHeight;
    // Rows shrink to fit when the titles would not: 26 titles in a height of 260 get 10 each
    // instead of 16.
    return std::min(kLetterHeight, double(height()) / double(m_titles.size()));
}

int TableIndexView::sectionAt(const QPointF &point) const
{
    if (m_titles.isEmpty())
        return -1;
    // With 10 titles in a height of 400 the column starts at 120, so y = 150 gives 30 / 16, index
    // 1. Points above or below the column count as the first or last title.
    const double top = (height() - rowHeight() * double(m_titles.size())) / 2;
    const int index = int((point.y() - top) / rowHeight());
    return std::clamp(index, 0, int(m_titles.size()) - 1);
}

void TableIndexView::choose(const QPointF &point)
{
    const int section = sectionAt(point);
    if (section < 0 || section == m_last)
        return;
    m_last = section;
    // A section without rows has nothing to scroll to, but sectionChosen() is still emitted for
    // it.
    if (m_table && section < m_table->numberOfSections() && m_table->numberOfRows(section) > 0)
        m_table->scrollToRow(IndexPath{section, 0}, TableView::PositionTop, false);
    emit sectionChosen(section);
}

void TableIndexView::mousePressEvent(QMouseEvent *event)
{
    // Forgetting the last section lets a new press on the same letter scroll there again.
    m_last = -1;
    choose(event->position());
}

void TableIndexView::mouseMoveEvent(QMouseEvent *event)
{
    choose(event->position());
}

void TableIndexView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_color.isValid() ? m_color : PlatformColors::kTint);
    const double h = rowHeight();
    const double top = (height() - h * double(m_titles.size())) / 2;
    for (qsizetype i = 0; i < m_titles.size(); ++i)
        painter.drawText(QRectF(0, top + h * double(i), width(), h), Qt::AlignCenter, m_titles.at(i));
}

} // namespace kerav
