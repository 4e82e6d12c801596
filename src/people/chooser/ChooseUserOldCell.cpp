/*
 * Builds the chooser row that has a position line under the name. The constructor adds that label
 * to the views made by the base class. initWithUserVo fills the row and then lays it out again,
 * because the place of the name depends on whether the position is empty.
 */
#include "people/chooser/ChooseUserOldCell.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

namespace {

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

ChooseUserOldCell::ChooseUserOldCell(QWidget *parent)
    : ChooseUserRow(kReuseIdentifier,
                    {QStringLiteral("select_user_group"), QStringLiteral("unselect_user_group"),
                     QStringLiteral("select_user_group_unedit")},
                    parent)
{
    QFont font = lblName->font();
    font.setPixelSize(17);
    lblName->setFont(font);
    setTextColor(lblName, SkinManage::colorNamed(QStringLiteral("metting_Tite_color")));
    lblPosition = new Label(contentView());
    // font is still the name's font, so the position differs from the name in size but not in
    // family.
    font.setPixelSize(14);
    lblPosition->setFont(font);
    setTextColor(lblPosition, SkinManage::colorNamed(QStringLiteral("Share_Content_Color")));
}

void ChooseUserOldCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    // A box a finger finds: 20 points, centred where the 10-point box was.
    Views::setFrame(imgViewCheck, QRectF(10, 20, 20, 20));
    Views::setFrame(imgViewHead, QRectF(40, 14, 32, 32));
    // Without a position the name stands in the middle, as in the other lists.
    const bool position = !lblPosition->text().isEmpty();
    // Alone, the name starts at (60 - 18) / 2 = 21; with a position it runs from 12.5 to 30.5 and
    // the position follows at 32.5.
    Views::setFrame(lblName, QRectF(79, position ? 12.5 : (kHeight - 18) / 2, w - 140, 18));
    Views::setFrame(lblPosition, QRectF(79, 32.5, w - 140, 15));
}

void ChooseUserOldCell::initWithUserVo(const std::shared_ptr<UserVo> &user)
{
    // A null user ends here, before its position is read.
    if (!showUser(user))
        return;
    lblPosition->setText(user->strPosition);
    layoutSubviews();
}

} // namespace kerav
