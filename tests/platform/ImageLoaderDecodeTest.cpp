// The image loader's decoding: raster pictures only, at the ratio and the
// size shown, and none for rows that have gone.
#include "ImageLoaderTest.h"

#include "platform/AppFolders.h"
#include "platform/ui/ImageDecode.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace kerav;
using namespace kerav::test;

namespace {

// An SVG that draws the file at the address over its whole area.
QByteArray svgDrawing(const QString &href)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" height=\"4\">"
                          "<image xlink:href=\"%1\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></svg>")
        .arg(href)
        .toUtf8();
}

QByteArray encoded(const QColor &color, const char *format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture from outside is decoded only as a raster format the app shows,
// told by its bytes whatever its type says; nothing in it reads a file,
// even one that would never answer.
TEST_F(ImageLoaderTest, PicturesFromOutsideAreOnlyRasterPictures)
{
    const QString secret = AppFolders::tmp() + QStringLiteral("/secret.png");
    {
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(secret, "PNG"));
    }
    // One red pixel (Qt writes no GIF).
    const QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                         35);
    const QString fifo = AppFolders::tmp() + QStringLiteral("/fifo.png");
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString relative = QDir::current().relativeFilePath(secret);

    struct Case
    {
        const char *name;
        QByteArray body;
        QByteArray type;
        bool picture;
    };
    const QList<Case> cases = {
        {"svg naming a file", svgDrawing(QUrl::fromLocalFile(secret).toString()), "image/svg+xml", false},
        {"svg naming a path", svgDrawing(secret), "image/svg+xml", false},
        {"svg naming a relative path", svgDrawing(relative), "image/svg+xml", false},
        {"svg called png", svgDrawing(secret), "image/png", false},
        {"svg naming a pipe", svgDrawing(fifo), "image/png", false},
        {"a format not shown", encoded(Qt::red, "ICO"), "image/png", false},
        {"png called svg", encoded(Qt::red, "PNG"), "image/svg+xml", true},
        {"jpeg called text", encoded(Qt::red, "JPEG"), "text/plain", true},
        {"bmp", encoded(Qt::red, "BMP"), "image/bmp", true},
        {"gif", gif, "", true},
        {"webp", encoded(Qt::red, "WEBP"), "image/webp", true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.body.isEmpty());
        const QString path = QStringLiteral("/img/case%1").arg(++n);
        server->on("GET", path, FakeServer::Reply::text(c.body, 200, c.type));
        QObject key;
        int calls = 0;
        QImage got;
        loader->load(&key, url(path.mid(1)), [&](const QImage &image) {
            ++calls;
            got = image;
        });
        WAIT_FOR(calls == 1);
        ASSERT_EQ(got.isNull(), !c.picture);
        if (c.picture)
            EXPECT_GT(got.pixelColor(0, 0).red(), 200);
    }
    // Nor as a local picture of the app's own.
    for (const QString &local : {fifo, AppFolders::tmp() + QStringLiteral("/drawing.svg")}) {
        SCOPED_TRACE(local.toStdString());
        if (local.endsWith(QLatin1String(".svg"))) {
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(svgDrawing(secret));
        }
        QObject key;
        int calls = 0;
        bool gotPicture = true;
        loader->load(&key, QUrl::fromLocalFile(local), [&](const QImage &image) {
            ++calls;
            gotPicture = !image.isNull();
        });
        WAIT_FOR(calls == 1);
        EXPECT_FALSE(gotPicture);
    }
    QFile::remove(fifo);
}

// The mean step between neighbouring pixels along the middle row.
double edgeStep(const QImage &image)
{
    const int y = image.height() / 2;
    double sum = 0;
    for (int x = 1; x < image.width(); ++x)
        sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
    return sum / (image.width() - 1);
}

