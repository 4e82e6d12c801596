/*
 * Builds the placeholder once, in the constructor: a background, a centred line of text and a
 * logo, coloured and pictured by the skin in force at that moment. The children are placed at
 * fixed positions with no layout.
 */
#include "ui/views/NoSearchView.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

NoSearchView::NoSearchView(const QRectF &frame, const QString &description, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    // The screen's width, not the frame's, centres the children; the frame's serves only while the
    // screen's is not set.
    const double W = kScreenWidth > 0 ? kScreenWidth : frame.width();
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));

    lblDescription = new QLabel(description, this);
    lblDescription->setTextFormat(Qt::PlainText);
    Views::setFrame(lblDescription, QRectF(0, 40, W, 24));
    lblDescription->setAlignment(Qt::AlignCenter);
    QFont font = lblDescription->font();
    font.setPixelSize(17);
    lblDescription->setFont(font);
    QPalette palette = lblDescription->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    lblDescription->setPalette(palette);

    imgViewIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("logo_bottom")), this);
    imgViewIcon->setContentMode(ImageView::ScaleAspectFill);
    // The logo's bottom edge stays 73 above the frame's: 96 less its height of 23.
    Views::setFrame(imgViewIcon, QRectF((W - 23) / 2, frame.height() - 96, 23, 23));
}

} // namespace kerav
