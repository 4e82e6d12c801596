#pragma once

#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "support/FakeServer.h"
#include "support/Pictures.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// The image loader's fixture and helpers, shared by its test files.
namespace kerav::test {

// A picture of one colour, 4 pixels square.
inline QByteArray png(const QColor &color)
{
    return pngOf(color, 4);
}

inline QPixmap filled(const QColor &color)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(color);
    return pixmap;
}

// The colour the view shows (its first pixel), invalid with no picture.
inline QColor colorOf(const ImageView &view)
{
    const QImage image = view.image().toImage();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

inline const QColor kPlaceholder(Qt::blue);

// A loader on the default cache folder, and a fake server with a red and a
// green picture.
class ImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<FakeServer>();
        server->on("GET", "/img/red.png", FakeServer::Reply::text(png(Qt::red), 200, "image/png"));
        server->on("GET", "/img/green.png", FakeServer::Reply::text(png(Qt::green), 200, "image/png"));
        loader = std::make_unique<ImageLoader>(ImageLoader::defaultCacheFolder());
    }

    QUrl url(const QString &path) const { return QUrl(server->baseUrl(path)); }

    std::unique_ptr<FakeServer> server;
    std::unique_ptr<ImageLoader> loader;
};

} // namespace kerav::test
