/*
 * Draws a two-coloured picture frame by frame, encodes it as MPEG-4 and muxes the packets into an
 * mp4 file. The encoder is opened first, its parameters are copied to the stream, and the header
 * is written before the first packet. The result gathered in ok makes later guarded steps skip
 * after a failure, while the releases at the end still run.
 */
#include "support/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
}

namespace kerav::test {

bool writeTestVideo(const QString &path, int w, int h, int rotation, int frames)
{
    const QByteArray file = path.toUtf8();
    AVFormatContext *out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", file.constData()) < 0)
        return false;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream *stream = avformat_new_stream(out, nullptr);
    AVCodecContext *enc = avcodec_alloc_context3(codec);
    enc->width = w;
    enc->height = h;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = AVRational{1, 30};
    enc->framerate = AVRational{30, 1};
    enc->gop_size = 1;
    // mp4 keeps the codec's headers in the container, not in the packets; the flag counts only if
    // set before the encoder opens.
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool ok = avcodec_open2(enc, codec, nullptr) >= 0;
    ok = ok && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
    stream->time_base = enc->time_base;
    if (ok && rotation) {
        auto *matrix = reinterpret_cast<int32_t *>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        // The mp4 muxer stores this matrix transposed: the opposite angle
        // reads back as a phone's clockwise turn.
        av_display_rotation_set(matrix, rotation);
    }
    ok = ok && avio_open(&out->pb, file.constData(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(out, nullptr) >= 0;
    AVFrame *frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = w;
    frame->height = h;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    AVPacket *packet = av_packet_alloc();
    const auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) >= 0) {
            // Writing the header may change the stream's time base, so timestamps counted in
            // thirtieths of a second are converted here.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(out, packet);
        }
    };
    for (int n = 0; ok && n < frames; ++n) {
        // The encoder may still hold the last frame's buffer; this copies it if so.
        av_frame_make_writable(frame);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                frame->data[0][y * frame->linesize[0] + x] = x < w / 2 ? 81 : 41;
        // The colour planes are half size both ways: at w = 320 they have 160 columns, red up to
        // column 79.
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x) {
                const bool red = x < w / 4;
                frame->data[1][y * frame->linesize[1] + x] = red ? 90 : 240;
                frame->data[2][y * frame->linesize[2] + x] = red ? 240 : 110;
            }
        frame->pts = n;
        ok = avcodec_send_frame(enc, frame) >= 0;
        drain();
    }
    // A null frame makes the encoder hand over the packets it held back, before the trailer closes
    // the file.
    avcodec_send_frame(enc, nullptr);
    drain();
    if (ok)
        av_write_trailer(out);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

} // namespace kerav::test
