#pragma once

#include "chat/voice/AudioInputSource.h"
#include "platform/media/MediaBackend.h"

namespace kerav {

// The default audio input through the media module.
class MicrophoneSource : public AudioInputSource
{
public:
    MicrophoneSource();
    ~MicrophoneSource() override;

    bool start(Sink sink, QString *error) override;
    void stop() override;

private:
    std::unique_ptr<MediaBackend::AudioInput> m_input;
};

} // namespace kerav
