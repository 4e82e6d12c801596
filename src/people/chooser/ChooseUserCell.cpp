/*
 * Builds the picker's user row: the base class creates the mark, avatar and name, the constructor
 * styles the name, and layoutSubviews places all three.
 */
#include "people/chooser/ChooseUserCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

ChooseUserCell::ChooseUserCell(QWidget *parent)
    : ChooseUserRow(kReuseIdentifier,
                    {QStringLiteral("list_selected"), QStringLiteral("list_unselected"),
                     QStringLiteral("list_select_unedit")},
                    parent)
{
    imgViewCheck->setContentMode(ImageView::ScaleAspectFit);
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblName->setPalette(palette);
}

void ChooseUserCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    Views::setFrame(imgViewCheck, QRectF(15, 21, 18, 18));
    Views::setFrame(imgViewHead, QRectF(45, 10, 40, 40));
    // The name starts 12 points after the avatar (45 + 40 + 12 = 97) and ends 13 before the right
    // edge, since 97 + width - 110 = width - 13.
    Views::setFrame(lblName, QRectF(97, 10, width() - 110, 40));
}

} // namespace kerav
