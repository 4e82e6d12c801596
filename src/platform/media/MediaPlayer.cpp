/*
 * Wraps a backend player as a QObject, turning its hooks into signals and passing calls on to it.
 * The backend is looked up once, in the constructor; if there is none, m_player stays null for the
 * object's life and each method falls back to a fixed or remembered answer.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/media/MediaModule.h"
#include "platform/ui/FixedColors.h"

#include <QWidget>

namespace kerav {

MediaPlayer::MediaPlayer(bool frames, QObject *parent) : QObject(parent)
{
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return;
    MediaBackend::Player::Hooks hooks;
    hooks.stateChanged = [this](int state) { emit playbackStateChanged(state); };
    hooks.statusChanged = [this](int status) { emit mediaStatusChanged(status); };
    hooks.failed = [this](const QString &message) { emit errorOccurred(message); };
    // The hook is left unset unless asked for, since setting it is what makes the backend produce
    // pictures.
    if (frames)
        hooks.frame = [this](const QImage &frame) { emit frameChanged(frame); };
    m_player.reset(media->createPlayer(hooks));
}

// The backend player goes first and calls nothing on its way out.
MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::setSource(const QUrl &url)
{
    m_source = url;
    // A new source starts from 0, so position() without a player does not report the old one's
    // place.
    m_position = 0;
    if (m_player)
        m_player->setSource(url);
}

void MediaPlayer::play()
{
    if (m_player)
        m_player->play();
}

void MediaPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void MediaPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void MediaPlayer::setPosition(qint64 ms)
{
    m_position = ms;
    if (m_player)
        m_player->setPosition(ms);
}

qint64 MediaPlayer::position() const
{
    return m_player ? m_player->position() : m_position;
}

MediaPlayer::State MediaPlayer::playbackState() const
{
    return m_player ? State(m_player->state()) : MediaBackend::Player::Stopped;
}

bool MediaPlayer::hasError() const
{
    // A missing player counts as an error, as no errorOccurred() is emitted for it.
    return !m_player || m_player->hasError();
}

QWidget *MediaPlayer::makeVideoWidget(QWidget *parent)
{
    if (m_player)
        return m_player->makeVideoWidget(parent);
    auto *blank = new QWidget(parent);
    // Makes the widget paint the background its style sheet names.
    blank->setAttribute(Qt::WA_StyledBackground);
    blank->setStyleSheet(QStringLiteral("background: %1;").arg(FixedColors::kMediaGround.name()));
    return blank;
}

} // namespace kerav
