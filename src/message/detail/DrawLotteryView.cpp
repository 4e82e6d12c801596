#include "message/detail/DrawLotteryView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Views.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>

namespace kerav {

namespace {

const QRectF kDisk(0, 0, 320, 320);
const QRectF kPointer(94, 92, 135, 135);

} // namespace

DrawLotteryView::DrawLotteryView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawLotteryView"));
    setAttribute(Qt::WA_TranslucentBackground);
    Views::setFrame(this, frame);
}

void DrawLotteryView::drawLotteryAction()
{
    if (m_spin)
        return;
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(kTurn);
    m_spin->setDuration(kSpinMs);
    m_spin->setEasingCurve(QEasingCurve::Linear);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
    // At the end the pointer stands at rest again.
    connect(m_spin, &QVariantAnimation::finished, this, [this] {
        m_angle = 0;
        update();
    });
    m_spin->start(QAbstractAnimation::DeleteWhenStopped);
}

bool DrawLotteryView::isSpinning() const
{
    return m_spin && m_spin->state() == QAbstractAnimation::Running;
}

void DrawLotteryView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The accent in both skins (the night theme colour is the page's own);
    // at night the disk's pale faces take the skin's dark ones.
    const QColor theme = SkinManage::accentColor();
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    const QRectF disk = kDisk.adjusted(6, 6, -6, -6);
    painter.setPen(QPen(theme.darker(120), 4));
    painter.setBrush(SkinManage::dayColorOr(Qt::white, QStringLiteral("Function_BK_Color")));
    painter.drawEllipse(disk);
    painter.setPen(Qt::NoPen);
    const QColor pale = SkinManage::dayColorOr(QColor(255, 236, 200), QStringLiteral("Table_Selected_Color"));
    const QColor bright = night ? theme : theme.lighter(150);
    for (int sector = 0; sector < 6; ++sector) {
        painter.setBrush(sector % 2 ? pale : bright);
        painter.drawPie(disk.adjusted(3, 3, -3, -3), sector * 60 * 16, 60 * 16);
    }

    painter.translate(kPointer.center());
    painter.rotate(qRadiansToDegrees(std::fmod(m_angle, 2 * M_PI)));
    const double r = kPointer.width() / 2;
    QPainterPath pointer;
    pointer.moveTo(0, -r);
    pointer.lineTo(r * 0.22, -r * 0.2);
    pointer.lineTo(-r * 0.22, -r * 0.2);
    pointer.closeSubpath();
    painter.setBrush(theme.darker(130));
    painter.drawPath(pointer);
    // The hub and its word stay upright.
    painter.resetTransform();
    painter.translate(kPointer.center());
    // Under its white word the hub takes the deep accent by day and the
    // skin's primary fill at night (the light accent is under 3:1 to white).
    painter.setBrush(SkinManage::dayColorOr(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")),
                                            QStringLiteral("Primary_Button_Color")));
    painter.drawEllipse(QPointF(0, 0), r * 0.42, r * 0.42);
    painter.setPen(FixedColors::kOnFill);
    QFont font = painter.font();
    font.setPixelSize(int(r * 0.3));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(-r * 0.42, -r * 0.42, r * 0.84, r * 0.84), Qt::AlignCenter,
                     QStringLiteral("抽奖"));
}

} // namespace kerav
