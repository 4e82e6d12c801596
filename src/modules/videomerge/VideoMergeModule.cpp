// FFmpeg's side of VideoMerge, loaded on first use.
#include "modules/FFmpegHandles.h"
#include "modules/VideoRotation.h"
#include "video/VideoMergeEntry.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

using kerav::ffmpeg::Codec;
using kerav::ffmpeg::Format;
using kerav::ffmpeg::Frame;
using kerav::ffmpeg::Packet;
using kerav::ffmpeg::uprightRotation;

// Joins videos end to end into one MP4 with a square picture, and sound if a segment has any that
// can be decoded. Merger opens all segments first, to settle the square's side and the sound
// format, then opens the output and works through the segments in order. Pictures pass through
// Framer and wait one step, so that each gets its length, before they are encoded; sound is
// resampled into a queue and cut into encoder frames. The header precedes all packets and the
// trailer follows them. Errors travel up as text, empty meaning success.
struct OutputCloser
{
    void operator()(AVFormatContext *c) const
    {
        // The context does not close its file when freed. pb is still null if setting up failed
        // before the file was opened.
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct SwrCloser
{
    void operator()(SwrContext *s) const { swr_free(&s); }
};
struct SwsCloser
{
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};
struct FifoCloser
{
    void operator()(AVAudioFifo *f) const { av_audio_fifo_free(f); }
};

// The output's video time base: fine enough for any camera's timestamps.
constexpr AVRational kVideoBase{1, 600};

QString ffmpegSource(const QString &source)
{
    const QUrl url(source);
    return url.isLocalFile() ? url.toLocalFile() : source;
}

QString fileName(const QString &source)
{
    const QString path = ffmpegSource(source);
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// av_strerror writes a generic text even for codes it does not know, so a failure cannot come back
// as the empty string that callers read as success.
QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Gives an empty handle on any failure, without the reason. openSegment treats that as an error
// for the picture but as missing sound for the audio.
Codec openDecoder(const AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    Codec decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return {};
    // Packet times are in the stream's unit, which the decoder has to know when it calculates with
    // them, as when trimming the padding samples at the start of compressed sound.
    decoder->pkt_timebase = stream->time_base;
    // As many threads as the machine has, as FFmpeg's own tools decode.
    decoder->thread_count = 0;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    return decoder;
}

// One source held open with its decoders, from the first pass over all segments until its own turn
// to be written. A negative stream index means there is no such stream to use.
struct Segment
{
    QString name;
    Format format;
    int video = -1;
    int audio = -1;
    Codec videoDecoder;
    Codec audioDecoder;
    // The size as coded, before any turn; both stay 0 for a source with sound only.
    int width = 0;
    int height = 0;
    // Degrees clockwise that bring the picture upright.
    int rotation = 0;
    // Seconds: the longest of the streams, as the container gives it.
    double duration = 0;
};

// Fills the segment and returns an empty string, or returns the reason it cannot be used. After an
// error the segment may be partly filled, but whatever it has opened is still released with it.
QString openSegment(const QString &source, Segment &segment)
{
    segment.name = source;
    AVFormatContext *raw = nullptr;
    const QByteArray path = ffmpegSource(source).toUtf8();
    int code = avformat_open_input(&raw, path.constData(), nullptr, nullptr);
    if (code < 0)
        return errorText(code);
    // Only a successful open leaves a context to own; a failed one has freed it already.
    segment.format.reset(raw);
    code = avformat_find_stream_info(raw, nullptr);
    if (code < 0)
        return errorText(code);
    // A missing stream gives a negative error code rather than exactly -1, so the tests compare
    // with zero. Packet indexes start at 0 and cannot match it.
    segment.video = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    segment.audio = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (segment.video >= 0) {
        const AVStream *stream = raw->streams[segment.video];
        segment.videoDecoder = openDecoder(stream);
        if (!segment.videoDecoder)
            return QStringLiteral("no decoder for its video");
        segment.width = stream->codecpar->width;
        segment.height = stream->codecpar->height;
        segment.rotation = uprightRotation(stream);
    }
    if (segment.audio >= 0) {
        segment.audioDecoder = openDecoder(raw->streams[segment.audio]);
        // Sound that cannot be decoded does not stop the merge: the segment counts as silent from
        // here on.
        if (!segment.audioDecoder)
            segment.audio = -1;
    }
    if (raw->duration > 0) {
        // The container's duration is in millionths of a second: 12500000 gives 12.5.
        segment.duration = double(raw->duration) / AV_TIME_BASE;
    } else {
        // Without a duration for the whole file the longest stream counts, each in its own unit:
        // 1125000 ticks of 1/90000 are 12.5 s. If no stream has one either, the duration stays 0.
        for (unsigned i = 0; i < raw->nb_streams; ++i) {
            const AVStream *stream = raw->streams[i];
            if (stream->duration > 0)
                segment.duration = std::max(segment.duration, stream->duration * av_q2d(stream->time_base));
        }
    }
    // Tested after the decoders are opened, so a file whose only stream is sound that cannot be
    // decoded is turned down too.
    if (segment.video < 0 && segment.audio < 0)
        return QStringLiteral("no video or sound");
    return {};
}

// Turns a decoded picture upright, scales its shorter side to the render
// size and crops it about its centre into a side x side picture.
class Framer
{
public:
    Framer(int side) : m_side(side) {}

    // Scales the whole picture first, then fills the square by asking for each target pixel where
    // it lies in the scaled picture. The out frame must already be a YUV420P picture of the
    // square's size with its buffers allocated. False means the scaler or a buffer could not be
    // had.
    bool place(const AVFrame *in, int rotation, AVFrame *out)
    {
        const bool sideways = rotation == 90 || rotation == 270;
        // The shorter side lands on the square's side and the longer one overhangs: 1920x1080 for
        // a side of 720 gives k = 0.667 and 1280x720. The last bit is cleared because colour
        // planes have half the size, which needs even numbers.
        const double k = double(m_side) / std::min(in->width, in->height);
        const int sw = std::max(2, int(std::lround(in->width * k)) & ~1);
        const int sh = std::max(2, int(std::lround(in->height * k)) & ~1);
        // The call either returns the context it was given or frees it and makes another, so
        // ownership is released to it first; keeping it here as well would free it twice.
        m_sws.reset(sws_getCachedContext(m_sws.release(), in->width, in->height, AVPixelFormat(in->format),
                                         sw, sh, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
        if (!m_sws)
            return false;
        // The scaled picture's buffer is reused while the size stays the same, which within a
        // segment is the usual case.
        if (!m_scaled || m_scaled->width != sw || m_scaled->height != sh) {
            m_scaled.reset(av_frame_alloc());
            m_scaled->format = AV_PIX_FMT_YUV420P;
            m_scaled->width = sw;
            m_scaled->height = sh;
            if (av_frame_get_buffer(m_scaled.get(), 0) < 0)
                return false;
        }
        sws_scale(m_sws.get(), in->data, in->linesize, 0, in->height, m_scaled->data, m_scaled->linesize);
        // This may swap the frame's buffers for a private copy, so the plane pointers and strides
        // of out are read only afterwards.
        if (av_frame_make_writable(out) < 0)
            return false;
        // The upright picture's size, and where the render square starts in it.
        const int uw = sideways ? sh : sw;
        const int uh = sideways ? sw : sh;
        // Plane 0 is brightness at full size; planes 1 and 2 are colour at half the width and
        // height, so every size is shifted right by one for them.
        for (int plane = 0; plane < 3; ++plane) {
            const int shift = plane ? 1 : 0;
            const int side = m_side >> shift;
            const int pw = sw >> shift;
            const int ph = sh >> shift;
            // The crop is centred: an upright 1280x720 picture for a side of 720 gives ox = (1280
            // - 720) / 2 = 280 and oy = 0; in the colour planes ox is (640 - 360) / 2 = 140.
            const int ox = ((uw >> shift) - side) / 2;
            const int oy = ((uh >> shift) - side) / 2;
            const uint8_t *src = m_scaled->data[plane];
            const int srcStride = m_scaled->linesize[plane];
            uint8_t *dst = out->data[plane];
            const int dstStride = out->linesize[plane];
            // Black in video range: 16 for brightness, 128 for neutral colour. It fills any target
            // pixel that falls outside the scaled picture.
            const uint8_t blank = plane ? 128 : 16;
            for (int y = 0; y < side; ++y) {
                uint8_t *row = dst + y * dstStride;
                const int yu = y + oy;
                // An unturned row lies in one piece in the source and is copied whole. Turned
                // pictures need the pixel by pixel way below.
                if (rotation == 0 && yu >= 0 && yu < ph && ox >= 0 && ox + side <= pw) {
                    std::memcpy(row, src + yu * srcStride + ox, size_t(side));
                    continue;
                }
                for (int x = 0; x < side; ++x) {
                    const int xu = x + ox;
                    int xs = 0;
                    int ys = 0;
                    switch (rotation) {
                    case 90:
                        // Upright rows are source columns here. With 1280x720 scaled and oy = 280,
                        // the target's top left pixel comes from xs = 280, ys = 719: the bottom
                        // edge of the source becomes the left edge, a clockwise quarter turn.
                        xs = yu;
                        ys = ph - 1 - xu;
                        break;
                    case 180:
                        xs = pw - 1 - xu;
                        ys = ph - 1 - yu;
                        break;
                    case 270:
                        // The opposite quarter turn: for the same picture the target's top left
                        // pixel comes from xs = 1280 - 1 - 280 = 999, ys = 0.
                        xs = pw - 1 - yu;
                        ys = xu;
                        break;
                    default:
                        xs = xu;
                        ys = yu;
                    }
                    row[x] = xs >= 0 && xs < pw && ys >= 0 && ys < ph ? src[ys * srcStride + xs] : blank;
                }
            }
        }
        return true;
    }

private:
    int m_side;
    std::unique_ptr<SwsContext, SwsCloser> m_sws;
    // Scratch space between scaling and cropping; its contents matter only within one call of
    // place.
    Frame m_scaled;
};

// Carries one merge from the opened sources to the finished file. Its positions and queues run on
// from segment to segment and are not set back, so an object serves for one run only.
class Merger
{
public:
    Merger(const std::function<void(double)> &progress) : m_progress(progress) {}

    QString run(const QStringList &sources, const QString &output)
    {
        if (sources.isEmpty())
            return QStringLiteral("nothing to merge");
        // Sized once, before anything points into it: firstAudio refers to a decoder that a
        // segment owns.
        m_segments.resize(size_t(sources.size()));
        int maxWidth = 0;
        int maxHeight = 0;
        const AVCodecContext *firstAudio = nullptr;
        for (int i = 0; i < sources.size(); ++i) {
            Segment &segment = m_segments[size_t(i)];
            const QString error = openSegment(sources[i], segment);
            // One unusable source ends the merge here, before the output file is opened.
            if (!error.isEmpty())
                return QStringLiteral("%1: %2").arg(fileName(sources[i]), error);
            maxWidth = std::max(maxWidth, segment.width);
            maxHeight = std::max(maxHeight, segment.height);
            if (!firstAudio && segment.audioDecoder)
                firstAudio = segment.audioDecoder.get();
            m_total += segment.duration;
        }
        // Taken from the largest width and the largest height: 1920x1080 with 1280x720 gives 1080.
        // The side is made even for the half-size colour planes, and sources with sound only leave
        // it at 0.
        m_side = std::min(maxWidth, maxHeight) & ~1;
        if (m_side < 2)
            return QStringLiteral("no video in the segments");
        m_framer = Framer(m_side);

        QString error = openOutput(output, firstAudio);
        if (error.isEmpty())
            error = writeAll();
        return error;
    }

private:
    // Each encoder is opened before its stream is described, as opening it produces the parameters
    // that are copied to the stream. The file and its header come last, when all streams exist.
    QString openOutput(const QString &output, const AVCodecContext *firstAudio)
    {
        const QByteArray path = output.toUtf8();
        AVFormatContext *raw = nullptr;
        int code = avformat_alloc_output_context2(&raw, nullptr, "mp4", path.constData());
        if (code < 0)
            return errorText(code);
        m_out.reset(raw);

        // libx264 is preferred because the preset and crf options below are its own. Another H.264
        // encoder leaves options it does not know in the dictionary, which is freed either way.
        const AVCodec *h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264)
            h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!h264)
            return QStringLiteral("no H.264 encoder");
        m_videoEncoder.reset(avcodec_alloc_context3(h264));
        m_videoEncoder->width = m_side;
        m_videoEncoder->height = m_side;
        m_videoEncoder->pix_fmt = AV_PIX_FMT_YUV420P;
        m_videoEncoder->time_base = kVideoBase;
        // Only a hint for the encoder's rate control: the real picture times come from the
        // segments, in ticks of 1/600 s.
        m_videoEncoder->framerate = AVRational{30, 1};
        m_videoEncoder->gop_size = 60;
        // MP4 keeps the codec's parameter sets once in its header, so the encoder has to deliver
        // them apart from the packets. The flag works only if set before opening.
        if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
            m_videoEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "crf", "23", 0);
        code = avcodec_open2(m_videoEncoder.get(), h264, &options);
        av_dict_free(&options);
        if (code < 0)
            return errorText(code);
        m_videoStream = avformat_new_stream(m_out.get(), nullptr);
        avcodec_parameters_from_context(m_videoStream->codecpar, m_videoEncoder.get());
        // A wish only: writing the header may settle on another unit, which is why drain converts
        // every packet's times.
        m_videoStream->time_base = kVideoBase;

        if (firstAudio) {
            const AVCodec *aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
            if (!aac)
                return QStringLiteral("no AAC encoder");
            m_audioEncoder.reset(avcodec_alloc_context3(aac));
            // The first segment with usable sound sets the rate for the whole output, and the
            // others are resampled to it.
            m_audioEncoder->sample_rate = firstAudio->sample_rate > 0 ? firstAudio->sample_rate : 44100;
            av_channel_layout_default(&m_audioEncoder->ch_layout,
                                      std::clamp(firstAudio->ch_layout.nb_channels, 1, 2));
            m_audioEncoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
            m_audioEncoder->bit_rate = 64000 * m_audioEncoder->ch_layout.nb_channels;
            m_audioEncoder->time_base = AVRational{1, m_audioEncoder->sample_rate};
            if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
                m_audioEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            code = avcodec_open2(m_audioEncoder.get(), aac, nullptr);
            if (code < 0)
                return errorText(code);
            m_audioStream = avformat_new_stream(m_out.get(), nullptr);
            avcodec_parameters_from_context(m_audioStream->codecpar, m_audioEncoder.get());
            m_audioStream->time_base = m_audioEncoder->time_base;
            // frame_size is known only once the encoder is open. The size here is just a start, as
            // the queue grows when written beyond it.
            m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, m_audioEncoder->ch_layout.nb_channels,
                                             m_audioEncoder->frame_size * 4));
        }

        // The file is opened only now that both encoders are known to work.
        code = avio_open(&m_out->pb, path.constData(), AVIO_FLAG_WRITE);
        if (code < 0)
            return errorText(code);
        AVDictionary *muxing = nullptr;
        // The index in front: a player starts before the whole file is there.
        av_dict_set(&muxing, "movflags", "+faststart", 0);
        code = avformat_write_header(m_out.get(), &muxing);
        av_dict_free(&muxing);
        return code < 0 ? errorText(code) : QString();
    }

