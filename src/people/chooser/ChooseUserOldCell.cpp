#include "people/chooser/ChooseUserOldCell.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/chooser/ChooseUserCellDelegate.h"
#include "platform/ui/ImageLoader.h"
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
    : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    imgViewChkBtn = new ImageView(contentView());
    imgViewHead = new ImageView(contentView());
    imgViewHead->setContentMode(ImageView::ScaleAspectFill);
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(17);
    lblName->setFont(font);
    setTextColor(lblName, SkinManage::colorNamed(QStringLiteral("metting_Tite_color")));
    lblPosition = new Label(contentView());
    font.setPixelSize(14);
    lblPosition->setFont(font);
    setTextColor(lblPosition, SkinManage::colorNamed(QStringLiteral("Share_Content_Color")));
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

void ChooseUserOldCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    // A box a finger finds: 20 points, centred where the 10-point box was.
    Views::setFrame(imgViewChkBtn, QRectF(10, 20, 20, 20));
    Views::setFrame(imgViewHead, QRectF(40, 14, 32, 32));
    // Without a position the name stands in the middle, as in the other lists.
    const bool position = !lblPosition->text().isEmpty();
    Views::setFrame(lblName, QRectF(79, position ? 12.5 : (kHeight - 18) / 2, w - 140, 18));
    Views::setFrame(lblPosition, QRectF(79, 32.5, w - 140, 15));
}

QString ChooseUserOldCell::checkImageFor(UserVo &user, ChooseUserCellDelegate *delegate,
                                         const QString &checked, const QString &unchecked,
                                         const QString &locked)
{
    if (delegate) {
        const auto chosen = delegate->isUserVoChecked(user);
        user.bChecked = bool(chosen);
        if (!chosen)
            return unchecked;
        if (chosen->bCanNotCheck) {
            user.bCanNotCheck = true;
            return locked;
        }
        return checked;
    }
    if (user.bCanNotCheck)
        return locked;
    return user.bChecked ? checked : unchecked;
}

void ChooseUserOldCell::initWithUserVo(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    if (!user)
        return;
    strCheckImage =
        checkImageFor(*user, m_delegate, QStringLiteral("select_user_group"),
                      QStringLiteral("unselect_user_group"), QStringLiteral("select_user_group_unedit"));
    imgViewChkBtn->setImage(SkinManage::imageNamed(strCheckImage));
    ImageLoader::shared().loadInto(imgViewHead, QUrl(user->strHeadImageURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user->strUserName);
    lblPosition->setText(user->strPosition);
    layoutSubviews();
}

void ChooseUserOldCell::updateCheckImage(bool checked)
{
    strCheckImage = checked ? QStringLiteral("select_user_group") : QStringLiteral("unselect_user_group");
    imgViewChkBtn->setImage(SkinManage::imageNamed(strCheckImage));
}

} // namespace kerav
