#include "people/chooser/ChooseUserCell.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/chooser/ChooseUserOldCell.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

ChooseUserCell::ChooseUserCell(QWidget *parent) : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    imgViewCheck = new ImageView(contentView());
    imgViewCheck->setContentMode(ImageView::ScaleAspectFit);
    imgViewHeader = new ImageView(contentView());
    imgViewHeader->setContentMode(ImageView::ScaleAspectFill);
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblName->setPalette(palette);
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

void ChooseUserCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    Views::setFrame(imgViewCheck, QRectF(15, 21, 18, 18));
    Views::setFrame(imgViewHeader, QRectF(45, 10, 40, 40));
    Views::setFrame(lblName, QRectF(97, 10, width() - 110, 40));
}

void ChooseUserCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    if (!user)
        return;
    strCheckImage = ChooseUserOldCell::checkImageFor(*user, m_delegate, QStringLiteral("list_selected"),
                                                     QStringLiteral("list_unselected"),
                                                     QStringLiteral("list_select_unedit"));
    imgViewCheck->setImage(SkinManage::imageNamed(strCheckImage));
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(user->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user->strUserName);
}

void ChooseUserCell::updateCheckImage(bool checked)
{
    strCheckImage = checked ? QStringLiteral("list_selected") : QStringLiteral("list_unselected");
    imgViewCheck->setImage(SkinManage::imageNamed(strCheckImage));
}

} // namespace kerav
