#pragma once

#include "platform/media/MediaPlayer.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

class QPushButton;

namespace kerav {

// A full-screen player of one audio or video address: the picture fitted,
// a done button and a play/pause button. It does not loop; a playback that
// ends or fails stays on screen until the user leaves with done.
class MoviePlayerView : public QWidget
{
    Q_OBJECT
public:
    explicit MoviePlayerView(const QUrl &url, QWidget *parent = nullptr);
    ~MoviePlayerView() override;

    MediaPlayer *player() { return &m_player; }
    QPushButton *doneButton() const { return m_done; }
    void play();

signals:
    // The done button: the user left the player.
    void userExited();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshPlayButton();

    // Frames are drawn here, fitted: no native video window.
    MediaPlayer m_player{true};
    QImage m_frame;
    QPushButton *m_done = nullptr;
    QPushButton *m_play = nullptr;
};

} // namespace kerav
