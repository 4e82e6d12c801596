#include "notify/MenuMessageCell.h"

#include "core/skin/SkinManage.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyTypeVo.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QFontMetricsF>

namespace kerav {

const QString MenuMessageCell::kReuseIdentifier = QStringLiteral("MenuMessageCell");

MenuMessageCell::MenuMessageCell(QWidget *parent) : MenuRowCell(kReuseIdentifier, 36, 66, 100, parent)
{
    lblTipNum = new Label(contentView());
    lblTipNum->setAlignment(Qt::AlignCenter);
    QFont small = lblTipNum->font();
    small.setPixelSize(12);
    lblTipNum->setFont(small);
    // A red badge with white digits; never the skin's theme colour.
    lblTipNum->setStyleSheet(QStringLiteral("color: %2; background: %1; border-radius: 9px;")
                                 .arg(SkinManage::colorNamed(QStringLiteral("Badge_Color")).name(),
                                      FixedColors::css(FixedColors::kOnFill)));
    lblTipNum->hide();
}

void MenuMessageCell::setEntity(const std::shared_ptr<NotifyTypeVo> &entity)
{
    m_entity = entity;
    applyColors();
    const QString count = entity ? entity->strNotifyNum : QString();
    const bool hidden = !entity || entity->notifyMainType == NotifyMainTypePrivateMessage ||
                        count.isEmpty() || count == QLatin1String("0");
    lblTipNum->setText(hidden ? QString() : count);
    lblTipNum->setVisible(!hidden);
    imgViewIcon->setImage(entity ? SkinManage::imageNamed(entity->strNoticeImage) : QPixmap());
    lblName->setText(entity ? entity->strNotifyTypeName : QString());
    layoutSubviews();
}

void MenuMessageCell::layoutSubviews()
{
    MenuRowCell::layoutSubviews();
    const double w = width();
    const double h = height();
    const double badge =
        qMax(18.0, QFontMetricsF(lblTipNum->font()).horizontalAdvance(lblTipNum->text()) + 12);
    Views::setFrame(lblTipNum, QRectF(w - 15 - 9 - 10 - badge, (h - 18) / 2, badge, 18));
}

} // namespace kerav
