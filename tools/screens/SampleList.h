/*
 * Provides table rows in the skin's colours and a simple screen that lists strings in such rows.
 * SampleList is both data source and delegate of its table: viewDidLoad creates the table, and
 * each reload makes it ask numberOfRows and cellForRow, which read the strings given at
 * construction. Colours are set only when a cell is created, so a reused cell keeps those it was
 * made with. The free function offers the same kind of row to other lists and leaves the text to
 * its caller.
 */
#pragma once

#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QStringList>

namespace kerav::screens {

// A reusable title-and-detail row in the skin's colours, as the app's lists draw theirs.
inline TableViewCell *skinnedSubtitleCell(TableView *table, const QString &identifier)
{
    // A reused cell comes back with the text of its earlier row, so the caller sets both labels
    // each time.
    TableViewCell *cell = table->dequeueReusableCell(identifier);
    if (cell)
        return cell;
    cell = new TableViewCell(TableViewCell::Subtitle, identifier);
    cell->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    // palette() gives a value to change, which has no effect until it is set on the label again.
    QPalette pal = cell->textLabel()->palette();
    pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    cell->textLabel()->setPalette(pal);
    pal = cell->detailTextLabel()->palette();
    pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    cell->detailTextLabel()->setPalette(pal);
    return cell;
}

// A screen with a plain list of rows, for filling sample pages.
class SampleList : public ViewController, public TableViewDataSource, public TableViewDelegate
{
public:
    SampleList(QStringList rows, double top = 0) : m_rows(std::move(rows)), m_top(top) {}

    // Stays null until viewDidLoad has run.
    TableView *table = nullptr;

protected:
    void viewDidLoad() override
    {
        table = new TableView(TableView::Plain, this);
        table->setDataSource(this);
        table->setDelegate(this);
        table->setRowHeight(56);
        // The rows draw in the skin's colours, as the app's lists do.
        table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
        // The table fills what is left below the top margin: with a top of 64 in a height of 600
        // it is 536 high.
        table->setGeometry(0, int(m_top), width(), height() - int(m_top));
        table->reloadData();
    }
    void resizeEvent(QResizeEvent *) override
    {
        // A resize can arrive before viewDidLoad has made the table.
        if (table) {
            table->setGeometry(0, int(m_top), width(), height() - int(m_top));
            table->reloadData();
        }
    }
    int numberOfRows(TableView *, int) override { return int(m_rows.size()); }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &p) override
    {
        TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Subtitle, QStringLiteral("row"));
            cell->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
            cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
            QPalette pal = cell->textLabel()->palette();
            pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
            cell->textLabel()->setPalette(pal);
            pal = cell->detailTextLabel()->palette();
            pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
            cell->detailTextLabel()->setPalette(pal);
        }
        // Set outside the branch above, since a reused cell still shows another row.
        cell->textLabel()->setText(m_rows[p.row]);
        // The minutes stay two digits and below 60: row 0 gives 09:10, row 49 gives 09:59, and row
        // 50 starts again at 09:10.
        cell->detailTextLabel()->setText(QStringLiteral("2026-12-12 09:%1 · 张伟").arg(10 + p.row % 50));
        cell->setAccessoryType(TableViewCell::DisclosureIndicator);
        return cell;
    }

private:
    QStringList m_rows;
    double m_top;
};

} // namespace kerav::screens
