#pragma once

#include "core/audio/AmrCodec.h"

#include <QString>

namespace kerav {

// Voice clips between the recorder's WAV files and the AMR-NB clips the chat
// server carries. Each conversion writes beside its source, under the same
// name with the other extension, and answers the new path, or the empty text
// when it fails (a failed conversion leaves no file behind).
class VoiceConverter
{
public:
    // A recording stops after this many seconds.
    static constexpr int kMaxRecordSeconds = 60;
    // The frames a recording can hold: the recorder looks at its time five
    // times a second, so a clip may run a little past the limit.
    static constexpr qsizetype kMaxClipFrames =
        qsizetype(kMaxRecordSeconds + 2) * AmrCodec::kSampleRate / AmrCodec::kFrameSamples;
    // The largest file of such a clip.
    static constexpr qint64 kMaxClipBytes =
        AmrCodec::kMagicBytes + qint64(kMaxClipFrames) * AmrCodec::kMaxFrameBytes;

    // A 16-bit mono WAV at 8 kHz to AMR-NB at 12.2 kbit/s.
    static QString wavToAmr(const QString &wavPath);
    // An AMR-NB clip to a 16-bit mono WAV at 8 kHz, written as it decodes.
    // A clip of more than kMaxClipFrames is refused: a 1-byte "no data"
    // frame decodes to 160 samples, so a small file could fill the disk.
    // Safe on any thread.
    static QString amrToWav(const QString &amrPath);

    // The source path with its file extension changed to the given one (or
    // the extension added when it has none). Only the file name's suffix
    // changes, so a folder whose name holds the old extension stays put.
    static QString siblingPath(const QString &path, const QString &extension);
};

} // namespace kerav
