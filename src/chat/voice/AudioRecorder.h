#pragma once

#include "chat/voice/AudioInputSource.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kerav {

// Records 8 kHz 16-bit mono sound into a WAV file: prepare (opens the input),
// record, stop (writes the file). The elapsed time counts the samples
// received while recording, so it follows the sound, not the clock. Meters
// give the peak of the samples since the last update, in decibels.
class AudioRecorder
{
public:
    explicit AudioRecorder(const QString &path);
    ~AudioRecorder();

    QString path() const { return m_path; }

    // False with a readable reason when the input cannot start or the file's
    // folder does not exist.
    bool prepareToRecord(QString *error);
    bool record();
    // Ends recording and writes the file; false when it could not be written.
    bool stop();
    bool isRecording() const { return m_recording; }

    // Seconds recorded.
    double currentTime() const;

    void setMeteringEnabled(bool enabled) { m_metering = enabled; }
    void updateMeters();
    // 0 dB is full scale; silence is -160.
    float peakPowerForChannel(int channel) const;

private:
    void receive(const QByteArray &pcm);

    QString m_path;
    std::unique_ptr<AudioInputSource> m_source;
    QByteArray m_pcm;
    bool m_prepared = false;
    bool m_recording = false;
    bool m_metering = false;
    qsizetype m_meteredUpTo = 0;
    float m_peakPower = -160.0f;
};

} // namespace kerav
