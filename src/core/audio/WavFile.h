#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace kerav {

// Linear PCM in a RIFF/WAVE file: the "fmt " and "data" chunks, other chunks
// skipped. Only uncompressed integer PCM is read.
class WavFile
{
public:
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // The sample bytes as stored (little-endian).
    QByteArray pcm;

    // Nothing when the bytes are not a PCM WAVE file. A data chunk that
    // claims more than the file holds is cut to what is there, as a file
    // whose header was never finished.
    static std::optional<WavFile> parse(const QByteArray &bytes);
    static std::optional<WavFile> read(const QString &path);

    // A 16-bit mono file of the samples.
    static QByteArray build(const std::vector<qint16> &samples, int sampleRate);
    static QByteArray build(const QByteArray &pcm16Mono, int sampleRate);
    // The 44 header bytes of a 16-bit mono file whose samples take dataBytes.
    static QByteArray header(quint32 dataBytes, int sampleRate);
    // Writes through a temporary file, so a failed write leaves no half file.
    static bool write(const QString &path, const QByteArray &bytes);
    // The same with the bytes written by fill as they come (false: failed).
    static bool writeThrough(const QString &path, const std::function<bool(QIODevice &)> &fill);

    // The 16-bit samples of a 16-bit file; empty for any other width.
    std::vector<qint16> samples16() const;
};

} // namespace kerav
