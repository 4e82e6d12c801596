/*
 * Replaces the microphone and the input bar's delegate with objects a test can drive and read.
 * After install(), a source made by the factory stores the sink it is started with and makes
 * itself current; the test then pushes sound through feed(), and the delegate notes what the bar
 * reports.
 */
#pragma once

#include "chat/conversation/FaceToolBarDelegate.h"
#include "chat/voice/AudioInputSource.h"

#include <QStringList>
#include <QtEndian>

namespace kerav::test {

// A microphone the test speaks into: feed() delivers samples of one level.
class FakeAudioSource : public AudioInputSource
{
public:
    static inline FakeAudioSource *current = nullptr;
    // Text here makes start() fail with it until install() clears it.
    static inline QString failure;

    ~FakeAudioSource() override
    {
        if (current == this)
            current = nullptr;
    }
    bool start(Sink sink, QString *error) override
    {
        if (!failure.isEmpty()) {
            *error = failure;
            return false;
        }
        m_sink = std::move(sink);
        current = this;
        return true;
    }
    // Without a sink feed() delivers nothing, though current stays set until the source is
    // destroyed.
    void stop() override { m_sink = nullptr; }

    void feed(double seconds, qint16 amplitude)
    {
        QByteArray pcm;
        // At 8000 samples a second, 0.01 s gives 80 samples or 160 bytes; the added half rounds to
        // the nearest.
        const int samples = int(seconds * 8000 + 0.5);
        pcm.resize(samples * 2);
        for (int i = 0; i < samples; ++i)
            qToLittleEndian(qint16(i % 2 ? amplitude : -amplitude), pcm.data() + i * 2);
        if (m_sink)
            m_sink(pcm);
    }

    static void install()
    {
        failure.clear();
        AudioInputSource::setFactory([] { return std::make_unique<FakeAudioSource>(); });
    }

private:
    Sink m_sink;
};

// Records what the input bar hands over.
class RecordingDelegate : public FaceToolBarDelegate
{
public:
    QStringList sentAudio; // "path|seconds"
    QList<bool> recordingStates;
    QList<float> offsets;
    int moreTaps = 0;

    void sendAudioAction(const QString &amrPath, const QString &duration) override
    {
        sentAudio << amrPath + u'|' + duration;
    }
    void toolBarYOffsetChange(float y) override { offsets << y; }
    void clickMoreBtnAction(Button *) override { ++moreTaps; }
    void recordAudioStateChanged(bool recording) override { recordingStates << recording; }
};

} // namespace kerav::test
