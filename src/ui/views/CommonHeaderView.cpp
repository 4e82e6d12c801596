/*
 * Shows an avatar picture that fills the widget and turns a press and release inside it into one
 * delegate call.
 */
#include "ui/views/CommonHeaderView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/views/AvatarLook.h"

#include <QMouseEvent>

namespace kerav {

CommonHeaderView::CommonHeaderView(const QRectF &frame, bool canTap, QWidget *parentScreen, QWidget *parent)
    : QWidget(parent), m_canTap(canTap), m_parentScreen(parentScreen)
{
    Views::setFrame(this, frame);
    imgViewHead = new ImageView(this);
    AvatarLook::apply(imgViewHead);
    // Lets presses on the picture reach this widget, which handles the tap.
    imgViewHead->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::setFrame(imgViewHead, QRectF(0, 0, frame.width(), frame.height()));
}

CommonHeaderView::CommonHeaderView(const QRectF &frame, QWidget *parent)
    : CommonHeaderView(frame, false, nullptr, parent)
{}

void CommonHeaderView::refreshViewWithImage(const QString &imageURL, const QString &userID)
{
    strUserImageURL = imageURL;
    strUserID = userID;
    WebPhotoDataSource::loadImage(WebPhotoDataSource::urlOf(imageURL), imgViewHead,
                                  SkinManage::imageNamed(QStringLiteral("default_m")));
    Views::setFrame(imgViewHead, QRectF(0, 0, width(), height()));
}

void CommonHeaderView::resizeEvent(QResizeEvent *)
{
    // The picture is in no layout, so it has to be resized by hand.
    Views::setFrame(imgViewHead, QRectF(0, 0, width(), height()));
}

void CommonHeaderView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes Qt send the release here; the default handler would let the press
    // go on to the parent.
    event->accept();
}

void CommonHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the avatar cancels the tap.
    if (rect().contains(event->position().toPoint()))
        tapHeaderImageView();
    event->accept();
}

void CommonHeaderView::tapHeaderImageView()
{
    if (m_delegate)
        m_delegate->tapHeaderViewAction(this);
}

} // namespace kerav
