#pragma once

// The entry of the AMR module (opencore-amrnb), loaded on first use: the
// codec's calls. The encoder encodes at 12.2 kbit/s without DTX into a
// frame buffer of 64 bytes; a speech buffer holds 160 samples.
#define KERAV_AMR_CALLS "kerav_amr_calls_v1"
struct KeravAmrCalls
{
    void *(*encoderInit)();
    // Bytes written to `frame`, or a negative count on failure.
    int (*encode)(void *encoder, const short *speech, unsigned char *frame);
    void (*encoderExit)(void *encoder);
    void *(*decoderInit)();
    void (*decode)(void *decoder, const unsigned char *frame, short *speech);
    void (*decoderExit)(void *decoder);
};
using KeravAmrCallsEntry = const KeravAmrCalls *();
