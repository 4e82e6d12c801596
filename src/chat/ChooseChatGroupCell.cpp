/*
 * Lays out a group row once in the constructor, and setEntity then swaps only the picture and the
 * name, so a cell can be reused for another group.
 */
#include "chat/ChooseChatGroupCell.h"

#include "core/Globals.h"
#include "core/model/GroupVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QUrl>

namespace kerav {

ChooseChatGroupCell::ChooseChatGroupCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(function);
    Views::setBackgroundColor(contentView(), function);
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    imgViewHeader = new ImageView(contentView());
    imgViewHeader->setContentMode(ImageView::ScaleAspectFill);
    // With 8 points above and below, the 42-point picture fills kHeight, 58.
    Views::setFrame(imgViewHeader, QRectF(12, 8, 42, 42));
    lblGroupName = new QLabel(contentView());
    QFont font = lblGroupName->font();
    font.setPixelSize(16);
    lblGroupName->setFont(font);
    QPalette palette = lblGroupName->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblGroupName->setPalette(palette);
    // The name starts 12 points after the picture (12 + 42 + 12 = 66) and ends 14 before the
    // screen's edge.
    Views::setFrame(lblGroupName, QRectF(66, 8, kScreenWidth - 80, 42));
}

// A null group clears the name and asks for an empty address, so nothing of the previous group's
// name stays.
void ChooseChatGroupCell::setEntity(const std::shared_ptr<GroupVo> &group)
{
    // The address is whole: no REST base goes before it.
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(group ? group->strGroupImage : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblGroupName->setText(group ? group->strGroupName : QString());
}

} // namespace kerav
