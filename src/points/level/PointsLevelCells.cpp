/*
 * Draws the rows of the points menu and of the level ladder. Both cells make their views once in
 * the constructor, take their content through setEntity and place the views in layoutSubviews.
 * Since the table reuses cells, setEntity writes each entity-dependent value anew, and a null
 * entity clears what the former row showed.
 */
#include "points/level/PointsLevelCells.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "points/PointsViews.h"

namespace kerav {

// The controllers dequeue by these names and cast the result unchecked, so a name must stay tied
// to its one class.
const QString IntegrationViewCell::kReuseIdentifier = QStringLiteral("IntegrationViewCell");
const QString MyIntegrationCell::kReuseIdentifier = QStringLiteral("MyIntegrationCell");

IntegrationViewCell::IntegrationViewCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    lblTitle = PointsViews::label(contentView(), 16, false, skin("Menu_Title_Color"));
    lblValue = PointsViews::label(contentView(), 15, false, skin("Tab_Item_Color"),
                                  Qt::AlignRight | Qt::AlignVCenter);
    imgViewAccessory = new ImageView(contentView());
    imgViewAccessory->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
    imgViewAccessory->setContentMode(ImageView::ScaleAspectFit);
}

void IntegrationViewCell::setEntity(const std::shared_ptr<MenuVo> &entity)
{
    lblTitle->setText(entity ? entity->strName : QString());
    // False for a null entity too, which is what makes reading strRemark below valid. The remark
    // is the bare number; the unit is added here.
    const bool current = entity && entity->strID == QLatin1String("currentIntegration");
    lblValue->setText(current ? QStringLiteral("%1 积分").arg(entity->strRemark) : QString());
    lblValue->setVisible(current);
}

void IntegrationViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width(), h = contentView()->height();
    Views::setFrame(lblTitle, QRectF(15, 0, 140, h));
    // Starts where the title ends and stops 7 short of the arrow: at a width of 375 it runs from
    // 155 to 341, and the arrow begins at 348.
    Views::setFrame(lblValue, QRectF(155, 0, w - 155 - 34, h));
    Views::setFrame(imgViewAccessory, QRectF(w - 27, (h - 14) / 2, 14, 14));
}

MyIntegrationCell::MyIntegrationCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    imgViewIcon = new ImageView(contentView());
    imgViewIcon->setContentMode(ImageView::ScaleAspectFit);
    lblName = PointsViews::label(contentView(), 14, false, skin("Integration_Title_Color"));
    lblValue = PointsViews::label(contentView(), 14, false, skin("Integration_Title_Color"),
                                  Qt::AlignRight | Qt::AlignVCenter);
}

void MyIntegrationCell::setEntity(const std::shared_ptr<MenuVo> &entity, int row)
{
    // Set on every call because a reused cell may move from an odd row to an even one.
    const QColor background = skin(row % 2 ? "IntegrationCell_BK" : "Page_BK_Color");
    setBackgroundColor(background);
    Views::setBackgroundColor(contentView(), background);
    // The empty pixmap removes the icon of the row shown before.
    imgViewIcon->setImage(entity ? ImageRegistry::image(entity->strImageName) : QPixmap());
    lblName->setText(entity ? entity->strName : QString());
    lblValue->setText(entity ? entity->strRemark : QString());
}

void MyIntegrationCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width(), h = contentView()->height();
    // Centred vertically: in a row 30 high the icon starts at 4. The name and value columns match
    // the captions in MyIntegrationViewController's header.
    Views::setFrame(imgViewIcon, QRectF(20, (h - 22) / 2, 22, 22));
    Views::setFrame(lblName, QRectF(52, 0, 120, h));
    Views::setFrame(lblValue, QRectF(w - 140, 0, 120, h));
}

} // namespace kerav
