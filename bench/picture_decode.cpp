// A picture decoded through the door (its sieve, its charge, the bound on
// what it returns) beside its floor: the format's reader alone, named, at
// the same size. A chat photo (JPEG, 1280 x 960 shown at 400 x 300), a PNG
// and a GIF at their own sizes.
#include "Run.h"
#include "platform/ui/ImageDecode.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <random>

using namespace kerav;

namespace {

// A photo's worth of detail: gradients and noise.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(118);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random() % 24);
            line[x] = qRgb((x * 255 / size.width() + noise) & 0xFF, (y * 255 / size.height() + noise) & 0xFF,
                           ((x + y) / 4 + noise) & 0xFF);
        }
    }
    return image;
}

QByteArray written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A GIF of the picture in 256 greys, its data codes of nine bits (a clear
// code before the table would grow), as a simple encoder writes it.
QByteArray gifOf(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes("GIF89a");
    const auto little = [&bytes](int value) {
        bytes += char(value & 0xFF);
        bytes += char(value >> 8);
    };
    little(grey.width());
    little(grey.height());
    bytes += char(0xF7); // a table of 256
    bytes += QByteArray(2, '\0');
    for (int i = 0; i < 256; ++i)
        bytes += QByteArray(3, char(i));
    bytes += ',';
    little(0);
    little(0);
    little(grey.width());
    little(grey.height());
    bytes += '\0';
    bytes += char(8);
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto code = [&](int value) {
        bits |= quint32(value) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    int run = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            if (run++ % 254 == 0)
                code(256);
            code(grey.constScanLine(y)[x]);
        }
    code(257);
    if (count > 0)
        data += char(bits & 0xFF);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        bytes += char(block.size());
        bytes += block;
    }
    return bytes + QByteArray(1, '\0') + ";";
}

struct Sample
{
    QByteArray bytes;
    const char *format;
    QSize shown;
};

const Sample &jpeg()
{
    static const Sample sample{written(photo({1280, 960}), "JPEG"), "jpeg", {400, 300}};
    return sample;
}
const Sample &png()
{
    static const Sample sample{written(photo({640, 480}), "PNG"), "png", {}};
    return sample;
}
const Sample &gif()
{
    static const Sample sample{gifOf(photo({320, 240})), "gif", {}};
    return sample;
}

void throughDoor(benchmark::State &state, const Sample &sample)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(sample.bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = ImageDecode::decode(buffer, sample.shown);
        if (image.isNull())
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The format's reader, told the format and the size, nothing else.
void readerAlone(benchmark::State &state, const Sample &sample)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(sample.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, sample.format);
        reader.setAutoDetectImageFormat(false);
        if (!sample.shown.isEmpty())
            reader.setScaledSize(ImageDecode::decodedSize(reader.size(), sample.shown));
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DoorJpeg(benchmark::State &state)
{
    throughDoor(state, jpeg());
}
void BM_ReaderJpeg(benchmark::State &state)
{
    readerAlone(state, jpeg());
}
void BM_DoorPng(benchmark::State &state)
{
    throughDoor(state, png());
}
void BM_ReaderPng(benchmark::State &state)
{
    readerAlone(state, png());
}
void BM_DoorGif(benchmark::State &state)
{
    throughDoor(state, gif());
}
void BM_ReaderGif(benchmark::State &state)
{
    readerAlone(state, gif());
}

} // namespace

BENCHMARK(BM_DoorJpeg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderJpeg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoorPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoorGif)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderGif)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return bench::run(argc, argv);
}
