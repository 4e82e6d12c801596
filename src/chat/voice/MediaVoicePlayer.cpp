/*
 * Drives one MediaPlayer and folds its status changes and errors into finished(): true at the end
 * of the clip, false for invalid media or an error. play() itself reports just what is known at
 * once.
 */
#include "chat/voice/MediaVoicePlayer.h"

#include "chat/Log.h"
#include "platform/media/MediaPlayer.h"

#include <QFileInfo>
#include <QUrl>

namespace kerav {

MediaVoicePlayer::MediaVoicePlayer() : m_player(new MediaPlayer(false, this))
{
    connect(m_player, &MediaPlayer::mediaStatusChanged, this, [this](int status) {
        if (status == MediaPlayer::Status::EndOfMedia)
            emit finished(true);
        else if (status == MediaPlayer::Status::InvalidMedia)
            emit finished(false);
    });
    connect(m_player, &MediaPlayer::errorOccurred, this, [this](const QString &text) {
        qCWarning(lcChat) << "voice playback failed" << text;
        emit finished(false);
    });
}

MediaVoicePlayer::~MediaVoicePlayer()
{
    m_player->stop();
}

bool MediaVoicePlayer::play(const QString &wavPath)
{
    // The player is not touched when the path is no file, so a clip already playing goes on.
    if (!QFileInfo(wavPath).isFile())
        return false;
    m_player->setSource(QUrl::fromLocalFile(wavPath));
    m_player->play();
    return !m_player->hasError();
}

void MediaVoicePlayer::stop()
{
    m_player->stop();
}

} // namespace kerav
