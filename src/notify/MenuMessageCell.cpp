#include "notify/MenuMessageCell.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyTypeVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QFontMetricsF>

namespace kerav {

const QString MenuMessageCell::kReuseIdentifier = QStringLiteral("MenuMessageCell");

namespace {
QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}
} // namespace

MenuMessageCell::MenuMessageCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    imgViewIcon = new ImageView(contentView());
    imgViewIcon->setContentMode(ImageView::ScaleAspectFit);
    lblName = new Label(contentView());
    QFont font = lblName->font();
    font.setPixelSize(16);
    lblName->setFont(font);
    lblTipNum = new Label(contentView());
    lblTipNum->setAlignment(Qt::AlignCenter);
    QFont small = lblTipNum->font();
    small.setPixelSize(12);
    lblTipNum->setFont(small);
    // A red badge with white digits; never the skin's theme colour.
    lblTipNum->setStyleSheet(QStringLiteral("color: white; background: #f74c31; border-radius: 9px;"));
    lblTipNum->hide();
    imgViewAccessory = new ImageView(this);
    imgViewAccessory->setContentMode(ImageView::ScaleAspectFit);
    applyColors();
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("NOTIFY_REFRESH_SKIN"), this,
                                                    [this](const Notification &) { refreshSkin(); });
}

void MenuMessageCell::applyColors()
{
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    setBackgroundColor(skin("Function_BK_Color"));
    imgViewAccessory->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
}

void MenuMessageCell::refreshSkin()
{
    applyColors();
    update();
}

void MenuMessageCell::setEntity(const std::shared_ptr<NotifyTypeVo> &entity)
{
    m_entity = entity;
    setBackgroundColor(skin("Function_BK_Color"));
    imgViewAccessory->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
    const QString count = entity ? entity->strNotifyNum : QString();
    const bool hidden = !entity || entity->notifyMainType == NotifyMainTypePrivateMessage ||
                        count.isEmpty() || count == QLatin1String("0");
    lblTipNum->setText(hidden ? QString() : count);
    lblTipNum->setVisible(!hidden);
    imgViewIcon->setImage(entity ? SkinManage::imageNamed(entity->strNoticeImage) : QPixmap());
    lblName->setText(entity ? entity->strNotifyTypeName : QString());
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    lblName->setPalette(palette);
    layoutSubviews();
}

void MenuMessageCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    Views::setFrame(imgViewIcon, QRectF(15, (h - 36) / 2, 36, 36));
    Views::setFrame(lblName, QRectF(66, 0, w - 66 - 100, h));
    const double badge =
        qMax(18.0, QFontMetricsF(lblTipNum->font()).horizontalAdvance(lblTipNum->text()) + 12);
    Views::setFrame(lblTipNum, QRectF(w - 15 - 9 - 10 - badge, (h - 18) / 2, badge, 18));
    Views::setFrame(imgViewAccessory, QRectF(w - 15 - 9, (h - 14) / 2, 9, 14));
    imgViewAccessory->raise();
}

} // namespace kerav
