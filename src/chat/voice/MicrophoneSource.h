#pragma once

#include "chat/voice/AudioInputSource.h"

#include <QPointer>

class QAudioSource;
class QIODevice;

namespace kerav {

// The default audio input through QAudioSource, in push mode.
class MicrophoneSource : public AudioInputSource
{
public:
    MicrophoneSource();
    ~MicrophoneSource() override;

    bool start(Sink sink, QString *error) override;
    void stop() override;

private:
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_device;
};

} // namespace kerav