    // Runs the segments one after another and then empties the encoders. The trailer has to wait
    // for both of them, since no packet may follow it.
    QString writeAll()
    {
        m_placed.reset(av_frame_alloc());
        m_placed->format = AV_PIX_FMT_YUV420P;
        m_placed->width = m_side;
        m_placed->height = m_side;
        if (av_frame_get_buffer(m_placed.get(), 0) < 0)
            return QStringLiteral("out of memory");
        m_held.reset(av_frame_alloc());
        double start = 0;
        for (Segment &segment : m_segments) {
            const QString error = writeSegment(segment, start);
            if (!error.isEmpty())
                return QStringLiteral("%1: %2").arg(fileName(segment.name), error);
            // The next segment starts where this one's stated duration ends, whatever was decoded.
            // After 5.0 s and 3.2 s the third starts at 8.2 s.
            start += segment.duration;
        }
        QString error = flushVideo();
        if (error.isEmpty() && m_audioEncoder)
            error = flushAudio(true);
        if (!error.isEmpty())
            return error;
        const int code = av_write_trailer(m_out.get());
        return code < 0 ? errorText(code) : QString();
    }

    // Decodes one segment and places its pictures and sound from start onwards. Packets are taken
    // in file order, then the decoders are emptied, then silence fills the sound up to the
    // segment's end.
    QString writeSegment(Segment &segment, double start)
    {
        AVFormatContext *format = segment.format.get();
        // Bounds in ticks of 1/600 s: a segment from 5.0 s to 8.2 s runs from 3000 to 4920, the
        // end not included.
        const int64_t startPts = int64_t(std::llround(start * kVideoBase.den));
        const int64_t endPts = int64_t(std::llround((start + segment.duration) * kVideoBase.den));
        Packet packet(av_packet_alloc());
        Frame frame(av_frame_alloc());
        std::unique_ptr<SwrContext, SwrCloser> swr;
        // Without this converter the segment's sound packets are skipped and its time is filled
        // with silence.
        if (m_audioEncoder && segment.audioDecoder) {
            SwrContext *raw = nullptr;
            AVCodecContext *in = segment.audioDecoder.get();
            if (swr_alloc_set_opts2(&raw, &m_audioEncoder->ch_layout, AV_SAMPLE_FMT_FLTP,
                                    m_audioEncoder->sample_rate, &in->ch_layout, in->sample_fmt,
                                    in->sample_rate, 0, nullptr) < 0 ||
                swr_init(raw) < 0) {
                swr_free(&raw);
                return QStringLiteral("cannot convert its sound");
            }
            swr.reset(raw);
        }
        const AVStream *video = segment.video >= 0 ? format->streams[segment.video] : nullptr;
        // Subtracted from each picture's time, because many files do not start at 0 and would
        // otherwise leave a gap.
        const int64_t videoStart = video && video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
        const int64_t audioSampleStart =
            m_audioEncoder ? int64_t(std::llround(start * m_audioEncoder->sample_rate)) : 0;

        const auto takeVideo = [&](AVCodecContext *decoder) -> QString {
            int got;
            while ((got = avcodec_receive_frame(decoder, frame.get())) >= 0) {
                // A picture without a timestamp counts as being at the segment's start; holdPlaced
                // then moves it just behind the picture before it.
                const int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE
                                        ? videoStart
                                        : frame->best_effort_timestamp;
                // With a start of 3000, a stream starting at 126000 and a picture at 129000 in
                // units of 1/90000, the difference of 3000 becomes 20 ticks and the picture goes
                // to 3020.
                const int64_t at = startPts + av_rescale_q(pts - videoStart, video->time_base, kVideoBase);
                // Pictures at or past the end would run into the next segment's time, so they are
                // dropped; they still count for the progress.
                if (at < endPts) {
                    if (!m_framer.place(frame.get(), segment.rotation, m_placed.get()))
                        return QStringLiteral("cannot scale its picture");
                    const QString error = holdPlaced(std::max(at, startPts));
                    if (!error.isEmpty())
                        return error;
                }
                av_frame_unref(frame.get());
                report(double(at) / kVideoBase.den);
            }
            // Needing more input and being fully emptied are the two normal ways out of the loop;
            // other codes are errors.
            return got == AVERROR(EAGAIN) || got == AVERROR_EOF ? QString() : errorText(got);
        };
        const auto takeAudio = [&](AVCodecContext *decoder) -> QString {
            int got;
            while ((got = avcodec_receive_frame(decoder, frame.get())) >= 0) {
                if (swr) {
                    const QString error = pushAudio(swr.get(), frame.get(), audioSampleStart);
                    if (!error.isEmpty())
                        return error;
                }
                av_frame_unref(frame.get());
            }
            return got == AVERROR(EAGAIN) || got == AVERROR_EOF ? QString() : errorText(got);
        };

        int read;
        while ((read = av_read_frame(format, packet.get())) >= 0) {
            QString error;
            if (packet->stream_index == segment.video) {
                // After each packet takeVideo empties the decoder, which leaves room for the next
                // one.
                const int sent = avcodec_send_packet(segment.videoDecoder.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN))
                    error = errorText(sent);
                else
                    error = takeVideo(segment.videoDecoder.get());
            } else if (packet->stream_index == segment.audio && swr) {
                const int sent = avcodec_send_packet(segment.audioDecoder.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN))
                    error = errorText(sent);
                else
                    error = takeAudio(segment.audioDecoder.get());
            }
            av_packet_unref(packet.get());
            if (!error.isEmpty())
                return error;
        }
        if (read != AVERROR_EOF)
            return errorText(read);
        if (segment.videoDecoder) {
            // A null packet brings out the pictures held back for reordering. The decoder takes no
            // packets after it, which is no loss as it serves this segment alone.
            avcodec_send_packet(segment.videoDecoder.get(), nullptr);
            const QString error = takeVideo(segment.videoDecoder.get());
            if (!error.isEmpty())
                return error;
        }
        if (swr) {
            avcodec_send_packet(segment.audioDecoder.get(), nullptr);
            const QString error = takeAudio(segment.audioDecoder.get());
            if (!error.isEmpty())
                return error;
            // What the resampler still holds.
            const QString rest = pushAudio(swr.get(), nullptr, audioSampleStart);
            if (!rest.isEmpty())
                return rest;
        }
        // The segment's last picture lasts until the segment ends.
        m_heldEnd = endPts;
        if (m_audioEncoder) {
            // Sound fills the segment to its end, silence where it has none.
            const int64_t end =
                int64_t(std::llround((start + segment.duration) * m_audioEncoder->sample_rate));
            // Done for silent segments too, so that the following segment's sound stays in step
            // with its pictures. The end is in samples: 8.2 s at 48000 Hz is 393600.
            const QString error = padAudio(end);
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    // A picture is written once the next one shows how long it lasts.
    QString holdPlaced(int64_t at)
    {
        if (m_hasHeld) {
            // The encoder needs strictly rising times, and m_durations needs a distinct key for
            // each picture: a second picture at 3020 is moved to 3021.
            if (at <= m_heldPts)
                at = m_heldPts + 1;
            const QString error = sendHeld(at - m_heldPts);
            if (!error.isEmpty())
                return error;
        }
        // A frame must be empty before it takes a new reference, or the old buffer would leak.
        av_frame_unref(m_held.get());
        if (av_frame_ref(m_held.get(), m_placed.get()) < 0)
            return QStringLiteral("out of memory");
        // The next picture is drawn into a fresh buffer.
        Frame next(av_frame_alloc());
        next->format = AV_PIX_FMT_YUV420P;
        next->width = m_side;
        next->height = m_side;
        if (av_frame_get_buffer(next.get(), 0) < 0)
            return QStringLiteral("out of memory");
        // Only m_placed's reference goes away here. The drawn buffer lives on through m_held, and
        // through the encoder, which may keep it for a while after it is sent.
        m_placed = std::move(next);
        m_heldPts = at;
        m_hasHeld = true;
        return {};
    }

    QString sendHeld(int64_t duration)
    {
        m_held->pts = m_heldPts;
        // The encoder returns packets later and in another order, so the length is filed under the
        // picture's time for drain to find. It is at least one tick.
        m_durations[m_heldPts] = std::max<int64_t>(1, duration);
        const int sent = avcodec_send_frame(m_videoEncoder.get(), m_held.get());
        m_hasHeld = false;
        if (sent < 0)
            return errorText(sent);
        return drain(m_videoEncoder.get(), m_videoStream);
    }

    QString flushVideo()
    {
        if (m_hasHeld) {
            // Only the very last picture of the output is measured against m_heldEnd. Every other
            // one lasts until the next picture, even across two segments.
            const QString error = sendHeld(m_heldEnd - m_heldPts);
            if (!error.isEmpty())
                return error;
        }
        // A null frame ends the input and makes the encoder release the packets it still holds.
        avcodec_send_frame(m_videoEncoder.get(), nullptr);
        return drain(m_videoEncoder.get(), m_videoStream);
    }

    // Moves all packets that are ready from either encoder to the file. It is called after each
    // frame sent, so the encoder has room for the next.
    QString drain(AVCodecContext *encoder, AVStream *stream)
    {
        Packet packet(av_packet_alloc());
        int got;
        while ((got = avcodec_receive_packet(encoder, packet.get())) >= 0) {
            if (encoder == m_videoEncoder.get()) {
                // A packet carries the time of the picture it was made from. Its entry is removed
                // once used, so the map holds only pictures still inside the encoder.
                const auto found = m_durations.find(packet->pts);
                if (found != m_durations.end()) {
                    packet->duration = found->second;
                    m_durations.erase(found);
                }
            }
            // Converts the times and the duration, which must be set by now. If the file's unit is
            // 1/19200 s, a picture at 3020 ticks of 1/600 s goes to 96640.
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves it blank, ready for the next round.
            // It may hold packets back to put both streams in time order.
            const int written = av_interleaved_write_frame(m_out.get(), packet.get());
            if (written < 0)
                return errorText(written);
        }
        return got == AVERROR(EAGAIN) || got == AVERROR_EOF ? QString() : errorText(got);
    }

    // Resamples one decoded frame to the output's format and queues it; a null frame fetches what
    // the resampler still holds.
    QString pushAudio(SwrContext *swr, const AVFrame *in, int64_t segmentStart)
    {
        const int rate = m_audioEncoder->sample_rate;
        // An upper limit that includes samples the resampler holds back, good for sizing the
        // buffer: 1024 samples at 44100 Hz make about 1115 at 48000. The count actually made comes
        // from swr_convert.
        const int room = swr_get_out_samples(swr, in ? in->nb_samples : 0);
        if (room <= 0)
            return {};
        Frame converted(av_frame_alloc());
        converted->format = AV_SAMPLE_FMT_FLTP;
        converted->sample_rate = rate;
        av_channel_layout_copy(&converted->ch_layout, &m_audioEncoder->ch_layout);
        converted->nb_samples = room;
        if (av_frame_get_buffer(converted.get(), 0) < 0)
            return QStringLiteral("out of memory");
        const int made = swr_convert(swr, converted->data, room,
                                     in ? const_cast<const uint8_t **>(in->extended_data) : nullptr,
                                     in ? in->nb_samples : 0);
        if (made < 0)
            return errorText(made);
        // A segment's sound begins at the segment's start.
        if (m_audioQueued < segmentStart) {
            // writeSegment has already padded the segment before to this same point, so normally
            // nothing is left to fill.
            const QString error = padAudio(segmentStart);
            if (!error.isEmpty())
                return error;
        }
        if (av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(converted->data), made) < made)
            return QStringLiteral("out of memory");
        m_audioQueued += made;
        return flushAudio(false);
    }

    QString padAudio(int64_t until)
    {
        while (m_audioQueued < until) {
            // Silence is made in pieces, so a long gap needs no large buffer: 10000 missing
            // samples are queued as 4096, 4096 and 1808.
            const int count = int(std::min<int64_t>(until - m_audioQueued, 4096));
            Frame silence(av_frame_alloc());
            silence->format = AV_SAMPLE_FMT_FLTP;
            silence->sample_rate = m_audioEncoder->sample_rate;
            av_channel_layout_copy(&silence->ch_layout, &m_audioEncoder->ch_layout);
            silence->nb_samples = count;
            if (av_frame_get_buffer(silence.get(), 0) < 0)
                return QStringLiteral("out of memory");
            av_samples_set_silence(silence->data, 0, count, silence->ch_layout.nb_channels,
                                   AV_SAMPLE_FMT_FLTP);
            if (av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(silence->data), count) < count)
                return QStringLiteral("out of memory");
            m_audioQueued += count;
        }
        return flushAudio(false);
    }

    // Encodes whole frames from the queue; at the end also the rest.
    QString flushAudio(bool last)
    {
        // The encoder wants frames of exactly this many samples, except for the last one. With
        // 1024, a queue of 2500 gives two frames and keeps 452, which go out as a short frame only
        // at the end.
        const int frameSize = m_audioEncoder->frame_size;
        while (av_audio_fifo_size(m_fifo.get()) >= frameSize ||
               (last && av_audio_fifo_size(m_fifo.get()) > 0)) {
            const int count = std::min(frameSize, av_audio_fifo_size(m_fifo.get()));
            Frame frame(av_frame_alloc());
            frame->format = AV_SAMPLE_FMT_FLTP;
            frame->sample_rate = m_audioEncoder->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &m_audioEncoder->ch_layout);
            frame->nb_samples = count;
            if (av_frame_get_buffer(frame.get(), 0) < 0)
                return QStringLiteral("out of memory");
            av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(frame->data), count);
            // The encoder's time base is one sample, so the count of samples already sent is the
            // frame's time.
            frame->pts = m_audioWritten;
            m_audioWritten += count;
            const int sent = avcodec_send_frame(m_audioEncoder.get(), frame.get());
            if (sent < 0)
                return errorText(sent);
            const QString error = drain(m_audioEncoder.get(), m_audioStream);
            if (!error.isEmpty())
                return error;
        }
        if (last) {
            avcodec_send_frame(m_audioEncoder.get(), nullptr);
            return drain(m_audioEncoder.get(), m_audioStream);
        }
        return {};
    }

    void report(double seconds)
    {
        // Without a known total there is nothing to divide by, so nothing is reported. The clamp
        // covers pictures timed before the start or past the total.
        if (m_progress && m_total > 0)
            m_progress(std::clamp(seconds / m_total, 0.0, 1.0));
    }

    std::function<void(double)> m_progress;
    std::vector<Segment> m_segments;
    double m_total = 0;
    int m_side = 0;
    Framer m_framer{0};
    std::unique_ptr<AVFormatContext, OutputCloser> m_out;
    Codec m_videoEncoder;
    Codec m_audioEncoder;
    // Both streams belong to m_out and are freed with it.
    AVStream *m_videoStream = nullptr;
    AVStream *m_audioStream = nullptr;
    // The picture being drawn. m_held is the finished one before it, waiting for its length.
    Frame m_placed;
    Frame m_held;
    bool m_hasHeld = false;
    int64_t m_heldPts = 0;
    int64_t m_heldEnd = 0;
    std::map<int64_t, int64_t> m_durations;
    std::unique_ptr<AVAudioFifo, FifoCloser> m_fifo;
    // Samples ever put into the queue and samples ever taken out for encoding, both over the whole
    // output; their difference is what the queue holds.
    int64_t m_audioQueued = 0;
    int64_t m_audioWritten = 0;
};

} // namespace

