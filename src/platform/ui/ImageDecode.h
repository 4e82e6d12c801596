#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

class QIODevice;

namespace kerav::ImageDecode {

// The most pixels a picture is decoded to: 2048 x 2048, more than the
// phone's window at twice its points, zoomed twice.
inline constexpr qint64 kMaxPixels = qint64(2048) * 2048;
// The most memory one decode may take, told by the picture's header before
// the decoder allocates: 128 MB for a picture from outside (Qt's own
// default; with the decoders' two threads a phone's app holds 256 MB for
// pictures at the most, within the heap a phone of 3 GB gives an app, while
// a 24-megapixel photo, progressive or not, still decodes at the bound of
// pixels); 256 MB for the user's own files, decoded one at a time.
inline constexpr qint64 kMaxDecodeBytes = qint64(128) << 20;
inline constexpr qint64 kOwnDecodeBytes = qint64(256) << 20;
// The most processor time one decode may take on its thread: a picture whose
// reader is still at work by then is refused at its next read.
inline constexpr int kMaxDecodeMs = 4000;

// The size a picture of `source` pixels is decoded at to be shown in `shown`
// pixels: covering it with its own proportions, never larger than the
// source, at most `maxPixels`. An empty `shown` asks for the source's size.
QSize decodedSize(QSize source, QSize shown, qint64 maxPixels = kMaxPixels);

// The raster format the bytes begin as: "jpeg", "png", "gif", "webp" or
// "bmp"; empty for anything else (a vector picture, a format the app does
// not show), whatever a name or a Content-Type says.
QByteArray rasterFormat(const QByteArray &head);
// Every format rasterFormat() tells.
QList<QByteArray> rasterFormats();

// The most memory a decode of the device's picture at decodedSize() takes,
// told by the sizes its header declares (a JPEG's frame, a PNG's size, the
// area a GIF's frames cover, a WebP's canvas, a BMP's size), at the bytes a
// pixel its reader reads into and with the copies its scale makes, before
// any decoder allocates; -1 when it is no raster picture, its header tells
// no size or decode() would refuse its bytes. The device is left where it
// was.
qint64 declaredBytes(QIODevice &device, QSize shown, qint64 maxPixels = kMaxPixels);

// Reads the device's picture upright at decodedSize(), only as the raster
// format its first bytes tell (no other reader is tried, and none reads
// another file); null when it is no such picture, when its decode would
// take more than `maxBytes` (declaredBytes(), told before a byte of its
// pixels is read, whatever size it is decoded at), or more than
// kMaxDecodeMs. What it returns is within decodedSize() of what the reader
// gave, whatever its header told. Qt's process-wide allocation limit is
// left as it is.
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

// The user's own file (a picked or written picture, the app's own cache) at
// the own bound, kOwnDecodeBytes: the one way such a file is decoded, on a
// decoder's thread only (run()'s work; the debug build asserts it).
QImage decodeOwnFile(const QString &path, QSize shown, qint64 maxPixels = kMaxPixels);
// Decodes the user's own file with decodeOwnFile() on the decoders' threads
// and hands its picture to `done` on the main thread, as run() does.
Ticket runOwnFile(QObject *context, const QString &path, QSize shown,
                  std::function<void(const QImage &)> done);

} // namespace kerav::ImageDecode
