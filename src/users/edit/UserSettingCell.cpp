/*
 * Lays out and fills one table row that shows either a text value or the avatar. The constructor
 * builds the views for both forms once, setEntity picks the form for the row the cell now stands
 * for, and resizeEvent places the children from the cell's current size. A change of form must
 * settle the image load too, since the loader works on the same image view across reuses.
 */
#include "users/edit/UserSettingCell.h"

#include "core/model/UserEditVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

namespace kerav {

UserSettingCell::UserSettingCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    // The cell paints its ground and its separator; a filled content view
    // would hide the separator.
    setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    lblTitle = new Label(contentView());
    lblValue = new Label(contentView());
    lblValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")).name()));
    lblValue->setStyleSheet(
        QStringLiteral("color: %1").arg(SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")).name()));
    for (Label *label : {lblTitle, lblValue}) {
        QFont font = label->font();
        font.setPixelSize(15);
        label->setFont(font);
    }
    imgViewHeader = new ImageView(contentView());
    AvatarLook::apply(imgViewHeader);
    imgViewArrow = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
}

UserSettingCell::~UserSettingCell()
{
    // Ends a load still aimed at the image view, which is deleted along with the cell.
    ImageLoader::shared().cancel(imgViewHeader);
}

double UserSettingCell::heightFor(const UserEditVo &row)
{
    // 76 leaves 10 above and below the 56-high avatar that resizeEvent centres.
    return row.strKey == QLatin1String("headerImage") ? 76 : 44;
}

// A null row is allowed: it blanks both labels and hides the avatar.
void UserSettingCell::setEntity(const std::shared_ptr<UserEditVo> &row)
{
    lblTitle->setText(row ? row->strTitle : QString());
    m_header = row && row->strKey == QLatin1String("headerImage");
    imgViewHeader->setVisible(m_header);
    lblValue->setVisible(!m_header);
    if (m_header) {
        lblValue->setText(QStringLiteral(" "));
        ImageLoader::shared().loadInto(imgViewHeader, QUrl(row->strValue),
                                       SkinManage::imageNamed(QStringLiteral("default_m")));
    } else {
        // A cell reused from the avatar row may still have a load running for this image view.
        ImageLoader::shared().cancel(imgViewHeader);
        lblValue->setText(row ? row->strValue : QString());
    }
    // The null event asks for a placement only; the base class handler is skipped, as no resize
    // took place.
    resizeEvent(nullptr);
}

void UserSettingCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    lblTitle->setGeometry(15, 0, 90, h);
    imgViewArrow->setGeometry(w - 15 - 8, (h - 14) / 2, 8, 14);
    // At width 320 the value runs from 105 to 285, the avatar's right edge too, and the arrow from
    // 297 to 305.
    lblValue->setGeometry(105, 0, w - 105 - 35, h);
    imgViewHeader->setGeometry(w - 35 - 56, (h - 56) / 2, 56, 56);
}

} // namespace kerav
