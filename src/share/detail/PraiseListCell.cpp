/*
 * Shows one person who praised a share as a reusable table row. The constructor builds the views
 * once, setEntity fills in colours, name and avatar for the person the row takes over, and
 * layoutSubviews places the views from the content view's current size.
 */
#include "share/detail/PraiseListCell.h"

#include "core/model/PraiseVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

PraiseListCell::PraiseListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    QWidget *box = contentView();
    box->setAutoFillBackground(true);
    imgViewHeader = new ImageView(box);
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(box);
    QFont font;
    font.setPixelSize(15);
    lblName->setFont(font);
    viewLine = new QWidget(box);
    viewLine->setAutoFillBackground(true);
}

void PraiseListCell::setEntity(const std::shared_ptr<PraiseVo> &praise)
{
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    Views::setBackgroundColor(contentView(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    Views::setBackgroundColor(viewLine, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    QPalette pal = lblName->palette();
    pal.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblName->setPalette(pal);
    // A null praise gives an empty name and image URL, so a reused row does not keep the earlier
    // person's name.
    lblName->setText(praise ? praise->strAliasName : QString());
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(praise ? praise->imageUrl : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
}

void PraiseListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = contentView()->width();
    const double h = contentView()->height();
    // Centred in the row's height: at 63 the avatar starts at 11.5.
    Views::setFrame(imgViewHeader, QRectF(12, (h - 40) / 2, 40, 40));
    // Starts 10 past the avatar's right edge at 52 and leaves 12 free on the right, 62 + 12 = 74.
    Views::setFrame(lblName, QRectF(62, 0, w - 74, h));
    Views::setFrame(viewLine, QRectF(62, h - 0.5, w - 62, 0.5));
}

} // namespace kerav
