#pragma once

#include "platform/ui/DragArbiter.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace kerav {

class TableView;

// The letter index at the right edge of a sectioned list: touching or
// dragging over a letter scrolls the table to that section's top.
class TableIndexView : public QWidget, public TakesDrags
{
    Q_OBJECT
public:
    static constexpr double kWidth = 18;

    explicit TableIndexView(TableView *table, QWidget *parent = nullptr);

    void setTitles(const QStringList &titles);
    QStringList titles() const { return m_titles; }
    void setTextColor(const QColor &color);

    // The section under a point, -1 when none.
    int sectionAt(const QPointF &point) const;

signals:
    void sectionChosen(int section);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void choose(const QPointF &point);
    double rowHeight() const;

    TableView *m_table;
    QStringList m_titles;
    QColor m_color;
    int m_last = -1;
};

} // namespace kerav
