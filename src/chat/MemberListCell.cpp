/*
 * Lays out a member row once in the constructor, and setEntity then fills in the avatar and name,
 * so a cell can be reused for another member.
 */
#include "chat/MemberListCell.h"

#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QUrl>

namespace kerav {

MemberListCell::MemberListCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(function);
    Views::setBackgroundColor(contentView(), function);
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    imgViewHeader = new ImageView(contentView());
    imgViewHeader->setContentMode(ImageView::ScaleAspectFill);
    // With 7.5 points above and below, the 40-point avatar fills kHeight, 55.
    Views::setFrame(imgViewHeader, QRectF(12, 7.5, 40, 40));
    lblName = new QLabel(contentView());
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblName->setPalette(palette);
    // The name starts at 12 + 40 + 12 = 64 and ends 12 points before the screen's edge.
    Views::setFrame(lblName, QRectF(64, 7.5, kScreenWidth - 76, 40));
}

// A null user clears the name and asks for an empty address, so nothing of the previous member's
// name stays.
void MemberListCell::setEntity(const std::shared_ptr<UserVo> &user)
{
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(user ? user->strHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(user ? user->strUserName : QString());
}

} // namespace kerav
