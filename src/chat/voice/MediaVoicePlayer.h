#pragma once

#include "chat/voice/VoicePlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace kerav {

// A voice player on QMediaPlayer with its own audio output at full volume.
class MediaVoicePlayer : public VoicePlayer
{
    Q_OBJECT
public:
    MediaVoicePlayer();
    ~MediaVoicePlayer() override;

    bool play(const QString &wavPath) override;
    void stop() override;

private:
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
};

} // namespace kerav
