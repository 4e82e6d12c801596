// opencore-amrnb's side of the voice codec, loaded on first use.
#include "core/audio/AmrEntry.h"

#include <QtGlobal>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <type_traits>

namespace {

// Filled by position, so the order must match the fields of KeravAmrCalls. The lambdas capture
// nothing and so convert to plain function pointers; they fix the arguments callers do not choose,
// such as the MR122 mode.
const KeravAmrCalls kCalls = {
    [] { return Encoder_Interface_init(0); },
    [](void *encoder, const short *speech, unsigned char *frame) {
        return Encoder_Interface_Encode(encoder, MR122, speech, frame, 0);
    },
    Encoder_Interface_exit,
    Decoder_Interface_init,
    [](void *decoder, const unsigned char *frame, short *speech) {
        Decoder_Interface_Decode(decoder, frame, speech, 0);
    },
    Decoder_Interface_exit,
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that name. The table is
// static; callers must not free it.
extern "C" Q_DECL_EXPORT const KeravAmrCalls *kerav_amr_calls_v1()
{
    return &kCalls;
}

// Stops the build if the function's signature drifts from the type in the shared header.
static_assert(std::is_same_v<decltype(kerav_amr_calls_v1), KeravAmrCallsEntry>);
