// Loading a list of 10,000 rows page by page (10 rows a page, each page asked
// when the last one has come, rows measured and keyed by id as the app's
// lists do) beside its floor: the same rows through the same table loaded as
// one page.
#include "Run.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/lists/PagedListController.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kerav;

namespace {

struct Row
{
    QString id;
    QString title;
};

// Ids run from 1 to count, so no two rows share a key.
QList<std::shared_ptr<Row>> rows(int count)
{
    QList<std::shared_ptr<Row>> out;
    for (int i = 0; i < count; ++i)
        out.append(std::make_shared<Row>(
            Row{QString::number(i + 1), QStringLiteral("第 %1 行：今天的工作很顺利").arg(i + 1)}));
    return out;
}

class Heights : public TableViewDelegate
{
public:
    explicit Heights(PagedListController *list) : m_list(list) {}
    // Wraps the title at 280 wide and adds 20 to the measured height; an index with no record gets
    // 0.
    double heightForRow(TableView *, const IndexPath &indexPath) override
    {
        const auto row = m_list->recordAt<Row>(indexPath.row);
        return row ? m_metrics.boundingRect(QRectF(0, 0, 280, 1000), Qt::TextWordWrap, row->title).height() +
                         20
                   : 0;
    }

private:
    PagedListController *m_list;
    // Made once per Heights, so measuring a row builds no font.
    QFontMetricsF m_metrics{QFont()};
};

// Loads every row in pages of pageSize; answers the rows shown.
int load(const QList<std::shared_ptr<Row>> &all, int pageSize)
{
    TableView table;
    table.resize(320, 568);
    PagedListController list(&table, nullptr, PagedList::LastPageFlag);
    Heights heights(&list);
    table.setDelegate(&heights);
    list.setRecordId<Row>([](const Row &row) { return row.id; });
    // Calls result before returning, so a page is answered within the request itself. all is held
    // by reference and must outlive the list.
    list.setFetch([&all, pageSize](int page, ServerResultBlock result) {
        auto info = std::make_shared<ServerReturnInfo>();
        info->bSuccess = true;
        // Pages count from 1: with ten a page, page 3 takes mid(20, 10), the rows with ids 21 to
        // 30.
        info->data = QVariant::fromValue(all.mid((page - 1) * pageSize, pageSize));
        // The last-page flag: for 10,000 rows by ten it turns true at page 1000, and with one page
        // of all the rows, at page 1.
        info->data2 = page * pageSize >= all.size();
        result(info);
    });
    list.setCell<Row>([](TableView *tableView, const std::shared_ptr<Row> &row, const IndexPath &) {
        TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("row"));
        if (!cell)
            cell = new TableViewCell(QStringLiteral("row"));
        cell->textLabel()->setText(row->title);
        return cell;
    });
    list.refresh();
    // The condition does the work. A refused loadMore also ends the loop, and the callers then
    // catch the short count.
    while (!list.list()->isLastPage() && list.list()->loadMore()) {
    }
    const int shown = table.numberOfRows(0);
    // heights is destroyed before table, being declared later, so the table must drop its pointer
    // first.
    table.setDelegate(nullptr);
    return shown;
}

void BM_PageByPage(benchmark::State &state)
{
    // Built outside the timed loop, so only loading counts.
    const auto all = rows(int(state.range(0)));
    for (auto _ : state) {
        if (load(all, 10) != all.size()) {
            state.SkipWithError("rows are missing");
            return;
        }
    }
}

void BM_AllAtOnce(benchmark::State &state)
{
    const auto all = rows(int(state.range(0)));
    for (auto _ : state) {
        // A page as long as the list makes page 1 hold every row.
        if (load(all, int(all.size())) != all.size()) {
            state.SkipWithError("rows are missing");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_PageByPage)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllAtOnce)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::run(argc, argv);
}
