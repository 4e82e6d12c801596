// FFmpeg's side of VideoFrameReader, loaded on first use.
#include "core/video/VideoFrameEntry.h"
#include "modules/FFmpegHandles.h"
#include "modules/VideoRotation.h"

#include <QTransform>
#include <QUrl>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

using kerav::ffmpeg::Codec;
using kerav::ffmpeg::Format;
using kerav::ffmpeg::Frame;
using kerav::ffmpeg::Packet;
using kerav::ffmpeg::uprightRotation;

// Takes one still picture from a video at a given time, upright and within a size limit. frameAt
// turns the source into a path and a protocol list, opens it, seeks back to a key frame and
// decodes forward until a frame reaches the time; toImage converts that frame to RGB. The picture
// is then turned and, if too large, shrunk. Failures to open or decode give a null image, and
// nothing is kept between calls.
QImage toImage(const AVFrame *frame)
{
    SwsContext *sws =
        sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                       AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    // RGB32 is a packed format, so only the first plane is used.
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    return image;
}

// What FFmpeg is given to open and the protocols it may use for it and for
// whatever it names in turn (a playlist's segments): a file with the file
// protocol alone, a web address with the web's alone; nothing for any other
// kind ("concat:", "subfile:", "data:", ...).
struct Source
{
    QByteArray path;
    const char *protocols = nullptr;
};

// The "file:" prefix keeps FFmpeg from taking a colon in a path for the end of a protocol name.
Source ffmpegSource(const QString &source)
{
    const QUrl url(source);
    if (url.isLocalFile())
        return {QByteArray("file:") + url.toLocalFile().toUtf8(), "file"};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return {source.toUtf8(), "http,https,tcp,tls"};
    // A path ("/a/b:c.mp4" too: no scheme comes after a "/").
    if (scheme.isEmpty())
        return {QByteArray("file:") + source.toUtf8(), "file"};
    // The null protocols pointer marks a refusal, and frameAt stops on it before FFmpeg sees the
    // source.
    return {};
}

QImage frameAt(const QString &source, double seconds, const QSize &maxSize)
{
    if (source.isEmpty())
        return {};
    const Source open = ffmpegSource(source);
    if (!open.protocols)
        return {};
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", open.protocols, 0);
    AVFormatContext *rawFormat = nullptr;
    const int opened = avformat_open_input(&rawFormat, open.path.constData(), nullptr, &options);
    // The open call leaves options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (opened < 0)
        return {};
    // Ownership starts only here: a failed open has already freed the context itself.
    Format format(rawFormat);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return {};
    const AVCodec *codec = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec)
        return {};
    AVStream *stream = format->streams[index];
    Codec decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};

    int64_t target = 0;
    if (seconds > 0 && stream->time_base.num > 0) {
        // Seconds become stream ticks: 2.5 s at a time base of 1/90000 is 225000.
        target = int64_t(seconds * stream->time_base.den / stream->time_base.num);
        // The result is not checked: if the seek fails, reading goes on from the start and the
        // loop below skips up to the target.
        av_seek_frame(format.get(), index, target, AVSEEK_FLAG_BACKWARD);
    }

    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    QImage image;
    bool draining = false;
    while (image.isNull()) {
        if (!draining) {
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                draining = true;
                // A null packet makes the decoder hand out the frames it still holds back for
                // reordering.
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                const bool ours = packet->stream_index == index;
                const int sent = ours ? avcodec_send_packet(decoder.get(), packet.get()) : 0;
                av_packet_unref(packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN))
                    return {};
            }
        }
        int got = avcodec_receive_frame(decoder.get(), frame.get());
        while (got >= 0) {
            const int64_t pts = frame->best_effort_timestamp;
            // Frames between the key frame and the target are decoded but skipped: for 225000, a
            // frame at 222000 is passed over and one at 225000 taken. A frame without a timestamp
            // is taken as it comes.
            if (target == 0 || pts == AV_NOPTS_VALUE || pts >= target) {
                image = toImage(frame.get());
                break;
            }
            got = avcodec_receive_frame(decoder.get(), frame.get());
        }
        // The decoder has run dry without reaching the target, so a time past the last frame gives
        // a null image.
        if (image.isNull() && draining && got == AVERROR_EOF)
            break;
        if (image.isNull() && draining && got == AVERROR(EAGAIN))
            break;
    }
    if (image.isNull())
        return {};

    if (const int rotation = uprightRotation(stream))
        image = image.transformed(QTransform().rotate(rotation));
    // This runs after the turn, so the limit applies to the picture as seen: 1920x1080 turned to
    // 1080x1920 fits 640x640 as 360x640. Smaller pictures are not enlarged.
    if (maxSize.isValid() && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

// Looked up by name with dlsym and called from C++ only: C linkage keeps the
// name plain, the QImage it returns never meets C.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" Q_DECL_EXPORT QImage kerav_video_frame_at_v1(const QString &source, double seconds,
                                                        const QSize &maxSize)
{
    return frameAt(source, seconds, maxSize);
}

static_assert(std::is_same_v<decltype(kerav_video_frame_at_v1), KeravVideoFrameAt>);