// Looked up by name with dlsym and called from C++ only: C linkage keeps the
// names plain, the Qt types never meet C.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
// Blocks until the file is finished and returns an empty string, or the reason it failed. progress
// may be empty and is called on the calling thread. The log level belongs to the whole process and
// is only ever lowered here, so a quieter setting is kept.
extern "C" Q_DECL_EXPORT QString kerav_video_merge_v1(const QStringList &segments, const QString &output,
                                                      const std::function<void(double)> &progress)
{
    // Errors come back as text; the encoders' chatter stays out of the log.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    QString error;
    {
        // The inner block ends the merger, which closes the output file, before that file is
        // removed or the end is reported.
        Merger merger(progress);
        error = merger.run(segments, output);
    }
    if (!error.isEmpty())
        QFile::remove(output);
    else if (progress)
        progress(1.0);
    return error;
}

// Gives -1 for a source that openSegment turns down, including one whose picture has no decoder,
// and 0 for one that opens but states no duration.
extern "C" Q_DECL_EXPORT double kerav_video_duration_v1(const QString &source)
{
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    Segment segment;
    if (!openSegment(source, segment).isEmpty())
        return -1;
    return segment.duration;
}

// dlsym gives a bare address without a type, so a signature that differs from the declared one has
// to stop the build here.
static_assert(std::is_same_v<decltype(kerav_video_merge_v1), KeravVideoMerge>);
static_assert(std::is_same_v<decltype(kerav_video_duration_v1), KeravVideoDuration>);
