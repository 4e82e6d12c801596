#pragma once

#include <QString>

namespace kerav {

// Voice clips between the recorder's WAV files and the AMR-NB clips the chat
// server carries. Each conversion writes beside its source, under the same
// name with the other extension, and answers the new path, or the empty text
// when it fails (a failed conversion leaves no file behind).
class VoiceConverter
{
public:
    // A 16-bit mono WAV at 8 kHz to AMR-NB at 12.2 kbit/s.
    static QString wavToAmr(const QString &wavPath);
    // An AMR-NB clip to a 16-bit mono WAV at 8 kHz.
    static QString amrToWav(const QString &amrPath);

    // The source path with its file extension changed to the given one (or
    // the extension added when it has none). Only the file name's suffix
    // changes, so a folder whose name holds the old extension stays put.
    static QString siblingPath(const QString &path, const QString &extension);
};

} // namespace kerav
