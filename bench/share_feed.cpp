// A 1,000-share feed: the time to compute every row height beside its floor
// (the same texts measured the same way with fonts made once, checked to give
// the same heights); a scroll from top to bottom through the table with
// reused rows, reporting the rows created and the resident memory before and
// after; a page-by-page painted scroll through the table beside a bare floor
// painting the same frames (the same heights on the same pixels, each row
// drawn by the same cell, filled once while it is on screen); a search list
// of the same shares reloaded as when a share's detail is left, its heights
// from the share lists' cache, beside the same reload with the heights in an
// array; and the memory held per share with the heights measured, at 10,000
// and 100,000 shares.
#include "Run.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "platform/AppFolders.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "share/ShareTextFit.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/ShareRowHeights.h"

#include "PaintedScroll.h"
#include "Smoke.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>

using namespace kerav;

namespace {

constexpr int kShares = 1000;

QList<std::shared_ptr<BlogVo>> feed(int count = kShares)
{
    QList<std::shared_ptr<BlogVo>> shares;
    shares.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto blog = std::make_shared<BlogVo>();
        blog->streamId = QString::number(i + 1);
        blog->strBlogType = i % 5 == 0   ? QStringLiteral("vote")
                            : i % 7 == 0 ? QStringLiteral("qa")
                                         : QStringLiteral("blog");
        blog->strTitle = QStringLiteral("第 %1 条分享：车间里的一天").arg(i + 1);
        blog->strText = QString(QStringLiteral("今天的工作很顺利，记录几句。")).repeated(1 + i % 6);
        blog->strCreateByName = QStringLiteral("用户%1").arg(i % 300);
        blog->strCreateDate = QStringLiteral("2026-12-01 08:30:00");
        if (i % 3 == 0)
            blog->aryPictureUrl = {QStringLiteral("http://127.0.0.1:1/p%1-mid.jpg").arg(i)};
        if (i % 11 == 0)
            blog->strShareLink = QStringLiteral("https://example.com/%1").arg(i);
        shares.append(blog);
    }
    return shares;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

class Feed : public TableViewDataSource, public TableViewDelegate
{
public:
    QList<std::shared_ptr<BlogVo>> shares = feed();
    int created = 0;
    int fills = 0;
    QHash<const BlogVo *, double> heights;

