#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace kerav {

// AMR-NB in the single-channel storage format: the magic "#!AMR\n" and then
// the frames, each a table-of-contents byte and its speech bits. Speech is
// 8 kHz 16-bit mono in frames of 160 samples.
class AmrCodec
{
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kFrameSamples = 160;
    static inline const QByteArray kMagic = QByteArrayLiteral("#!AMR\n");
    static constexpr int kMagicBytes = 6;
    // The largest stored frame (12.2 kbit/s) with its table-of-contents byte.
    static constexpr int kMaxFrameBytes = 32;

    // Encodes at 12.2 kbit/s (32 bytes a frame); a last partial frame is
    // filled with silence. Nothing for no samples.
    static std::optional<QByteArray> encode(const qint16 *samples, size_t count);
    static std::optional<QByteArray> encode(const std::vector<qint16> &samples)
    {
        return encode(samples.data(), samples.size());
    }

    // Nothing without the magic or without one whole frame; a frame cut
    // short at the end is dropped.
    static std::optional<std::vector<qint16>> decode(const QByteArray &amr);

    // The whole frames after the magic (a frame cut short at the end is not
    // counted); -1 without the magic. Reads only the frame headers.
    static qsizetype frameCount(const QByteArray &amr);
    // Decodes frame by frame, handing each frame's samples to `frame`, which
    // answers false to stop. False without the magic, without one whole
    // frame, or when stopped.
    static bool decodeFrames(const QByteArray &amr, const std::function<bool(const qint16 *samples)> &frame);

    // Bytes of a stored frame, its table-of-contents byte included.
    static int frameBytes(unsigned char toc);
};

} // namespace kerav
