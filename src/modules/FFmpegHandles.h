#pragma once

// FFmpeg's contexts, frames and packets held as owners, for the modules that
// read and write video with it: each is freed the way FFmpeg frees it.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

namespace kerav::ffmpeg {

struct FormatCloser
{
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
struct CodecCloser
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameCloser
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketCloser
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};

// An input opened with avformat_open_input.
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Frame = std::unique_ptr<AVFrame, FrameCloser>;
using Packet = std::unique_ptr<AVPacket, PacketCloser>;

} // namespace kerav::ffmpeg
