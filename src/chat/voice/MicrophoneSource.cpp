/*
 * Creates the media module's audio input on the first start() and translates its result into the
 * bool and the readable reason the caller gets. The input object is kept after stop() and started
 * again by a later start().
 */
#include "chat/voice/MicrophoneSource.h"

#include "platform/media/MediaModule.h"

namespace kerav {

MicrophoneSource::MicrophoneSource() = default;

MicrophoneSource::~MicrophoneSource()
{
    stop();
}

bool MicrophoneSource::start(Sink sink, QString *error)
{
    // A repeated start() ends the running delivery first; before an input exists this does
    // nothing.
    stop();
    if (!m_input) {
        if (MediaBackend *media = MediaModule::backend())
            m_input.reset(media->createAudioInput());
    }
    // Without the media module the machine has no microphone to offer.
    const auto result = m_input ? m_input->start(std::move(sink)) : MediaBackend::AudioInput::NoDevice;
    QString reason;
    switch (result) {
    case MediaBackend::AudioInput::Started:
        return true;
    case MediaBackend::AudioInput::NoDevice:
        reason = noMicrophoneText();
        break;
    case MediaBackend::AudioInput::FormatUnsupported:
        reason = QStringLiteral("麦克风不支持 8 kHz 单声道录音");
        break;
    case MediaBackend::AudioInput::StartFailed:
        reason = QStringLiteral("麦克风无法启动");
        break;
    }
    // The caller may pass null when it does not want the reason.
    if (error)
        *error = reason;
    return false;
}

void MicrophoneSource::stop()
{
    if (m_input)
        m_input->stop();
}

} // namespace kerav
