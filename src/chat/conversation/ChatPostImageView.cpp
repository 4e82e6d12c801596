#include "chat/conversation/ChatPostImageView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

namespace kerav {

ChatPostImageView::ChatPostImageView(const QImage &image, QWidget *window) : QWidget(window), m_image(image)
{
    setGeometry(window ? window->rect() : QRect(0, 0, 320, 568));
    const QSizeF size = this->size();
    imgViewAlertBK =
        Views::makeView(this, QRectF((size.width() - 280) / 2, (size.height() - 335) / 2, 280, 335),
                        SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    // The picture's frame lies under it, a whole point wide on every side
    // (half points fell on a pixel on two sides only).
    Views::makeView(imgViewAlertBK, QRectF(14, 19, 252, 252),
                    SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    Views::makeView(imgViewAlertBK, QRectF(15, 20, 250, 250),
                    SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewPost = new ImageView(imgViewAlertBK);
    Views::setFrame(imgViewPost, QRectF(15, 20, 250, 250));
    imgViewPost->setContentMode(ImageView::ScaleAspectFit);
    imgViewPost->setImage(QPixmap::fromImage(image));

    const QColor line = SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
    viewLineH = Views::makeView(imgViewAlertBK, QRectF(0, 335 - 50, 280, 0.5), line);
    viewLineV = Views::makeView(imgViewAlertBK, QRectF(140, 335 - 50, 0.5, 50), line);

    QFont font = this->font();
    font.setPixelSize(17);
    btnCancel = new Button(Button::Custom, imgViewAlertBK);
    Views::setFrame(btnCancel, QRectF(0, 285.5, 140, 49.5));
    btnCancel->setFont(font);
    btnCancel->setTitle(QStringLiteral("取消"));
    btnCancel->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    btnPost = new Button(Button::Custom, imgViewAlertBK);
    Views::setFrame(btnPost, QRectF(140, 285.5, 140, 49.5));
    btnPost->setFont(font);
    btnPost->setTitle(QStringLiteral("发送"));
    // The confirming button of an alert, in the alerts' blue.
    btnPost->setTitleColor(SkinManage::colorNamed(QStringLiteral("Alert_Button_Color")));
    connect(btnCancel, &QAbstractButton::clicked, this, &ChatPostImageView::cancelPost);
    connect(btnPost, &QAbstractButton::clicked, this, &ChatPostImageView::doPost);
}

void ChatPostImageView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), FixedColors::shade(153));
}

QImage ChatPostImageView::pasteboardImage()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || (data->hasText() && !data->text().isEmpty()) || !data->hasImage())
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

void ChatPostImageView::cancelPost()
{
    hide();
    deleteLater();
}

void ChatPostImageView::doPost()
{
    emit posted(m_image);
    cancelPost();
}

} // namespace kerav
