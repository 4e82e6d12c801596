#include "chat/voice/MediaVoicePlayer.h"

#include "chat/Log.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace kerav {

MediaVoicePlayer::MediaVoicePlayer() : m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_output->setVolume(1.0f);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit finished(true);
        else if (status == QMediaPlayer::InvalidMedia)
            emit finished(false);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                qCWarning(lcChat) << "voice playback failed" << error << text;
                emit finished(false);
            });
}

MediaVoicePlayer::~MediaVoicePlayer()
{
    m_player->stop();
}

bool MediaVoicePlayer::play(const QString &wavPath)
{
    if (!QFileInfo(wavPath).isFile())
        return false;
    m_player->setSource(QUrl::fromLocalFile(wavPath));
    m_player->play();
    return m_player->error() == QMediaPlayer::NoError;
}

void MediaVoicePlayer::stop()
{
    m_player->stop();
}

} // namespace kerav
