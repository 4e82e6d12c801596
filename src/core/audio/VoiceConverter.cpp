/*
 * Converts voice clips between WAV and AMR files, writing the result beside the source under the
 * same base name. Each direction returns the new path, or an empty string after logging a warning.
 * WAV input is read into samples before encoding, while AMR input is checked against a size and a
 * frame limit and then decoded to the output through a fixed buffer.
 */
#include "core/audio/VoiceConverter.h"

#include "core/Log.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"

#include "platform/AppFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <utility>

namespace kerav {

namespace {
// Decoded samples go to the file ten seconds (320 KB) at a time: few write
// calls, any of which a busy disk may hold up.
constexpr qsizetype kFramesPerWrite = 1000;
} // namespace

QString VoiceConverter::siblingPath(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot does not start an extension: for wav, .clip becomes .clip.wav, while x.1.amr
    // becomes x.1.wav.
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = path.left(path.size() - name.size());
    return folder + base + u'.' + extension;
}

QString VoiceConverter::wavToAmr(const QString &wavPath)
{
    const auto wav = WavFile::read(wavPath);
    if (!wav) {
        qCWarning(lcCore) << "voice: not a PCM WAV file" << wavPath;
        return {};
    }
    // The encoder gets bare samples with no word of their rate or layout, and nothing here
    // resamples, so other formats must stop at this check.
    if (wav->channels != 1 || wav->bitsPerSample != 16 || wav->sampleRate != AmrCodec::kSampleRate) {
        qCWarning(lcCore) << "voice: WAV is not 8 kHz 16-bit mono" << wav->sampleRate << wav->channels
                          << wav->bitsPerSample;
        return {};
    }
    const auto amr = AmrCodec::encode(wav->samples16());
    const QString amrPath = siblingPath(wavPath, QStringLiteral("amr"));
    // A source already named .amr gives the same path again, and writing would replace the source.
    if (!amr || amrPath == wavPath || !WavFile::write(amrPath, *amr)) {
        qCWarning(lcCore) << "voice: encoding failed" << wavPath;
        return {};
    }
    return amrPath;
}

QString VoiceConverter::amrToWav(const QString &amrPath)
{
    const QString wavPath = siblingPath(amrPath, QStringLiteral("wav"));
    QFile file(amrPath);
    if (wavPath == amrPath || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "voice: cannot read" << amrPath;
        return {};
    }
    // Checked before reading, so an oversized file is not loaded.
    if (file.size() > kMaxClipBytes) {
        qCWarning(lcCore) << "voice: clip longer than a recording" << amrPath << file.size();
        return {};
    }
    const QByteArray amr = file.read(kMaxClipBytes);
    const qsizetype frames = AmrCodec::frameCount(amr);
    // The byte limit alone does not bound the length: a stored frame may be a single byte and
    // still decode to 160 samples, 320 bytes.
    if (frames > kMaxClipFrames) {
        qCWarning(lcCore) << "voice: clip longer than a recording" << amrPath << frames;
        return {};
    }
    // Into the file as it decodes, a run of frames at a time: the samples are
    // never all in memory.
    const bool written =
        frames > 0 && WavFile::writeThrough(wavPath, [&](QIODevice &wav) {
            // The header states the data size before anything is decoded: 50 frames give 16000
            // bytes, one second. The size holds because decodeFrames walks the same whole frames
            // that frameCount counted.
            const QByteArray header =
                WavFile::header(quint32(frames * AmrCodec::kFrameSamples * 2), AmrCodec::kSampleRate);
            if (wav.write(header) != header.size())
                return false;
            constexpr qsizetype kFrameBytes = AmrCodec::kFrameSamples * 2;
            QByteArray run(kFramesPerWrite * kFrameBytes, Qt::Uninitialized);
            qsizetype held = 0;
            const auto writeHeld = [&] {
                // held is reset as its old value is taken, so the next frame starts at the front
                // of the buffer.
                const qsizetype bytes = std::exchange(held, 0);
                return wav.write(run.constData(), bytes) == bytes;
            };
            return AmrCodec::decodeFrames(amr,
                                          [&](const qint16 *samples) {
                                              // WAV samples are little-endian, whatever the byte
                                              // order of the machine.
                                              qToLittleEndian<qint16>(samples, AmrCodec::kFrameSamples,
                                                                      run.data() + held);
                                              held += kFrameBytes;
                                              // The buffer holds a whole number of frames, 1000 of
                                              // 320 bytes, so held reaches its size exactly and no
                                              // frame is split. A failed write answers false,
                                              // which stops the decoding; the call after the loop
                                              // writes the last, partly filled run.
                                              return held < run.size() || writeHeld();
                                          }) &&
                   writeHeld();
        });
    if (!written) {
        qCWarning(lcCore) << "voice: decoding failed" << amrPath;
        return {};
    }
    AppFolders::makePrivateFile(wavPath);
    return wavPath;
}

} // namespace kerav
