#include "core/audio/VoiceConverter.h"

#include "core/Log.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"

#include <QFile>
#include <QFileInfo>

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
    QFile file(amrPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "voice: cannot read" << amrPath;
        return {};
    }
    const auto samples = AmrCodec::decode(file.readAll());
    const QString wavPath = siblingPath(amrPath, QStringLiteral("wav"));
    if (!samples || wavPath == amrPath ||
        !WavFile::write(wavPath, WavFile::build(*samples, AmrCodec::kSampleRate))) {
        qCWarning(lcCore) << "voice: decoding failed" << amrPath;
        return {};
    }
    return wavPath;
}

} // namespace kerav
