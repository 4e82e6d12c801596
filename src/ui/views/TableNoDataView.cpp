/*
 * Builds the whole panel once in the constructor: a top view, the tip over it and a logo below.
 * Positions come from the width and height given then, and no resize handler moves the children
 * later; only the tip's text has a setter.
 */
#include "ui/views/TableNoDataView.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

TableNoDataView::TableNoDataView(const QRectF &frame, const QString &tip, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    setAutoFillBackground(true);
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    // The children span the screen's width when it is known, even if the frame is narrower or
    // wider.
    const double width = kScreenWidth > 0 ? kScreenWidth : frame.width();
    viewTop = Views::makeView(this, QRectF(0, 0, width, kPanelHeight),
                              SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    lblTip = new Label(tip, this);
    Views::setFrame(lblTip, QRectF(0, 65, width, 20));
    lblTip->setAlignment(Qt::AlignCenter);
    QFont font = lblTip->font();
    font.setPixelSize(14);
    lblTip->setFont(font);
    QPalette pal = lblTip->palette();
    pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color")));
    lblTip->setPalette(pal);
    imgViewLogo = new ImageView(SkinManage::imageNamed(QStringLiteral("logo_bottom")), this);
    // Centred 30 below the panel: at a width of 320 it sits at x = 148.5, y = 180, and so needs a
    // frame at least 203 high.
    Views::setFrame(imgViewLogo, QRectF((width - 23) / 2, kPanelHeight + 30, 23, 23));
    // On the page's ground below the note, where the view has room for it.
    imgViewLogo->setVisible(frame.height() >= kPanelHeight + 30 + 23);
}

void TableNoDataView::setTipText(const QString &text)
{
    lblTip->setText(text);
}

} // namespace kerav
