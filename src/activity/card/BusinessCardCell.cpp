/*
 * Builds and lays out a menu row. The constructor makes the subviews, the factory reuses a row or
 * colours a new one, and layoutSubviews places title and arrow from the row's current size.
 */
#include "activity/card/BusinessCardCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"

namespace kerav {

const QString BusinessCardCell::kReuseIdentifier = QStringLiteral("BusinessCardCell");

BusinessCardCell::BusinessCardCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    titleLabel = new Label(contentView());
    QFont font = titleLabel->font();
    font.setPixelSize(16);
    titleLabel->setFont(font);
    accessoryImageVIew = new ImageView(contentView());
    accessoryImageVIew->setContentMode(ImageView::ScaleAspectFit);
}

BusinessCardCell *BusinessCardCell::businessCardCellWithTableView(TableView *tableView)
{
    // A reused row still has its earlier title, so the caller sets the title every time. The
    // lookup works because the constructor registers the same identifier.
    if (auto *cell = qobject_cast<BusinessCardCell *>(tableView->dequeueReusableCell(kReuseIdentifier)))
        return cell;
    auto *cell = new BusinessCardCell;
    cell->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    cell->accessoryImageVIew->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
    cell->setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    QPalette palette = cell->titleLabel->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    cell->titleLabel->setPalette(palette);
    return cell;
}

void BusinessCardCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // In a row 375 wide and 50 high, the title spans x 15 to 335 and the arrow sits at x 351, y
    // 18, which leaves 15 to its right.
    Views::setFrame(titleLabel, QRectF(15, 0, w - 15 - 40, h));
    Views::setFrame(accessoryImageVIew, QRectF(w - 15 - 9, (h - 14) / 2, 9, 14));
}

} // namespace kerav
