#pragma once

#include "ui/screens/CommonViewController.h"

#include <QString>

namespace kerav {

class ImageView;
class MediaPlayer;
class VideoFrameView;

// Plays a local or album video from the start under the title "预览": a tap
// pauses or goes on, the end stands at the first frame, paused; "确定" is
// the way out.
class CheckVideoViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit CheckVideoViewController(QWidget *parent = nullptr);
    ~CheckVideoViewController() override;

    void setUrlVideo(const QString &url) { m_urlVideo = url; }
    QString urlVideo() const { return m_urlVideo; }

    // Playing hides the sign, paused shows it.
    void playOrPause();
    bool isPlaying() const;
    void righBarClick() override;

    MediaPlayer *player() const { return m_player; }
    ImageView *playImg() const { return m_playImg; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void playedToEnd();

    QString m_urlVideo;
    MediaPlayer *m_player = nullptr;
    VideoFrameView *m_playerLayer = nullptr;
    ImageView *m_playImg = nullptr;
};

} // namespace kerav
