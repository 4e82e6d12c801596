#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

class QIODevice;

namespace kerav::ImageDecode {

// The most pixels a picture is decoded to: 2048 x 2048, more than the
// phone's window at twice its points, zoomed twice.
inline constexpr qint64 kMaxPixels = qint64(2048) * 2048;
// The most memory one decode of a format that cannot be decoded scaled
// (BMP, ...) may take at full size before it is scaled: 128 MB for a
// picture from outside, Qt's own default; 256 MB for the user's own files.
inline constexpr qint64 kMaxDecodeBytes = qint64(128) << 20;
inline constexpr qint64 kOwnDecodeBytes = qint64(256) << 20;

// The size a picture of `source` pixels is decoded at to be shown in `shown`
// pixels: covering it with its own proportions, never larger than the
// source, at most `maxPixels`. An empty `shown` asks for the source's size.
QSize decodedSize(QSize source, QSize shown, qint64 maxPixels = kMaxPixels);

// The raster format the bytes begin as: "jpeg", "png", "gif", "webp" or
// "bmp"; empty for anything else (a vector picture, a format the app does
// not show), whatever a name or a Content-Type says.
QByteArray rasterFormat(const QByteArray &head);

// Reads the device's picture upright at decodedSize(), only as the raster
// format its first bytes tell (no other reader is tried, and none reads
// another file); null when it is no such picture, or when it would be
// decoded at full size and take more than `maxBytes` (told before a byte of
// it is read). Qt's process-wide allocation limit is left as it is.
QImage decode(QIODevice &device, QSize shown, qint64 maxPixels = kMaxPixels,
              qint64 maxBytes = kMaxDecodeBytes);
// The same of a file: only a regular file is opened (a pipe or a device
// would block or never end), and only by its name as given.
QImage decodeFile(const QString &path, QSize shown, qint64 maxPixels = kMaxPixels,
                  qint64 maxBytes = kMaxDecodeBytes);

// A decode handed to run(), until it has run.
struct Job;
using Ticket = std::shared_ptr<Job>;

// Runs `work` on one of the decoders' threads (two, so that pictures never
// hold more than two full-size decodes at once), in the order asked, and
// hands its picture to `done` on the main thread, unless `context` has gone
// by then.
Ticket run(QObject *context, std::function<QImage()> work, std::function<void(const QImage &)> done);
// Takes back a decode still waiting for its turn: its work never runs and
// its `done` is not called. False when it has started (its answer comes as
// usual) or ended.
bool withdraw(const Ticket &ticket);

// Decodes running or queued.
int running();

} // namespace kerav::ImageDecode
