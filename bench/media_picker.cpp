// The picture picker over a folder of 20,000 photos: opening it (the folder
// listed, the grid laid out, the thumbnails of the first screen read) and
// scrolling it a screen at a time, each screen painted once its thumbnails
// are in. Beside each, a bare floor doing the same work: the folder's names
// read and sorted, the same tiles decoded at the tile's size and painted on
// a plain widget.
#include "platform/picker/MediaPickerView.h"
#include "platform/ui/ImageDecode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPhotos = 20000;
constexpr int kScreens = 40;
const QSize kWindow(320, 568);

// A folder of photos: one small JPEG under 20,000 names.
const QString &photoFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor(60, 120, 180));
        QPainter(&image).fillRect(100, 100, 300, 200, QColor(230, 160, 60));
        QByteArray bytes;
        {
            QFile probe(dir.filePath("probe.jpg"));
            image.save(&probe, "JPEG", 80);
        }
        QFile probe(dir.filePath("probe.jpg"));
        probe.open(QIODevice::ReadOnly);
        bytes = probe.readAll();
        probe.close();
        probe.remove();
        for (int i = 0; i < kPhotos; ++i) {
            QFile file(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        return true;
    }();
    Q_UNUSED(made);
    static const QString path = dir.path();
    return path;
}

void settle(kerav::MediaPickerView *picker)
{
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    while (picker->thumbnailsPending());
}

void BM_PickerOpen(benchmark::State &state)
{
    const QString folder = photoFolder();
    QWidget window;
    window.resize(kWindow);
    window.show();
    qsizetype shown = 0;
    for (auto _ : state) {
        auto *picker = kerav::MediaPickerView::present(&window, kerav::MediaPickerView::Kind::Pictures,
                                                       folder, true, [](const QStringList &) {});
        settle(picker);
        benchmark::DoNotOptimize(picker->grab());
        shown = picker->shownFiles().size();
        state.PauseTiming();
        picker->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["photos"] = double(shown);
}
BENCHMARK(BM_PickerOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor's tiles: the names read and sorted, the first screens' tiles
// decoded at their size and painted.
class BareGrid : public QWidget
{
public:
    explicit BareGrid(const QString &folder) : m_folder(folder) { resize(kWindow); }

    void list()
    {
        m_names.clear();
        QDirIterator it(m_folder, {QStringLiteral("*.jpg")}, QDir::Files);
        while (it.hasNext())
            m_names << it.next();
        std::sort(m_names.begin(), m_names.end());
    }
    int side() const { return width() / kerav::MediaPickerView::kColumns; }
    int rowsShown() const { return (height() - 64) / side() + 1; }
    int maximum() const { return int((m_names.size() + 3) / 4) * side() - (height() - 64); }
    // Shows the screen at the offset, its tiles decoded.
    void showAt(int offset)
    {
        m_offset = offset;
        m_tiles.clear();
        const int firstRow = offset / side();
        for (int row = firstRow; row <= firstRow + rowsShown(); ++row) {
            for (int col = 0; col < 4; ++col) {
                const int i = row * 4 + col;
                if (i >= m_names.size())
                    break;
                QImageReader reader(m_names.at(i));
                m_tiles.append({i, QPixmap::fromImage(kerav::ImageDecode::read(reader, {side(), side()}))});
            }
        }
        update();
    }
    qsizetype count() const { return m_names.size(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (const auto &[i, tile] : std::as_const(m_tiles)) {
            const QRect place((i % 4) * side(), 64 + (i / 4) * side() - m_offset, side(), side());
            p.drawPixmap(place.adjusted(1, 1, -1, -1), tile);
        }
        p.fillRect(QRect(0, 0, width(), 64), QColor(239, 111, 88));
    }

private:
    QString m_folder;
    QStringList m_names;
    QList<std::pair<int, QPixmap>> m_tiles;
    int m_offset = 0;
};

void BM_PickerOpenBare(benchmark::State &state)
{
    BareGrid grid(photoFolder());
    grid.show();
    for (auto _ : state) {
        grid.list();
        grid.showAt(0);
        benchmark::DoNotOptimize(grid.grab());
    }
    state.counters["photos"] = double(grid.count());
}
BENCHMARK(BM_PickerOpenBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickerScroll(benchmark::State &state)
{
    QWidget window;
    window.resize(kWindow);
    window.show();
    auto *picker = kerav::MediaPickerView::present(&window, kerav::MediaPickerView::Kind::Pictures,
                                                   photoFolder(), true, [](const QStringList &) {});
    settle(picker);
    auto *grid = picker->findChild<QAbstractItemView *>("MediaPickerGrid");
    QScrollBar *bar = grid->verticalScrollBar();
    qint64 slowest = 0;
    for (auto _ : state) {
        for (int screen = 0; screen < kScreens; ++screen) {
            QElapsedTimer step;
            step.start();
            bar->setValue(screen * grid->viewport()->height());
            settle(picker);
            benchmark::DoNotOptimize(picker->grab());
            slowest = std::max(slowest, step.nsecsElapsed());
        }
        state.PauseTiming();
        bar->setValue(0);
        settle(picker);
        state.ResumeTiming();
    }
    state.counters["screens"] = kScreens;
    state.counters["slowest_screen_ms"] = double(slowest) / 1e6;
    picker->cancel();
}
BENCHMARK(BM_PickerScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickerScrollBare(benchmark::State &state)
{
    BareGrid grid(photoFolder());
    grid.show();
    grid.list();
    const int step = grid.height() - 64;
    for (auto _ : state) {
        for (int screen = 0; screen < kScreens; ++screen) {
            grid.showAt(std::min(screen * step, grid.maximum()));
            benchmark::DoNotOptimize(grid.grab());
        }
    }
    state.counters["screens"] = kScreens;
}
BENCHMARK(BM_PickerScrollBare)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
