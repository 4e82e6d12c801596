/*
 * Shows one video with a play sign over it and a button that leaves the page. Loading the view
 * builds the frame view, the sign and the player, connects them and starts playing, so the video's
 * address has to be set before that. Frames go from the player straight to the frame view, while
 * taps on the page switch between playing and paused. The sign's visibility is the page's record
 * of that state, so it changes together with the player.
 */
#include "video/CheckVideoViewController.h"

#include "core/skin/SkinManage.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "video/Log.h"
#include "video/VideoFrameView.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QUrl>

namespace kerav {

CheckVideoViewController::CheckVideoViewController(QWidget *parent) : CommonViewController(parent)
{
    // "确定" is the only way out.
    setIsNeedBackItem(false);
}

CheckVideoViewController::~CheckVideoViewController()
{
    // The player is null if the view was not loaded. It is disconnected before it stops, so that a
    // status change caused by stopping cannot run a handler on a half-destroyed page.
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
    }
}

void CheckVideoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("预览"));
    Views::setBackgroundColor(this, FixedColors::kMediaGround);
    // "确定" is a button of its own: it is the screen's way back.
    auto *done = new Button(Button::System);
    done->setObjectName(QStringLiteral("btnDone"));
    done->setTitle(QStringLiteral("确定"));
    done->setTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Tint_Color")));
    Views::setFrame(done, QRectF(0, 0, 44, 30));
    connect(done, &QAbstractButton::clicked, this, &CheckVideoViewController::righBarClick);
    navigationItem()->setRightBarButtonItem(new BarButtonItem(done, this));
    setBackControl(done);

    m_playerLayer = new VideoFrameView(false, this);
    // Clicks pass through the frame view, and through the sign below, to the page's own
    // mouseReleaseEvent().
    m_playerLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playImg = new ImageView(SkinManage::imageNamed(QStringLiteral("multimedia_videocard_play_big")), this);
    m_playImg->setObjectName(QStringLiteral("playImg"));
    m_playImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playImg->hide();

    m_player = new MediaPlayer(true, this);
    // The signals are connected before the source is set, so an early frame, status or error is
    // not missed.
    connect(m_player, &MediaPlayer::frameChanged, m_playerLayer, &VideoFrameView::setFrame);
    connect(m_player, &MediaPlayer::mediaStatusChanged, this, [this](int status) {
        if (status == MediaPlayer::Status::EndOfMedia)
            playedToEnd();
    });
    connect(m_player, &MediaPlayer::errorOccurred, this,
            [](const QString &text) { qCWarning(lcVideo) << "cannot play:" << text; });
    const QUrl url = QUrl::fromUserInput(m_urlVideo);
    m_player->setSource(url);
    m_player->setPosition(0);
    m_player->play();
}

void CheckVideoViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Presented under a container whose bar is hidden, it shows the bar: its
    // "确定" item is there.
    if (NavigationController *nav = navigationController(); nav && nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(false);
}

void CheckVideoViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has made the views.
    if (!m_playerLayer)
        return;
    m_playerLayer->setGeometry(rect());
    // Centres a 70-point square: a 390 by 700 page puts it at 160, 315.
    m_playImg->setGeometry((width() - 70) / 2, (height() - 70) / 2, 70, 70);
}

// Reads the sign instead of the player. isHidden() tells the sign's own flag, so the answer does
// not change when the page as a whole is off screen. Before loading it is false.
bool CheckVideoViewController::isPlaying() const
{
    return m_playImg && m_playImg->isHidden();
}

void CheckVideoViewController::playOrPause()
{
    if (!m_player)
        return;
    if (isPlaying()) {
        m_playImg->show();
        m_player->pause();
    } else {
        m_playImg->hide();
        m_player->play();
    }
}

void CheckVideoViewController::playedToEnd()
{
    // Back at the first frame, paused.
    m_player->pause();
    m_player->setPosition(0);
    // With the sign shown, isPlaying() is false, so the next tap plays again from position 0.
    m_playImg->show();
}

void CheckVideoViewController::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the page before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        playOrPause();
    CommonViewController::mouseReleaseEvent(event);
}

void CheckVideoViewController::righBarClick()
{
    // Stopped before leaving, so the sound does not run on while the page goes away.
    m_player->stop();
    backForePage();
}

} // namespace kerav
