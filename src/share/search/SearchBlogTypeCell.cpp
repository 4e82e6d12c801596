/*
 * Builds a row of type icon, name and accessory arrow once, then refills it through setEntity for
 * whichever content type it is to show. The children belong to the content view, and
 * layoutSubviews places them from the current row size.
 */
#include "share/search/SearchBlogTypeCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "share/search/SearchViews.h"

#include <QLabel>

namespace kerav {

SearchBlogTypeCell::SearchBlogTypeCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    imgViewType = new ImageView(contentView());
    lblTypeName = SearchViews::label(contentView(), 15, QStringLiteral("Menu_Title_Color"));
    imgViewAccessory =
        new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
}

void SearchBlogTypeCell::setEntity(const ContentTypeVo &entity)
{
    // An app picture: the same in both skins.
    imgViewType->setImage(ImageRegistry::image(entity.strImageName));
    lblTypeName->setText(entity.strName);
}

// The icon and the arrow are centred vertically and the name fills the row between them. In a row
// 320 wide and 44 high the icon sits at y 10, the name runs from 46 to 280, and the arrow from 300
// to 308.
void SearchBlogTypeCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(imgViewType, QRectF(12, (h - 24) / 2, 24, 24));
    Views::setFrame(lblTypeName, QRectF(46, 0, w - 46 - 40, h));
    Views::setFrame(imgViewAccessory, QRectF(w - 12 - 8, (h - 13) / 2, 8, 13));
}

} // namespace kerav
