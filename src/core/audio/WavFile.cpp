/*
 * Reads and writes WAV data by hand. Parsing walks the chunks of a byte array held in memory and
 * must meet the format before the samples, while building puts a fixed 44-byte header in front of
 * 16-bit mono samples. Saving goes through writeThrough, which gives the file its final name only
 * after the fill has succeeded. The small helpers fix the byte order as little-endian, whatever
 * the machine uses.
 */
#include "core/audio/WavFile.h"

#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <filesystem>

namespace kerav {

namespace {

constexpr int kRiffHeader = 12;
constexpr int kChunkHeader = 8;
constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

std::optional<WavFile> WavFile::parse(const QByteArray &bytes)
{
    if (bytes.size() < kRiffHeader || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    WavFile wav;
    bool haveFormat = false;
    qint64 at = kRiffHeader;
    while (at + kChunkHeader <= size) {
        const QByteArray id(data + at, 4);
        // Kept in 64 bits, so that adding a chunk length near 4 GiB to the offset cannot overflow
        // and send the walk backwards.
        const qint64 length = u32(data + at + 4);
        const qint64 body = at + kChunkHeader;
        if (id == "fmt ") {
            if (length < 16 || body + 16 > size)
                return std::nullopt;
            const quint16 format = u16(data + body);
            if (format != kFormatPcm && format != kFormatExtensible)
                return std::nullopt;
            wav.channels = u16(data + body + 2);
            wav.sampleRate = int(u32(data + body + 4));
            wav.bitsPerSample = u16(data + body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The samples mean nothing without their format, so a data chunk that comes first
            // rejects the file.
            if (!haveFormat)
                return std::nullopt;
            // In a 1000-byte file whose samples start at 44, a claimed length of 4000 is cut to
            // 956.
            wav.pcm = bytes.mid(body, std::min(length, size - body));
            if (wav.channels < 1 || wav.sampleRate < 1 || wav.bitsPerSample < 8 || wav.bitsPerSample % 8)
                return std::nullopt;
            return wav;
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

std::optional<WavFile> WavFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

QByteArray WavFile::build(const std::vector<qint16> &samples, int sampleRate)
{
    QByteArray pcm;
    pcm.resize(qsizetype(samples.size() * 2));
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], pcm.data() + i * 2);
    return build(pcm, sampleRate);
}

QByteArray WavFile::build(const QByteArray &pcm16Mono, int sampleRate)
{
    // A 16-bit sample takes two bytes, so an odd last byte is dropped: 5 bytes give a data size of
    // 4.
    const quint32 dataSize = quint32(pcm16Mono.size() & ~qsizetype(1));
    QByteArray out = header(dataSize, sampleRate);
    out.append(pcm16Mono.constData(), qsizetype(dataSize));
    return out;
}

QByteArray WavFile::header(quint32 dataSize, int sampleRate)
{
    QByteArray out;
    out.reserve(44);
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(out, 36 + dataSize);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, 1);
    put32(out, quint32(sampleRate));
    // Bytes per second: 8000 samples of 2 bytes each give 16000.
    put32(out, quint32(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataSize);
    return out;
}

bool WavFile::write(const QString &path, const QByteArray &bytes)
{
    return writeThrough(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

bool WavFile::writeThrough(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    // A temporary file of its own beside the target, renamed over it once
    // whole: readers never see half a file and two writers of one path never
    // mix. The clips can be made again, so no flush to disk is waited for.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX.part"));
    if (!file.open())
        return false;
    const bool filled = fill(file);
    // Closing pushes out what is still buffered, so the error is looked at only afterwards.
    file.close();
    if (!filled || file.error() != QFileDevice::NoError)
        return false;
    std::error_code error;
    // Unlike QFile::rename, this replaces a target that already exists.
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error)
        return false;
    // Until this point each early return lets the destructor delete the temporary file; after the
    // rename its old name is no longer ours to remove.
    file.setAutoRemove(false);
    return true;
}

// Channels are not separated: a stereo file gives left and right samples in turn. An odd last byte
// is ignored.
std::vector<qint16> WavFile::samples16() const
{
    if (bitsPerSample != 16)
        return {};
    std::vector<qint16> out(size_t(pcm.size() / 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + i * 2);
    return out;
}

} // namespace kerav
