#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

class QImageReader;

namespace kerav::ImageDecode {

// The most pixels a picture is decoded to: 2048 x 2048, more than the
// phone's window at twice its points, zoomed twice.
inline constexpr qint64 kMaxPixels = qint64(2048) * 2048;
// Qt's limit on one decode's memory, raised for the user's own pictures,
// which Qt may decode at full size before scaling (a 48-megapixel PNG).
inline constexpr int kOwnAllocationMB = 256;

// The size a picture of `source` pixels is decoded at to be shown in `shown`
// pixels: covering it with its own proportions, never larger than the
// source, at most `maxPixels`. An empty `shown` asks for the source's size.
QSize decodedSize(QSize source, QSize shown, qint64 maxPixels = kMaxPixels);

// Reads the reader's picture upright at decodedSize(); null when it is no
// picture or Qt's allocation limit refuses it. `allocationMB` raises that
// limit for a decode of the app's own (0 keeps Qt's 128 MB, which bounds
// the full-size decode of formats Qt cannot decode scaled).
QImage read(QImageReader &reader, QSize shown, qint64 maxPixels = kMaxPixels, int allocationMB = 0);

// Runs `work` on one of the decoders' threads (two, so that pictures never
// hold more than two full-size decodes at once) and hands its picture to
// `done` on the main thread, unless `context` has gone by then.
void run(QObject *context, std::function<QImage()> work, std::function<void(const QImage &)> done);

// Decodes running or queued.
int running();

} // namespace kerav::ImageDecode
