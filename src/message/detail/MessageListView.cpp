/*
 * Draws one message of a thread in short form and reports a tap on it. The constructor only makes
 * the labels and images; initWithMessageVo fills them, places them across the screen width and
 * works out the height by which the detail screen stacks the view. The message kept there is also
 * what a tap hands on.
 */
#include "message/detail/MessageListView.h"

#include "core/CommonDate.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/detail/MessageViewKit.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

#include <QLabel>
#include <QMouseEvent>

namespace kerav {

using namespace MessageViewKit;

MessageListView::MessageListView(QWidget *parent) : QWidget(parent)
{
    imgViewBK = new ImageView(SkinManage::imageNamed(QStringLiteral("msg_list_bk")), this);
    imgViewHead = new ImageView(this);
    AvatarLook::apply(imgViewHead);
    lblSender = label(this, systemFont(17), skin("metting_Tite_color", Qt::black));
    imgViewAttachmentIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("attachment_icon")), this);
    imgViewAttachmentIcon->setContentMode(ImageView::ScaleAspectFit);
    const QColor grey = skin("myjob_Button_title_color", QColor::fromRgbF(0.6, 0.6, 0.6));
    lblAttachmentNum = label(this, systemFont(13), grey);
    lblDateTime = label(this, systemFont(TextH(13)), grey);
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle = label(this, systemFont(TextH(14)), skin("message_color", QColor::fromRgbF(0.2, 0.2, 0.2)));
    lblContent = label(this, systemFont(TextH(14)), grey, true);
}

// Has to run before the view has a useful size. A null message answers 0 and is kept as null, so
// taps send nothing.
double MessageListView::initWithMessageVo(const std::shared_ptr<MessageVo> &message)
{
    m_messageVo = message;
    if (!message)
        return 0;
    const double w = kScreenWidth;
    Views::setFrame(imgViewHead, QRectF(20, 15, 40, 40));
    ImageLoader::shared().loadInto(imgViewHead, QUrl(message->strAuthorHeadImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblSender->setText(message->strAuthorName);
    Views::setFrame(lblSender, QRectF(65, 26, 145, 18));
    const bool attached = !message->aryAttachmentList.isEmpty();
    const double senderWidth = textWidth(message->strAuthorName, lblSender->font());
    // The name starts at 65 and has 145 of room, so it ends at 210 at the latest. A name 80 wide
    // puts the icon at 149 and the count at 165.5; a wider one than 145 pins them to 210 and
    // 226.5.
    const bool wide = senderWidth > 145;
    lblAttachmentNum->setText(attached ? QString::number(message->aryAttachmentList.size()) : QString());
    Views::setFrame(imgViewAttachmentIcon,
                    attached ? QRectF(wide ? 210 : senderWidth + 69, 19, 15, 13.5) : QRectF());
    Views::setFrame(lblAttachmentNum,
                    attached ? QRectF(wide ? 226.5 : senderWidth + 85.5, 19, 15, 13.5) : QRectF());
    lblDateTime->setText(Common::getChatTimeStr(message->strCreateDate));
    Views::setFrame(lblDateTime, QRectF(w - 120, 19, 100, TextH(14)));
    lblTitle->setText(lblTitle->fontMetrics().elidedText(message->strTitle, Qt::ElideRight, int(w - 40)));
    Views::setFrame(lblTitle, QRectF(20, 69, w - 40, TextH(15)));

    // Text that wraps to more than 20 high gets room for two lines, and what lies beyond is cut
    // off by the label's height. Shorter text is held to one line with an ellipsis.
    const bool twoLines = textHeight(message->strTextContent, lblContent->font(), w - 40) > 20;
    const double contentHeight = twoLines ? TextH(40) : TextH(20);
    lblContent->setText(twoLines ? message->strTextContent
                                 : lblContent->fontMetrics().elidedText(message->strTextContent,
                                                                        Qt::ElideRight, int(w - 40)));
    lblContent->setMaximumHeight(int(contentHeight));
    Views::setFrame(lblContent, QRectF(20, 73 + TextH(15), w - 40, contentHeight));
    m_height = 73 + TextH(15) + contentHeight + 10;
    Views::setFrame(imgViewBK, QRectF(0, 0, w, m_height));
    // Only the size changes; the position belongs to the stack that placed the view.
    Views::setFrame(this, QRectF(Views::frame(this).topLeft(), QSizeF(w, m_height)));
    return m_height;
}

void MessageListView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it. A
    // press dragged off the view therefore does not count as a tap.
    if (rect().contains(event->position().toPoint()) && m_messageVo)
        emit tapped(m_messageVo);
}

} // namespace kerav
