#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace kerav {

// First frames of videos, kept on disk in Documents/"KeravBufferImage" as
// one JPEG per URL string. Static members only.
class BufferVideoFirstImage
{
public:
    BufferVideoFirstImage() = delete;

    using Finished = std::function<void(const QImage &image)>;

    static constexpr int kMaxSide = 400;

    // Lower-case MD5 hex of the string's UTF-8 bytes.
    static QString fileNameForURL(const QString &url);
    static QString cacheFolder();

    // The cached frame, or else the video's, is read on a worker and
    // answered on the main thread, never before this returns; a frame read
    // from the video is then written to the cache. A video that cannot be read never answers. With
    // a context the answer is dropped once the context is gone. Requests for
    // one address while its frame is read are answered by that one read.
    // Main thread.
    static void getFirstFrameImageFromURL(const QString &url, Finished finished, QObject *context = nullptr);
    // Frames being read now, answered or dropped once read (main thread): a
    // tool that draws a screen waits for none.
    static int readsInFlight();
};

} // namespace kerav
