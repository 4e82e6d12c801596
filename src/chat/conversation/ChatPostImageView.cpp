/*
 * Lays a shaded sheet over the window with a card that shows the picture and two buttons. Both
 * buttons end in cancelPost, which closes the sheet; the sending one first emits the picture
 * through posted. The static clipboard check stands apart and needs no view.
 */
#include "chat/conversation/ChatPostImageView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

namespace kerav {

ChatPostImageView::ChatPostImageView(const QImage &image, QWidget *window) : QWidget(window), m_image(image)
{
    // Without a window a 320 by 568 sheet is used, which puts the 280 by 335 card at 20, 116.5.
    setGeometry(window ? window->rect() : QRect(0, 0, 320, 568));
    const QSizeF size = this->size();
    auto *box = new DialogBox(this);
    imgViewAlertBK = box;
    Views::setFrame(box, QRectF((size.width() - 280) / 2, (size.height() - 335) / 2, 280, 335));
    // The picture's frame lies under it, a whole point wide on every side
    // (half points fell on a pixel on two sides only).
    Views::makeView(box, QRectF(14, 19, 252, 252),
                    SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    Views::makeView(box, QRectF(15, 20, 250, 250),
                    SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewPost = new ImageView(box);
    Views::setFrame(imgViewPost, QRectF(15, 20, 250, 250));
    imgViewPost->setContentMode(ImageView::ScaleAspectFit);
    // Only the view scales the picture to fit; m_image keeps the full one for sending.
    imgViewPost->setImage(QPixmap::fromImage(image));

    btnCancel = box->addButton(QStringLiteral("取消"), true);
    btnPost = box->addButton(QStringLiteral("发送"));
    connect(btnCancel, &QPushButton::clicked, this, &ChatPostImageView::cancelPost);
    connect(btnPost, &QPushButton::clicked, this, &ChatPostImageView::doPost);
}

void ChatPostImageView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), FixedColors::shade(153));
}

QImage ChatPostImageView::pasteboardImage()
{
    // Text wins over a picture: a clipboard offering both gives a null image.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || (data->hasText() && !data->text().isEmpty()) || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

void ChatPostImageView::cancelPost()
{
    // Gone from sight at once, but deleted later, because this runs inside the click of a button
    // the sheet owns.
    hide();
    deleteLater();
}

void ChatPostImageView::doPost()
{
    emit posted(m_image);
    cancelPost();
}

} // namespace kerav