    int numberOfRows(TableView *, int) override { return int(shares.size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell =
            static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
        if (!cell) {
            cell = new ShareListCell;
            ++created;
        }
        cell->setEntity(shares.at(path.row));
        ++fills;
        return cell;
    }
    double heightForRow(TableView *table, const IndexPath &path) override
    {
        const BlogVo *blog = shares.at(path.row).get();
        auto it = heights.find(blog);
        if (it == heights.end())
            it = heights.insert(blog, ShareListCell::heightFor(*blog, table->width()));
        return *it;
    }
};

// Both sides measure every row once before timing (the floor to check its
// heights), so that neither starts its timing from colder caches.
void BM_RowHeights(benchmark::State &state)
{
    const auto shares = feed();
    for (const auto &blog : shares)
        benchmark::DoNotOptimize(ShareListCell::heightFor(*blog, 320));
    for (auto _ : state) {
        double total = 0;
        for (const auto &blog : shares)
            total += ShareListCell::heightFor(*blog, 320);
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = kShares;
}

// The same measure as the rows', with the two fonts made beforehand.
double bareHeight(const BlogVo &blog, const QFont &title, const QFont &content, double screenWidth)
{
    if (!blog.aryPictureUrl.isEmpty() || !blog.aryVideoUrl.isEmpty())
        return ShareListCell::heightFor(blog, screenWidth);
    const double width = screenWidth - 75;
    const auto measure = [width](const QString &text, const QFont &font) {
        if (text.isEmpty())
            return 0.0;
        const QRectF rect = QFontMetricsF(font).boundingRect(
            QRectF(0, 0, width, std::numeric_limits<double>::max()), Qt::TextWordWrap, text);
        return rect.height();
    };
    double height = measure(blog.strTitle, title) + 74.5 + 9;
    height += blog.strShareLink.isEmpty() ? measure(blog.strText, content) : 32;
    return height + 40;
}

void BM_RowHeightsCachedFonts(benchmark::State &state)
{
    const auto shares = feed();
    const QFont title = ShareTextFit::titleFont();
    const QFont content = ShareTextFit::contentFont();
    for (const auto &blog : shares) {
        if (bareHeight(*blog, title, content, 320) != ShareListCell::heightFor(*blog, 320)) {
            state.SkipWithError("the floor does not give the rows' heights");
            return;
        }
    }
    for (auto _ : state) {
        double total = 0;
        for (const auto &blog : shares)
            total += bareHeight(*blog, title, content, 320);
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = kShares;
}

void BM_ScrollFeed(benchmark::State &state)
{
    for (auto _ : state) {
        {
            Feed data;
            TableView table;
            table.resize(320, 568 - 64 - 49);
            table.setDataSource(&data);
            table.setDelegate(&data);
            table.reloadData();
            const long before = residentKb();
            for (double y = 0; y <= table.maximumOffset(); y += 120)
                table.setContentOffset(y);
            table.setContentOffset(table.maximumOffset());
            const long after = residentKb();
            state.counters["cells_created"] = data.created;
            state.counters["rss_before_kb"] = double(before);
            state.counters["rss_after_kb"] = double(after);
            table.setDataSource(nullptr);
            table.setDelegate(nullptr);
        }
        state.PauseTiming();
        // Rows and pictures let go of are deleted by the event loop: let it
        // run between rounds, or each round counts the last one's leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

constexpr int kFeedHeight = 568 - 64 - 49;

// Shows the feed's table of the rows.
void showFeed(TableView &table, Feed &data)
{
    table.resize(320, kFeedHeight);
    table.setDataSource(&data);
    table.setDelegate(&data);
    table.show();
    table.reloadData();
}

void BM_ScrollFeedPainted(benchmark::State &state)
{
    Feed data;
    TableView table;
    showFeed(table, data);
    int pages = 0;
    for (auto _ : state)
        pages = bench::paintedScroll(table, kFeedHeight);
    state.counters["pages"] = pages;
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
}

// The feed's rows for the floor: the same heights, one after the other.
std::vector<bench::BareRow> feedRows(const QList<std::shared_ptr<BlogVo>> &shares)
{
    std::vector<bench::BareRow> rows;
    double top = 0;
    for (int i = 0; i < int(shares.size()); ++i) {
        const double height = ShareListCell::heightFor(*shares.at(i), 320);
        rows.push_back({top, height, i});
        top += height;
    }
    return rows;
}

// Each row is the feed's own cell, filled once while the row is on screen
// and drawn in place; checked once to paint the table's frames.
void BM_ScrollFeedBare(benchmark::State &state)
{
    const QList<std::shared_ptr<BlogVo>> shares = feed();
    bench::BareRows<ShareListCell> rows(
        feedRows(shares), [&](ShareListCell &cell, int item) { cell.setEntity(shares.at(item)); },
        kFeedHeight);
    static const bool same = [] {
        Feed data;
        bench::BareRows<ShareListCell> check(
            feedRows(data.shares),
            [&](ShareListCell &cell, int item) { cell.setEntity(data.shares.at(item)); }, kFeedHeight);
        return bench::paintsTheTable(check, data, showFeed);
    }();
    if (!same) {
        state.SkipWithError("the floor does not paint the table's frames");
        return;
    }
    state.counters["pages"] = bench::scrollBare(state, rows);
}

// A search list's table, its heights from the share lists' cache or, for
// the floor, from an array in the rows' order.
class SearchList : public TableViewDataSource, public TableViewDelegate
{
public:
    explicit SearchList(bool fromArray) : m_fromArray(fromArray)
    {
        for (const auto &blog : shares)
            known.push_back(ShareListCell::heightFor(*blog, 320));
    }

    QList<std::shared_ptr<BlogVo>> shares = feed();
    ShareRowHeights heights;
    std::vector<double> known;

    int numberOfRows(TableView *, int) override { return int(shares.size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell =
            static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
        if (!cell)
            cell = new ShareListCell;
        cell->setEntity(shares.at(path.row));
        return cell;
    }
    double heightForRow(TableView *table, const IndexPath &path) override
    {
        return m_fromArray ? known[size_t(path.row)] : heights.heightFor(shares.at(path.row), table->width());
    }

private:
    const bool m_fromArray;
};

// Each round is one reload of the shown list, the rows measured before.
void reloadSearchList(benchmark::State &state, bool fromArray)
{
    SearchList list(fromArray);
    TableView table;
    table.resize(320, kFeedHeight);
    table.setDataSource(&list);
    table.setDelegate(&list);
    table.show();
    table.reloadData();
    for (int row = 0; row < int(list.shares.size()); ++row) {
        if (list.heightForRow(&table, IndexPath{0, row}) != list.known[size_t(row)]) {
            state.SkipWithError("the heights differ");
            break;
        }
    }
    const int measured = list.heights.measured();
    for (auto _ : state)
        table.reloadData();
    state.counters["rows"] = double(list.shares.size());
    state.counters["measured_again"] = double(list.heights.measured() - measured);
    table.setDataSource(nullptr);
    table.setDelegate(nullptr);
}

void BM_SearchListReload(benchmark::State &state)
{
    reloadSearchList(state, false);
}
BENCHMARK(BM_SearchListReload)->Unit(benchmark::kMicrosecond);

void BM_SearchListReloadBare(benchmark::State &state)
{
    reloadSearchList(state, true);
}
BENCHMARK(BM_SearchListReloadBare)->Unit(benchmark::kMicrosecond);

// Memory the shares hold with their heights measured, per share, at a size.
void BM_MemoryPerShare(benchmark::State &state)
{
    const int count = int(state.range(0));
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return double(info.uordblks + info.hblkhd);
    };
    double perShare = 0;
    for (auto _ : state) {
        const double before = held();
        {
            const QList<std::shared_ptr<BlogVo>> shares = feed(count);
            Feed data;
            data.shares = shares;
            TableView table;
            table.resize(320, kFeedHeight);
            table.setDataSource(&data);
            table.setDelegate(&data);
            table.reloadData();
            perShare = (held() - before) / count;
            table.setDataSource(nullptr);
            table.setDelegate(nullptr);
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["bytes_per_share"] = perShare;
}

} // namespace

BENCHMARK(BM_RowHeights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowHeightsCachedFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFeed)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_ScrollFeedPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFeedBare)->Unit(benchmark::kMillisecond);
// A smoke run holds the smaller feed alone.
BENCHMARK(BM_MemoryPerShare)
    ->Arg(10000)
    ->Apply([](benchmark::internal::Benchmark *b) {
        if (!bench::smokeRun())
            b->Arg(100000);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    AppFolders::setRoot(root.path());
    AppFolders::ensure();
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    return bench::run(argc, argv);
}
