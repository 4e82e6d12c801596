/*
 * Collects PCM from an AudioInputSource in memory and turns it into a file only in stop(). The
 * input starts delivering in prepareToRecord(), but receive() keeps the bytes only once record()
 * has raised m_recording. The elapsed time and the meters are both worked out from that one
 * buffer.
 */
#include "chat/voice/AudioRecorder.h"

#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace kerav {

AudioRecorder::AudioRecorder(const QString &path) : m_path(path)
{}

AudioRecorder::~AudioRecorder()
{
    // The input's sink captures this, so the input is stopped before the members go.
    if (m_source)
        m_source->stop();
}

bool AudioRecorder::prepareToRecord(QString *error)
{
    if (m_prepared)
        return true;
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir()) {
        if (error)
            *error = QStringLiteral("无法写入录音文件");
        return false;
    }
    m_source = AudioInputSource::create();
    if (!m_source || !m_source->start([this](const QByteArray &pcm) { receive(pcm); }, error)) {
        m_source.reset();
        return false;
    }
    m_prepared = true;
    return true;
}

bool AudioRecorder::record()
{
    if (!m_prepared)
        return false;
    m_recording = true;
    return true;
}

bool AudioRecorder::stop()
{
    const bool wasRecording = m_recording;
    // Cleared before the input stops, so sound handed over during the stop is not kept.
    m_recording = false;
    if (m_source)
        m_source->stop();
    m_source.reset();
    m_prepared = false;
    if (!wasRecording)
        return false;
    return WavFile::write(m_path, WavFile::build(m_pcm, AmrCodec::kSampleRate));
}

double AudioRecorder::currentTime() const
{
    return double(m_pcm.size() / 2) / AmrCodec::kSampleRate;
}

void AudioRecorder::receive(const QByteArray &pcm)
{
    // Sound before record() or after stop() is not kept.
    if (m_recording)
        m_pcm.append(pcm);
}

void AudioRecorder::updateMeters()
{
    if (!m_metering)
        return;
    int peak = 0;
    // An odd last byte is half a sample; it waits for a later update.
    const qsizetype end = m_pcm.size() & ~qsizetype(1);
    for (qsizetype at = m_meteredUpTo; at < end; at += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(m_pcm.constData() + at))));
    m_meteredUpTo = end;
    // A peak of 16384 gives 20 * log10(0.5), about -6 dB. Zero is kept away from the logarithm,
    // which would give minus infinity.
    m_peakPower = peak > 0 ? float(20.0 * std::log10(peak / 32768.0)) : -160.0f;
}

float AudioRecorder::peakPowerForChannel(int channel) const
{
    return channel == 0 ? m_peakPower : -160.0f;
}

} // namespace kerav
