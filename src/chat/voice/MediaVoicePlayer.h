#pragma once

#include "chat/voice/VoicePlayer.h"

namespace kerav {

class MediaPlayer;

// A voice player on the media module's player at full volume.
class MediaVoicePlayer : public VoicePlayer
{
    Q_OBJECT
public:
    MediaVoicePlayer();
    ~MediaVoicePlayer() override;

    bool play(const QString &wavPath) override;
    void stop() override;

private:
    MediaPlayer *m_player;
};

} // namespace kerav
