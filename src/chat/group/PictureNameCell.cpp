#include "chat/group/PictureNameCell.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

#include <QUrl>

namespace kerav {

PictureNameCell::PictureNameCell(const QString &reuseIdentifier, double pictureSize, double rowHeight,
                                 QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(function);
    Views::setBackgroundColor(contentView(), function);
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    const double margin = 12;
    const double top = (rowHeight - pictureSize) / 2;
    imgViewHeader = new ImageView(contentView());
    AvatarLook::apply(imgViewHeader);
    Views::setFrame(imgViewHeader, QRectF(margin, top, pictureSize, pictureSize));
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblName->setPalette(palette);
    const double left = margin + pictureSize + margin;
    Views::setFrame(lblName, QRectF(left, top, kScreenWidth - left - margin, pictureSize));
}

void PictureNameCell::showPictureAndName(const QUrl &picture, const QString &name)
{
    ImageLoader::shared().loadInto(imgViewHeader, picture,
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(name);
}

} // namespace kerav
