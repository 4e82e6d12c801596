#include "core/audio/VoiceConverter.h"

#include "core/Log.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"

#include "platform/AppFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace kerav {

QString VoiceConverter::siblingPath(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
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
    if (wav->channels != 1 || wav->bitsPerSample != 16 || wav->sampleRate != AmrCodec::kSampleRate) {
        qCWarning(lcCore) << "voice: WAV is not 8 kHz 16-bit mono" << wav->sampleRate << wav->channels
                          << wav->bitsPerSample;
        return {};
    }
    const auto amr = AmrCodec::encode(wav->samples16());
    const QString amrPath = siblingPath(wavPath, QStringLiteral("amr"));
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
    if (file.size() > kMaxClipBytes) {
        qCWarning(lcCore) << "voice: clip longer than a recording" << amrPath << file.size();
        return {};
    }
    const QByteArray amr = file.read(kMaxClipBytes);
    const qsizetype frames = AmrCodec::frameCount(amr);
    if (frames > kMaxClipFrames) {
        qCWarning(lcCore) << "voice: clip longer than a recording" << amrPath << frames;
        return {};
    }
    // Frame by frame into the file: the samples are never all in memory.
    QSaveFile wav(wavPath);
    bool written = frames > 0 && wav.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray header =
            WavFile::header(quint32(frames * AmrCodec::kFrameSamples * 2), AmrCodec::kSampleRate);
        written = wav.write(header) == header.size();
    }
    QByteArray pcm(AmrCodec::kFrameSamples * 2, Qt::Uninitialized);
    written = written && AmrCodec::decodeFrames(amr, [&](const qint16 *samples) {
                  for (int i = 0; i < AmrCodec::kFrameSamples; ++i)
                      qToLittleEndian(samples[i], pcm.data() + 2 * i);
                  return wav.write(pcm) == pcm.size();
              });
    if (!written || !wav.commit()) {
        qCWarning(lcCore) << "voice: decoding failed" << amrPath;
        return {};
    }
    AppFolders::makePrivateFile(wavPath);
    return wavPath;
}

} // namespace kerav