// A picture shown on a capture at twice its screen's ratio (as the screen
// renderer draws) is decoded at that ratio: as sharp as the source drawn
// there itself, not a picture at the screen's ratio blown up.
TEST_F(ImageLoaderTest, APictureIsDecodedAtTheRatioItIsShownAt)
{
    // Stripes a source pixel wide at twice 40 points.
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 5) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(stripes.save(&out, "PNG"));
    }
    server->on("GET", "/img/stripes.png", FakeServer::Reply::text(bytes, 200, "image/png"));
    constexpr int kRatio = 2;
    const auto captured = [](QWidget &view) {
        QImage image(view.size() * kRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kRatio);
        image.fill(Qt::red);
        QPainter painter(&image);
        view.render(&painter);
        return image;
    };
    ImageView crisp;
    crisp.resize(40, 40);
    crisp.setImage(QPixmap::fromImage(stripes));
    const double sharp = edgeStep(captured(crisp));
    ASSERT_GT(sharp, 200);

    ImageLoader::setShownRatio(kRatio);
    ImageView decoded;
    decoded.resize(40, 40);
    loader->loadInto(&decoded, url("img/stripes.png"), filled(kPlaceholder));
    WAIT_FOR(colorOf(decoded) != kPlaceholder);
    ImageLoader::setShownRatio(0);
    EXPECT_EQ(decoded.image().size(), QSize(80, 80));
    EXPECT_GT(edgeStep(captured(decoded)), sharp * 0.9);
}

// A small file that decodes huge is decoded at the size its view shows, or
// within the bound when no size is given, and memory holds it at that size.
TEST_F(ImageLoaderTest, AHugePictureIsDecodedAtTheSizeShown)
{
    server->on("GET", "/img/huge.png", FakeServer::Reply::text(pngOf(Qt::red, 2400), 200, "image/png"));
    const QUrl address = url("img/huge.png");

    ImageView view;
    view.resize(40, 30);
    loader->loadInto(&view, address, filled(kPlaceholder));
    WAIT_FOR(colorOf(view) == QColor(Qt::red));
    EXPECT_EQ(view.image().size(), QSize(40, 40));
    EXPECT_EQ(loader->cachedImage(address, QSize(40, 30)).size(), QSize(40, 40));

    QObject whole;
    QImage answered;
    loader->load(&whole, address, [&](const QImage &image) { answered = image; });
    WAIT_FOR(!answered.isNull());
    EXPECT_EQ(answered.size(), QSize(2048, 2048));
    EXPECT_EQ(server->countOf("/img/huge.png"), 1) << "the second size comes from the disk cache";

    // Shown again at the same size: from memory, at once.
    ImageView again;
    again.resize(40, 30);
    loader->loadInto(&again, address, filled(kPlaceholder));
    EXPECT_EQ(again.image().size(), QSize(40, 40));
}

// Decodes of rows that left the screen while they waited for their turn are
// withdrawn: none runs before the picture of a row in view.
TEST_F(ImageLoaderTest, DecodesOfDroppedRowsAreWithdrawn)
{
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        paths << AppFolders::tmp() + QStringLiteral("/row%1.png").arg(i);
        QImage(64, 64, QImage::Format_RGB32).save(paths.last(), "PNG");
    }
    const QString visible = AppFolders::tmp() + QStringLiteral("/visible.png");
    QImage(8, 8, QImage::Format_RGB32).save(visible, "PNG");

    // Both decoders held busy, so that every decode asked now waits its turn.
    struct Gate
    {
        QSemaphore held, open;
    };
    const auto gate = std::make_shared<Gate>();
    // Opened whichever way the test ends.
    struct Opener
    {
        std::shared_ptr<Gate> gate;
        ~Opener() { gate->open.release(2); }
    } opener{gate};
    QObject context;
    for (int i = 0; i < 2; ++i) {
        ImageDecode::run(
            &context,
            [gate] {
                gate->held.release();
                gate->open.acquire();
                return QImage();
            },
            [](const QImage &) {});
    }
    const int idle = ImageDecode::running() - 2;
    WAIT_FOR(gate->held.available() == 2);

    {
        std::vector<std::unique_ptr<QObject>> rows;
        for (const QString &path : paths) {
            rows.push_back(std::make_unique<QObject>());
            loader->load(rows.back().get(), QUrl::fromLocalFile(path), [](const QImage &) {});
        }
    } // scrolled past
    QObject row;
    bool shown = false;
    loader->load(&row, QUrl::fromLocalFile(visible),
                 [&shown](const QImage &image) { shown = !image.isNull(); });
    drainEvents();
    EXPECT_EQ(ImageDecode::running(), idle + 3) << "the two held and the visible one";
    gate->open.release(2);
    WAIT_FOR(shown);
    WAIT_FOR(ImageDecode::running() == idle);
    for (const QString &path : paths)
        EXPECT_TRUE(loader->cachedImage(QUrl::fromLocalFile(path)).isNull()) << path.toStdString();
    EXPECT_EQ(loader->transferCount(), 0);
}

} // namespace
