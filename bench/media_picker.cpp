// The picture picker over a folder of 20,000 photos: opening it (the folder
// listed, the grid laid out, the thumbnails of the first screen read) and
// scrolling it a screen at a time, each screen painted once its thumbnails
// are in. Beside each, a bare floor doing the same work: the folder's names
// read and sorted on a pool thread, the same tiles decoded at the size they
// are drawn on two threads (each once while it stays on screen) and painted
// on a plain widget with what the picker draws over them, on screen and in
// the grab.
#include "Run.h"
#include "platform/picker/FolderFiles.h"
#include "platform/picker/MediaPickerView.h"
#include "platform/ui/ImageDecode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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

// Runs what is posted, then sleeps until the next event while the picker
// still waits for its files or thumbnails (a spin would count as the
// picker's work).
void settle(kerav::MediaPickerView *picker)
{
    QCoreApplication::processEvents();
    while (picker->thumbnailsPending())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
        state.PauseTiming();
        // Counted from the grid: the picker's paths are made when asked.
        shown = picker->findChild<QAbstractItemView *>("MediaPickerGrid")->model()->rowCount();
        picker->cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["photos"] = double(shown);
}
BENCHMARK(BM_PickerOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor's tiles: the names read and sorted, the first screens' tiles
// decoded at the size they are drawn, cut to their middle squares and
// painted, each with the empty ring of a picker where several may be chosen,
// under the bar with its three texts, as the picker draws them.
class BareGrid : public QWidget
{
public:
    explicit BareGrid(const QString &folder) : m_folder(folder)
    {
        resize(kWindow);
        // The empty ring, drawn once.
        m_ring = QPixmap(22, 22);
        m_ring.fill(Qt::transparent);
        QPainter p(&m_ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QRectF(1, 1, 20, 20));
    }

    // The folder's photos, with as little as the picker's list needs: each
    // entry's name and type as the folder gives them, the JPEG files' names
    // kept side by side in one text, sorted as bytes (they differ in digits
    // alone, and the picker's order is theirs). Listed on a pool thread
    // while the window waits, as the picker lists (a folder on a slow disk
    // must not hold the window); each open starts from nothing, as a
    // picker's does.
    void list()
    {
        m_text.clear();
        m_order.clear();
        m_tiles.clear();
        std::promise<std::pair<std::string, std::vector<Span>>> listed;
        QThreadPool::globalInstance()->start([this, &listed] { listed.set_value(listNames(m_folder)); });
        std::tie(m_text, m_order) = listed.get_future().get();
    }
    struct Span
    {
        std::uint32_t start = 0, size = 0;
    };
    static std::pair<std::string, std::vector<Span>> listNames(const QString &folder)
    {
        std::string text;
        std::vector<Span> spans;
        if (DIR *dir = opendir(QFile::encodeName(folder).constData())) {
            while (const dirent *entry = readdir(dir)) {
                const std::string_view name(entry->d_name);
                if (entry->d_type == DT_REG && name.size() > 4 && name.ends_with(".jpg")) {
                    spans.push_back({std::uint32_t(text.size()), std::uint32_t(name.size())});
                    text += name;
                }
            }
            closedir(dir);
        }
        // By the first sixteen bytes, packed into two words; the rest only
        // where those are alike.
        struct Key
        {
            std::uint64_t high = 0, low = 0;
            std::uint32_t index = 0;
        };
        const auto nameOf = [&text](const Span &span) {
            return std::string_view(text).substr(span.start, span.size);
        };
        std::vector<Key> keys(spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            keys[i].index = std::uint32_t(i);
            const std::string_view name = nameOf(spans[i]);
            for (std::size_t b = 0; b < std::min<std::size_t>(name.size(), 16); ++b)
                (b < 8 ? keys[i].high : keys[i].low) |= std::uint64_t(std::uint8_t(name[b]))
                                                        << (56 - 8 * (b % 8));
        }
        std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
            if (a.high != b.high || a.low != b.low)
                return a.high != b.high ? a.high < b.high : a.low < b.low;
            return nameOf(spans[a.index]) < nameOf(spans[b.index]);
        });
        std::vector<Span> order;
        order.reserve(spans.size());
        for (const Key &key : keys)
            order.push_back(spans[key.index]);
        return {std::move(text), std::move(order)};
    }
    // The photo's path.
    QString path(std::size_t i) const
    {
        return m_folder + u'/' + QString::fromUtf8(m_text.data() + m_order[i].start, m_order[i].size);
    }
    QStringList names() const
    {
        QStringList paths;
        for (std::size_t i = 0; i < m_order.size(); ++i)
            paths << path(i);
        return paths;
    }
    int side() const { return width() / kerav::MediaPickerView::kColumns; }
    int rowsShown() const { return (height() - 64) / side() + 1; }
    int maximum() const { return int((m_order.size() + 3) / 4) * side() - (height() - 64); }
    // Shows the screen at the offset, its tiles decoded on two threads (as
    // the picker's two decoders do): those the last screen showed too are
    // kept, as the picker keeps them.
    void showAt(int offset)
    {
        m_offset = offset;
        QList<std::pair<int, QPixmap>> shown;
        std::swap(shown, m_tiles);
        const int firstRow = offset / side();
        const int inner = side() - 2;
        std::vector<int> missing;
        for (int row = firstRow; row <= firstRow + rowsShown(); ++row) {
            for (int col = 0; col < 4; ++col) {
                const int i = row * 4 + col;
                if (std::size_t(i) >= m_order.size())
                    break;
                const auto kept =
                    std::find_if(shown.cbegin(), shown.cend(),
                                 [i](const std::pair<int, QPixmap> &tile) { return tile.first == i; });
                if (kept != shown.cend())
                    m_tiles.append(*kept);
                else
                    missing.push_back(i);
            }
        }
        std::vector<QImage> decoded(missing.size());
        const auto decodeEvery = [&](size_t first) {
            for (size_t at = first; at < missing.size(); at += 2) {
                const QImage image =
                    kerav::ImageDecode::decodeFile(path(std::size_t(missing[at])), {inner, inner});
                const int cut = std::min({inner, image.width(), image.height()});
                decoded[at] = image.copy((image.width() - cut) / 2, (image.height() - cut) / 2, cut, cut);
            }
        };
        // The other half on a thread that stays, as the picker's decoders stay.
        std::promise<void> other;
        QThreadPool::globalInstance()->start([&] {
            decodeEvery(1);
            other.set_value();
        });
        decodeEvery(0);
        other.get_future().wait();
        for (size_t at = 0; at < missing.size(); ++at)
            m_tiles.append({missing[at], QPixmap::fromImage(decoded[at])});
        update();
    }
    qsizetype count() const { return qsizetype(m_order.size()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (const auto &[i, tile] : std::as_const(m_tiles)) {
            const QRect place = QRect((i % 4) * side(), 64 + (i / 4) * side() - m_offset, side(), side())
                                    .adjusted(1, 1, -1, -1);
            p.drawPixmap(place, tile);
            p.drawPixmap(place.right() - 24, place.top() + 3, m_ring);
        }
        p.fillRect(QRect(0, 0, width(), 64), QColor(239, 111, 88));
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(16);
        p.setFont(font);
        p.drawText(QRect(8, 20, 44, 44), Qt::AlignCenter, QStringLiteral("取消"));
        p.drawText(QRect(width() - 52, 20, 44, 44), Qt::AlignCenter, QStringLiteral("完成"));
        font.setPixelSize(17);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(56, 20, width() - 112, 44), Qt::AlignCenter,
                   QFileInfo(m_folder).fileName() + QStringLiteral(" ▾"));
    }

private:
    QString m_folder;
    std::string m_text;
    std::vector<Span> m_order;
    QList<std::pair<int, QPixmap>> m_tiles;
    QPixmap m_ring;
    int m_offset = 0;
};

void BM_PickerOpenBare(benchmark::State &state)
{
    BareGrid grid(photoFolder());
    grid.show();
    // The floor lists the picker's files, in its order.
    grid.list();
    if (grid.names() !=
        kerav::MediaPickerView::listFolder(photoFolder(), kerav::MediaPickerView::Kind::Pictures).paths()) {
        state.SkipWithError("the floor does not list the picker's files");
        return;
    }
    for (auto _ : state) {
        grid.list();
        grid.showAt(0);
        // Painted on screen, as the picker is.
        QCoreApplication::processEvents();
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
            QCoreApplication::processEvents();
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
    return bench::run(argc, argv);
}
