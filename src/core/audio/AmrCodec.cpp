/*
 * Converts between 16-bit samples and AMR storage data, calling the codec through a table of
 * functions from a module loaded on first use. Both decoding methods run through decodeEach, which
 * walks the frames by the length their first byte gives. decode sizes its output with frameCount
 * beforehand, so the two walks must stop at the same frame, or samples would be written past the
 * end of the buffer.
 */
#include "core/audio/AmrCodec.h"

#include "core/audio/AmrEntry.h"
#include "platform/LoadableModule.h"

#include <QString>

#include <memory>

namespace kerav {

namespace {

// Speech bytes after the table-of-contents byte, by frame type.
constexpr int kSpeechBytes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
constexpr int kMaxFrame = AmrCodec::kMaxFrameBytes;

// The codec's calls from the AMR module, loaded with the first clip; null
// when the module is missing.
const KeravAmrCalls *amrCalls()
{
    // The result of the first attempt is kept, a null one included: a module not found then is not
    // looked for again.
    static const KeravAmrCalls *const calls = [] {
        auto *entry =
            LoadableModule::function<KeravAmrCallsEntry>(QStringLiteral("kerav_amr"), KERAV_AMR_CALLS);
        return entry ? entry() : nullptr;
    }();
    return calls;
}

// unique_ptr calls its deleter only for a non-null state, and such a state came from this same
// table, so amrCalls() is not null here. DecoderExit relies on the same.
struct EncoderExit
{
    void operator()(void *state) const { amrCalls()->encoderExit(state); }
};

struct DecoderExit
{
    void operator()(void *state) const { amrCalls()->decoderExit(state); }
};

} // namespace

int AmrCodec::frameBytes(unsigned char toc)
{
    // The frame type sits in bits 3 to 6. For 0x3C it is 7, giving 1 + 31 = 32 bytes; for 0x44 it
    // is 8, giving 6. The result is at least 1, so a walk over the frames moves forward on any
    // byte.
    return 1 + kSpeechBytes[(toc >> 3) & 0x0F];
}

std::optional<QByteArray> AmrCodec::encode(const qint16 *samples, size_t count)
{
    const KeravAmrCalls *amr = amrCalls();
    if (!samples || count == 0 || !amr)
        return std::nullopt;
    std::unique_ptr<void, EncoderExit> encoder(amr->encoderInit());
    if (!encoder)
        return std::nullopt;
    // Rounds up: 160 samples make one frame, 161 make two.
    const size_t frames = (count + kFrameSamples - 1) / kFrameSamples;
    QByteArray out;
    out.reserve(kMagic.size() + qsizetype(frames) * kMaxFrame);
    out.append(kMagic);
    unsigned char frame[kMaxFrame * 2];
    short speech[kFrameSamples];
    for (size_t f = 0; f < frames; ++f) {
        const size_t first = f * kFrameSamples;
        const short *in = samples + first;
        // The codec reads a full 160 samples, so a short last frame goes through a zeroed buffer
        // instead of reading past the input. With 161 samples the second frame holds 1 sample and
        // 159 zeros.
        if (count - first < size_t(kFrameSamples)) {
            std::fill(std::begin(speech), std::end(speech), short(0));
            std::copy(samples + first, samples + count, speech);
            in = speech;
        }
        const int written = amr->encode(encoder.get(), in, frame);
        if (written <= 0 || written > int(sizeof frame))
            return std::nullopt;
        out.append(reinterpret_cast<const char *>(frame), written);
    }
    return out;
}

qsizetype AmrCodec::frameCount(const QByteArray &amr)
{
    if (!amr.startsWith(kMagic))
        return -1;
    const auto *data = reinterpret_cast<const unsigned char *>(amr.constData());
    qsizetype frames = 0;
    // The count rises in the loop header, so the break for a cut frame skips it.
    for (qsizetype at = kMagic.size(); at < amr.size(); ++frames) {
        at += frameBytes(data[at]);
        if (at > amr.size())
            break;
    }
    return frames;
}

namespace {

// Decodes every whole frame after the magic, handing each frame's samples to
// `frame` (answering false to stop), which `target` places: into the output
// directly, or into a buffer on the stack.
template <typename Target, typename Frame>
bool decodeEach(const QByteArray &amr, Target target, const Frame &frame)
{
    const KeravAmrCalls *calls = amrCalls();
    if (!amr.startsWith(AmrCodec::kMagic) || !calls)
        return false;
    // One decoder serves the whole clip, because AMR decoding carries state from frame to frame.
    std::unique_ptr<void, DecoderExit> decoder(calls->decoderInit());
    if (!decoder)
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(amr.constData());
    const qsizetype size = amr.size();
    bool any = false;
    for (qsizetype at = AmrCodec::kMagicBytes; at < size;) {
        const int length = AmrCodec::frameBytes(data[at]);
        if (at + length > size)
            break;
        // Asked for only once the frame is known to be whole, so decode's write position moves on
        // once for each frame counted.
        short *speech = target();
        calls->decode(decoder.get(), data + at, speech);
        if (!frame(speech))
            return false;
        any = true;
        at += length;
    }
    return any;
}

} // namespace

bool AmrCodec::decodeFrames(const QByteArray &amr, const std::function<bool(const qint16 *samples)> &frame)
{
    short speech[kFrameSamples];
    return decodeEach(
        amr, [&speech] { return speech; }, frame);
}

std::optional<std::vector<qint16>> AmrCodec::decode(const QByteArray &amr)
{
    const qsizetype frames = frameCount(amr);
    if (frames <= 0)
        return std::nullopt;
    // The frames are counted first so that each decodes in place.
    std::vector<qint16> out(size_t(frames) * kFrameSamples);
    qint16 *next = out.data();
    const bool decoded = decodeEach(
        amr,
        [&next] {
            qint16 *speech = next;
            next += kFrameSamples;
            return speech;
        },
        [](const qint16 *) { return true; });
    if (!decoded)
        return std::nullopt;
    return out;
}

} // namespace kerav
