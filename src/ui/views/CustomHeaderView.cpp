/*
 * Shows a user's avatar under a ring picture, with a badge on top, and reports taps on the ring.
 * The constructor makes the three image views once; refreshView fills and places them for a user
 * and a frame, so it has to run again when either changes. An event filter on the ring turns a
 * release inside it into a call to the delegate.
 */
#include "ui/views/CustomHeaderView.h"

#include "core/BusinessCommon.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/photo/WebPhotoDataSource.h"

#include <QMouseEvent>

namespace kerav {

CustomHeaderView::CustomHeaderView(double rate, const QString &suffix, QWidget *parent)
    : QWidget(parent), fRate(rate), strSuffix(suffix)
{
    resize(0, 0);
    imgViewHead = new ImageView(this);
    imgViewHead->setContentMode(ImageView::ScaleAspectFill);
    imgViewHeadBK = new ImageView(this);
    imgViewHeadBK->installEventFilter(this);
    imgViewBadge = new ImageView(this);
    // The badge overlaps the ring, so it lets touches through to it: the ring is the one view
    // whose events are filtered.
    imgViewBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgViewBadge->raise();
}

void CustomHeaderView::refreshView(const std::shared_ptr<UserVo> &userVo, const QRectF &frame)
{
    m_userVo = userVo;
    Views::setFrame(this, frame);

    const double bw = frame.width();
    const double bh = frame.height();
    Views::setFrame(imgViewHeadBK, QRectF(0, 0, bw, bh));
    // A null user gets an empty ring here and an empty badge below, in place of those of the user
    // before.
    imgViewHeadBK->setImage(
        userVo ? BusinessCommon::getHeaderBKImageByIntegral(userVo->fIntegrationCount, strSuffix)
               : QPixmap());

    // With rate 10 a 40-point ring holds a 32-point avatar.
    const double inset = fRate != 0 ? bw / (fRate / 2) : 0;
    const QSizeF head(bw - inset, bh - inset);
    Views::setFrame(imgViewHead,
                    QRectF(QPointF(bw / 2 - head.width() / 2, bh / 2 - head.height() / 2), head));
    WebPhotoDataSource::loadImage(WebPhotoDataSource::urlOf(userVo ? userVo->strHeadImageURL : QString()),
                                  imgViewHead, SkinManage::imageNamed(QStringLiteral("default_m")));

    // On a 100-point view the "_big" badge starts at 71 and is about 28.6 wide; the other starts
    // at about 64.3 and is about 35.7 wide.
    if (strSuffix == QLatin1String("_big"))
        Views::setFrame(imgViewBadge, QRectF(bw / 5 * 3.55, bh / 5 * 3.55, bw / 3.5, bh / 3.5));
    else // Within the view, which clips it: its right and bottom edges on the view's.
        Views::setFrame(imgViewBadge, QRectF(bw - bw / 2.8, bh - bh / 2.8, bw / 2.8, bh / 2.8));
    imgViewBadge->setImage(userVo ? BusinessCommon::getBadgeImage(userVo->nBadge) : QPixmap());

    // Half the width as radius makes a circle when the frame is square.
    imgViewHeadBK->setCornerRadius(bw / 2);
    imgViewHead->setCornerRadius(head.width() / 2);
    imgViewHead->lower();
    imgViewBadge->raise();
}

bool CustomHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgViewHeadBK && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A finger that slides off the ring before the release makes no tap.
        if (imgViewHeadBK->rect().contains(mouse->position().toPoint()))
            tapHeaderImageView();
        return true;
    }
    // Consumed like the release, so that neither goes on to the parent views.
    if (watched == imgViewHeadBK && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CustomHeaderView::tapHeaderImageView()
{
    if (m_delegate)
        m_delegate->tapHeaderViewAction(this);
}

} // namespace kerav
