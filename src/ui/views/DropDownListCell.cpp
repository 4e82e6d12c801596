/*
 * Builds and fills one reusable row of a menu table. The parts are made once in the constructor,
 * layoutSubviews places them by the content view's size, and setEntity fills them each time the
 * cell is given to a row.
 */
#include "ui/views/DropDownListCell.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

DropDownListCell::DropDownListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    lblMenuName = new Label(contentView());
    QFont font = lblMenuName->font();
    font.setPixelSize(15);
    lblMenuName->setFont(font);
    imgViewSelected = new ImageView(SkinManage::imageNamed(QStringLiteral("menu_selected")), contentView());
    imgViewSelected->setContentMode(ImageView::ScaleAspectFit);
    viewSep = new QWidget(contentView());
    Views::setBackgroundColor(viewSep, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    Views::setBackgroundColor(contentView(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

void DropDownListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const double h = contentView()->height();
    // The name ends at w - 45, 10 points before the tick at w - 35; the tick ends 15 points from
    // the right, as the name starts 15 from the left.
    Views::setFrame(lblMenuName, QRectF(15, 0, w - 60, h));
    Views::setFrame(imgViewSelected, QRectF(w - 35, (h - 20) / 2, 20, 20));
    Views::setFrame(viewSep, QRectF(0, h - 0.5, w, 0.5));
}

void DropDownListCell::setEntity(const std::shared_ptr<MenuVo> &menu)
{
    m_menu = menu;
    // A reused cell still has the tick and title colour of its last row, so both are set on each
    // call. A null menu gives an empty name without a tick.
    const bool selected = menu && menu->bSelected;
    lblMenuName->setText(menu ? menu->strName : QString());
    imgViewSelected->setVisible(selected);
    QPalette palette = lblMenuName->palette();
    palette.setColor(QPalette::WindowText,
                     SkinManage::colorNamed(selected ? QStringLiteral("Tab_Item_Color_H")
                                                     : QStringLiteral("Menu_Title_Color")));
    lblMenuName->setPalette(palette);
}

} // namespace kerav
