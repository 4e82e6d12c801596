/*
 * Builds a row of two image views and two labels, and refills it on demand. The constructor makes
 * the child views once and gives both labels one text colour and a 15-pixel font. After that
 * setEntity swaps the icon and the texts and runs the layout again itself, because the title's
 * width depends on whether there is a remark.
 */
#include "publish/PublicTagVoteCell.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

PublicTagVoteCell::PublicTagVoteCell(QWidget *parent) : TableViewCell(kReuseIdentifier, parent)
{
    const QColor background = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    setBackgroundColor(background);
    setSelectedBackgroundColor(SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
    m_imgViewIcon = new ImageView(contentView());
    m_lblTitle = new Label(contentView());
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblDesc = new Label(contentView());
    m_lblDesc->setObjectName(QStringLiteral("lblDesc"));
    m_lblDesc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {m_lblTitle, m_lblDesc}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        label->setPalette(palette);
        QFont font = label->font();
        font.setPixelSize(15);
        label->setFont(font);
    }
    m_accessory = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
    m_accessory->setContentMode(ImageView::ScaleAspectFit);
}

void PublicTagVoteCell::setEntity(const QString &imageName, const QString &title, const QString &remark)
{
    m_imgViewIcon->setImage(SkinManage::imageNamed(imageName));
    m_lblTitle->setText(title);
    m_lblDesc->setText(remark);
    layoutSubviews();
}

void PublicTagVoteCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width();
    const double h = height();
    // Fixed-size pictures are centred by their own height: in a row of 50 the icon's top is (50 -
    // 22) / 2 = 14.
    Views::setFrame(m_imgViewIcon, QRectF(12, (h - 22) / 2, 22, 22));
    Views::setFrame(m_accessory, QRectF(w - 24, (h - 14) / 2, 8, 14));
    // Without a remark its 90 points go to the title. In a row 320 wide the title gets 320 - 44 -
    // 32 - 90 = 154 with a remark and 244 without.
    const double descWidth = m_lblDesc->text().isEmpty() ? 0 : 90;
    Views::setFrame(m_lblTitle, QRectF(44, 0, w - 44 - 32 - descWidth, h));
    Views::setFrame(m_lblDesc, QRectF(w - 32 - descWidth, 0, descWidth, h));
}

} // namespace kerav
