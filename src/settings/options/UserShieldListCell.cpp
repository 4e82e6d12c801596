/*
 * Draws one shielded user: avatar, name, optional signature and a button. The constructor makes
 * and colours the views once; setEntity fills them for a user and lays them out, and can be called
 * again when the cell is reused. The button's click goes through restoreAction, which emits
 * restoreTapped and leaves the row as it is; the receiver does the lifting.
 */
#include "settings/options/UserShieldListCell.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

#include <QPushButton>

namespace kerav {

// Handed to the base class for reuse; a dequeue must ask by this same string.
const QString UserShieldListCell::kReuseIdentifier = QStringLiteral("UserShieldListCell");

UserShieldListCell::UserShieldListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    imgViewHeader = new ImageView(contentView());
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(contentView());
    QFont name = lblName->font();
    name.setPixelSize(15);
    lblName->setFont(name);
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText,
                     SkinManage::colorNamed(QStringLiteral("IntegrationTitleOther_color")));
    lblName->setPalette(palette);
    lblInfo = new Label(contentView());
    QFont info = lblInfo->font();
    info.setPixelSize(12);
    lblInfo->setFont(info);
    QPalette grey = lblInfo->palette();
    grey.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    lblInfo->setPalette(grey);
    btnRestore = new QPushButton(QStringLiteral("取消屏蔽"), contentView());
    // The accent deepened so its title reads by day; never the skin's theme
    // colour (the page's own at night).
    btnRestore->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; "
                                             "border-radius: 4px; background: %2; }")
                                  .arg(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")).name(),
                                       FixedColors::css(FixedColors::kClear)));
    connect(btnRestore, &QPushButton::clicked, this, [this] { restoreAction(); });
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
}

void UserShieldListCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    m_user = user;
    // A null user gives an empty address and empty texts, so nothing of the former user stays in
    // the labels.
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(user ? user->strHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user ? user->strUserName : QString());
    lblInfo->setText(user ? user->strSignature : QString());
    // Laid out at once, since a signature that came or went moves the name.
    layoutSubviews();
}

void UserShieldListCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // Keeps a picture still loading for the former user from turning up in the next user's row.
    ImageLoader::shared().cancel(imgViewHeader);
}

void UserShieldListCell::restoreAction()
{
    if (m_user)
        emit restoreTapped(m_user);
}

void UserShieldListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    Views::setFrame(imgViewHeader, QRectF(15, 10, 40, 40));
    // Without a signature the name stands alone, centred on the avatar.
    const bool signature = !lblInfo->text().isEmpty();
    lblInfo->setVisible(signature);
    // With a signature the name takes 10 to 30 and the signature 32 to 50, level with the avatar's
    // bottom; alone the name takes 20 to 40, around the avatar's centre at 30.
    Views::setFrame(lblName, QRectF(65, signature ? 10 : 20, w - 65 - 95, 20));
    Views::setFrame(lblInfo, QRectF(65, 32, w - 65 - 95, 18));
    // The texts end 95 from the right edge and the button starts 87 from it, which leaves a gap of
    // 8.
    Views::setFrame(btnRestore, QRectF(w - 15 - 72, 16, 72, 28));
}

} // namespace kerav
