/*
 * Builds a video tile at a given frame and fills it in the background. The constructor lays out
 * the child views and wires the two buttons to the caller's blocks. setVideoFileURL clears the
 * tile, then reads the first frame and the length on a worker; the result is applied only if no
 * later call has raised m_serial meanwhile.
 */
#include "video/VideoPreviewView.h"

#include "core/skin/SkinManage.h"
#include "core/video/VideoFrameReader.h"
#include "platform/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "video/VideoMerge.h"

#include <QImage>

#include <cmath>

namespace kerav {

namespace {

struct VideoInfo
{
    QImage frame;
    double seconds = -1;
};

} // namespace

VideoPreviewView::VideoPreviewView(const QRectF &frame, Block previewBlock, Block deleteBlock,
                                   QWidget *parent)
    : QWidget(parent), m_previewBlock(std::move(previewBlock)), m_deleteBlock(std::move(deleteBlock))
{
    // The children below are placed from this size once; no resize handler moves them later.
    Views::setFrame(this, frame);
    const double w = frame.width();
    const double h = frame.height();
    btnVideoPreview = new Button(this);
    btnVideoPreview->setObjectName(QStringLiteral("btnVideoPreview"));
    btnVideoPreview->setBackgroundColor(FixedColors::kMediaGround);
    Views::setFrame(btnVideoPreview, QRectF(0, 0, w, h));
    imgViewFrame = new ImageView(btnVideoPreview);
    imgViewFrame->setContentMode(ImageView::ScaleAspectFill);
    // The picture, the icon and the length label lie over btnVideoPreview, so each lets the mouse
    // through to it.
    imgViewFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(imgViewFrame, QRectF(0, 0, w, h));

    imgViewVideoIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("multimedia_videocard_play_big")),
                                     btnVideoPreview);
    imgViewVideoIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(imgViewVideoIcon, QRectF((w - 72) / 2, (h - 72) / 2, 72, 72));

    lblVIdeoTime = new Label(btnVideoPreview);
    lblVIdeoTime->setObjectName(QStringLiteral("lblVIdeoTime"));
    lblVIdeoTime->setAlignment(Qt::AlignCenter);
    QFont font = lblVIdeoTime->font();
    font.setPointSizeF(10);
    lblVIdeoTime->setFont(font);
    lblVIdeoTime->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 2px;")
            .arg(FixedColors::css(FixedColors::kOnFill), FixedColors::css(FixedColors::shade(77))));
    lblVIdeoTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(lblVIdeoTime, QRectF(12, h - 28, 35, 16));
    lblVIdeoTime->hide();

    // A child of the preview button that takes the mouse itself, so a click here runs the delete
    // block and not the preview block.
    btnDelete = new Button(btnVideoPreview);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setImage(SkinManage::imageNamed(QStringLiteral("video_delete")));
    btnDelete->setImageEdgeInsets(QMargins(8, 8, 8, 8));
    Views::setFrame(btnDelete, QRectF(w - 44, 0, 44, 44));

    connect(btnVideoPreview, &QAbstractButton::clicked, this, [this] {
        if (m_previewBlock)
            m_previewBlock();
    });
    connect(btnDelete, &QAbstractButton::clicked, this, [this] {
        if (m_deleteBlock)
            m_deleteBlock();
    });
}

void VideoPreviewView::setVideoFileURL(const QString &url)
{
    m_url = url;
    // Raised for an empty address too, so a read still under way for the previous video cannot
    // fill the cleared tile.
    const int serial = ++m_serial;
    imgViewFrame->setImage({});
    lblVIdeoTime->hide();
    if (url.isEmpty())
        return;
    // The tile is a few hundred points wide: a frame of twice that is enough.
    const QSize cap(qRound(width() * 2.0), qRound(height() * 2.0));
    Dispatch::global<VideoInfo>(
        [url, cap] {
            return VideoInfo{VideoFrameReader::frameAt(url, 0, cap), VideoMerge::duration(url)};
        },
        [this, serial](VideoInfo info) {
            if (serial != m_serial)
                return;
            if (!info.frame.isNull())
                imgViewFrame->setImage(QPixmap::fromImage(info.frame));
            // A length of -1 leaves the label hidden, while the frame, read separately, may still
            // be shown.
            if (info.seconds >= 0) {
                lblVIdeoTime->setText(lengthText(info.seconds));
                lblVIdeoTime->show();
            }
            // Sent even when the frame or the length could not be read: it marks the end of
            // reading, not its success.
            emit videoRead();
        },
        this);
}

void VideoPreviewView::hideCloseButton()
{
    btnDelete->hide();
}

// 12.0003 s loses 0.0005 and rounds up to 12, giving "0:12"; 12.3 s gives "0:13" and 65 s "1:05".
// A negative length counts as 0.
QString VideoPreviewView::lengthText(double seconds)
{
    // A container's length may run a hair past the whole second it means.
    const auto s = qint64(std::ceil(std::max(0.0, seconds - 0.0005)));
    return QString::asprintf("%lli:%.2lli", s / 60, s % 60);
}

} // namespace kerav
