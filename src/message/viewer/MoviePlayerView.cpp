/*
 * Plays one address through MediaPlayer and paints its pictures itself. Each new frame is stored
 * in m_frame and triggers a repaint, and paintEvent fits it into the widget. The play button acts
 * on the player's own state, and its text follows the state signal, so no separate flag has to be
 * kept in step. Playback starts only with play() or the button; done stops it and leaves the
 * closing to whoever handles userExited.
 */
#include "message/viewer/MoviePlayerView.h"

#include "platform/ui/FixedColors.h"

#include <QPainter>
#include <QPushButton>

namespace kerav {

namespace {

QPushButton *barButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Over the film: white text on a dark veil, in a faint white rim.
    QColor rim = FixedColors::kOnFill;
    rim.setAlpha(120);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: "
                                         "1px solid %3; border-radius: 4px; font-size: 15px; }")
                              .arg(FixedColors::css(FixedColors::kOnFill),
                                   FixedColors::css(FixedColors::shade(150)), FixedColors::css(rim)));
    return button;
}

} // namespace

MoviePlayerView::MoviePlayerView(const QUrl &url, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoviePlayerView"));
    // Connected before the source is set, so no early frame can be missed.
    connect(&m_player, &MediaPlayer::frameChanged, this, [this](const QImage &frame) {
        m_frame = frame;
        update();
    });
    m_player.setSource(url);

    m_done = barButton(QStringLiteral("完成"), this);
    m_done->setObjectName(QStringLiteral("btnPlayerDone"));
    connect(m_done, &QPushButton::clicked, this, [this] {
        // Stopped before the signal, because a handler of userExited may close the screen that
        // owns this view.
        m_player.stop();
        emit userExited();
    });
    m_play = barButton(QString(), this);
    m_play->setObjectName(QStringLiteral("btnPlayerPlay"));
    connect(m_play, &QPushButton::clicked, this, [this] {
        if (m_player.playbackState() == MediaPlayer::State::Playing)
            m_player.pause();
        else
            m_player.play();
    });
    connect(&m_player, &MediaPlayer::playbackStateChanged, this, [this] { refreshPlayButton(); });
    // The button was made without a title; this gives it one before the first state change.
    refreshPlayButton();
}

MoviePlayerView::~MoviePlayerView()
{
    // No frame may land while the members go.
    disconnect(&m_player, nullptr, this, nullptr);
    // Comes after the disconnect, so a state change caused by stopping no longer reaches
    // refreshPlayButton. m_frame, declared after m_player, is also destroyed before it.
    m_player.stop();
}

void MoviePlayerView::play()
{
    m_player.play();
}

void MoviePlayerView::refreshPlayButton()
{
    m_play->setText(m_player.playbackState() == MediaPlayer::State::Playing ? QStringLiteral("暂停")
                                                                            : QStringLiteral("播放"));
}

// Done stays at the top left; play is centred near the bottom. At 320 by 568 it sits at (125,
// 518), leaving 16 below it.
void MoviePlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_done->setGeometry(10, 26, 60, 30);
    m_play->setGeometry((width() - 70) / 2, height() - 50, 70, 34);
}

void MoviePlayerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FixedColors::kMediaGround);
    // Before the first frame, or for sound without pictures, only the background is painted.
    if (m_frame.isNull())
        return;
    // A 1920 by 1080 frame in a 320 by 568 widget becomes 320 by 180 at (0, 194), with equal bands
    // above and below.
    const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace kerav
