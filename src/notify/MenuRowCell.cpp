#include "notify/MenuRowCell.h"

#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

namespace {
QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}
} // namespace

MenuRowCell::MenuRowCell(const QString &reuseIdentifier, double iconSize, double nameLeft, double nameRight,
                         QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_iconSize(iconSize), m_nameLeft(nameLeft),
      m_nameRight(nameRight)
{
    imgViewIcon = new ImageView(contentView());
    imgViewIcon->setContentMode(ImageView::ScaleAspectFit);
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    imgViewAccessory = new ImageView(this);
    imgViewAccessory->setContentMode(ImageView::ScaleAspectFit);
    applyColors();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
}

void MenuRowCell::applyColors()
{
    imgViewAccessory->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
    setBackgroundColor(skin("Function_BK_Color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    lblName->setPalette(palette);
}

void MenuRowCell::refreshSkin()
{
    applyColors();
    update();
}

void MenuRowCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(imgViewIcon, QRectF(15, (h - m_iconSize) / 2, m_iconSize, m_iconSize));
    Views::setFrame(lblName, QRectF(m_nameLeft, 0, w - m_nameLeft - m_nameRight, h));
    Views::setFrame(imgViewAccessory, QRectF(w - 15 - 9, (h - 14) / 2, 9, 14));
    imgViewAccessory->raise();
}

} // namespace kerav
