#include "users/profile/ProfileSectionBand.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "ui/views/TableNoDataView.h"

namespace kerav {

ProfileSectionBand::ProfileSectionBand(double width, QWidget *parent) : QWidget(parent)
{
    resize(int(width), 352);
    Views::makeView(this, QRectF(0, 0, width, 51.5),
                    SkinManage::colorNamed(QStringLiteral("myTableheaderBK")));
    const double segmentWidth = (width - 24) / 3;
    const QStringList titles{QStringLiteral("分享"), QStringLiteral("赞"), QStringLiteral("收藏")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new Button(this);
        button->setTitle(titles[i]);
        button->setGeometry(QRectF(12 + i * segmentWidth, 10, segmentWidth, 31).toRect());
        QFont font = button->font();
        font.setPixelSize(13);
        button->setFont(font);
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            setSelectedSegmentIndex(i);
            emit valueChanged(i);
        });
        m_segments.append(button);
    }
    Views::makeView(this, QRectF(0, 51, width, 0.5),
                    SkinManage::colorNamed(QStringLiteral("myTbaleViewLine_BK_color")));
    m_empty = new TableNoDataView(QRectF(0, 51.5, width, 300), QString(), this);
    Views::setTag(m_empty, kEmptyViewTag);
    paintSegments();
}

void ProfileSectionBand::setSelectedSegmentIndex(int index)
{
    m_index = index;
    paintSegments();
}

void ProfileSectionBand::setEmptyTip(const QString &tip, bool shown)
{
    m_empty->setTipText(tip);
    m_empty->setVisible(shown);
}

void ProfileSectionBand::paintSegments()
{
    const QColor tint = SkinManage::colorNamed(QStringLiteral("myTbaleViewSegement_BK_color"));
    // Under the chosen segment's white title at night: the primary button's fill.
    const QColor fill = SkinManage::dayColorOr(tint, QStringLiteral("Primary_Button_Color"));
    for (int i = 0; i < m_segments.size(); ++i) {
        Button *button = m_segments[i];
        const bool selected = i == m_index;
        button->setBackgroundColor(selected ? fill : QColor(Qt::transparent));
        button->setTitleColor(selected ? QColor(Qt::white) : tint);
        button->setBorder(1, tint);
        button->setCornerRadius(i == 1 ? 0 : 4);
    }
}

} // namespace kerav
