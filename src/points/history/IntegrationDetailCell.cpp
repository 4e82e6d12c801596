/*
 * Draws one points transaction on two lines: title and amount above, time and kind below.
 * setEntity fills the labels, with the amount's sign, colour and the date text coming from
 * IntegrationDetailModel, and then lays the cell out again.
 */
#include "points/history/IntegrationDetailCell.h"

#include "core/model/IntegrationDetailVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "points/PointsViews.h"
#include "points/history/IntegrationDetailModel.h"

namespace kerav {

const QString IntegrationDetailCell::kReuseIdentifier = QStringLiteral("IntegrationDetailCell");

IntegrationDetailCell::IntegrationDetailCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    lblTitle = PointsViews::label(contentView(), 15, false, skin("Menu_Title_Color"));
    lblDateTime = PointsViews::label(contentView(), 12, false, skin("Tab_Item_Color"));
    lblType = PointsViews::label(contentView(), 13, false, skin("Menu_Title_Color"),
                                 Qt::AlignRight | Qt::AlignVCenter);
    // No colour is given here because setEntity picks it from the amount each time.
    lblIntegral = PointsViews::label(contentView(), 16, true, QColor(), Qt::AlignRight | Qt::AlignVCenter);
}

void IntegrationDetailCell::setEntity(const std::shared_ptr<IntegrationDetailVo> &entity, int row)
{
    // Odd rows take the page colour and even rows the function colour, which makes the stripes.
    const QColor background = skin(row % 2 ? "Page_BK_Color" : "Function_BK_Color");
    setBackgroundColor(background);
    Views::setBackgroundColor(contentView(), background);
    const IntegrationDetailVo empty;
    // A null entity shows default values, so a reused cell does not keep the texts of its former
    // row.
    const IntegrationDetailVo &vo = entity ? *entity : empty;
    lblTitle->setText(vo.strTitle);
    lblDateTime->setText(IntegrationDetailModel::dateText(vo.strDateTime));
    lblType->setText(vo.strIntegralTypeName);
    lblIntegral->setText(IntegrationDetailModel::amountText(vo.fNum));
    PointsViews::setTextColor(lblIntegral, IntegrationDetailModel::amountColor(vo.fNum));
    // The title's width depends on the amount just set, so a reused cell needs new frames even
    // when its size is unchanged.
    layoutSubviews();
}

void IntegrationDetailCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    // The title takes its line up to the amount's own width, not a fixed share.
    const double amountW = Label::lineWidth(lblIntegral);
    // With w = 360 and an amount 60 wide, the title runs from 12 to 278 and the amount from 288 to
    // 348, leaving a gap of 10. Below, the time ends at 248, just where the kind starts.
    Views::setFrame(lblTitle, QRectF(12, 10, w - 24 - amountW - 10, 20));
    Views::setFrame(lblDateTime, QRectF(12, 32, w - 124, 18));
    Views::setFrame(lblIntegral, QRectF(w - 12 - amountW, 10, amountW, 20));
    Views::setFrame(lblType, QRectF(w - 112, 32, 100, 18));
}

} // namespace kerav
