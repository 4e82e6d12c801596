#pragma once

#include "platform/media/MediaBackend.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <memory>

class QWidget;

namespace kerav {

// A player of one audio or video address with its own audio output at full
// volume. Without the media module it plays nothing and reports an error.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    using State = MediaBackend::Player::State;
    using Status = MediaBackend::Player::Status;

    // With `frames`, the pictures arrive through frameChanged().
    explicit MediaPlayer(bool frames = false, QObject *parent = nullptr);
    ~MediaPlayer() override;

    void setSource(const QUrl &url);
    QUrl source() const { return m_source; }
    void play();
    void pause();
    void stop();
    void setPosition(qint64 ms);
    qint64 position() const;
    State playbackState() const;
    bool hasError() const;
    // A video widget showing the picture, owned by parent; a black widget
    // without the module.
    QWidget *makeVideoWidget(QWidget *parent);

signals:
    void playbackStateChanged(int state);
    void mediaStatusChanged(int status);
    void errorOccurred(const QString &message);
    void frameChanged(const QImage &frame);

private:
    std::unique_ptr<MediaBackend::Player> m_player;
    QUrl m_source;
    qint64 m_position = 0;
};

} // namespace kerav
