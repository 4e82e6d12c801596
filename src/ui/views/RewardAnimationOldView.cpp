#include "ui/views/RewardAnimationOldView.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/views/StrokeLabel.h"

#include <QPainter>
#include <QVariantAnimation>

#include <limits>

namespace kerav {

namespace {

// The points won, outlined in white, over the dimmed page: by day in a deep
// red (the star's orange is 1:1 on the dimmed day page), at night in the
// orange of the star beside them.
QColor pointsColour()
{
    return SkinManage::colorNamed(QStringLiteral("Reward_Figure_Color"));
}

QRectF lerp(const QRectF &from, const QRectF &to, double t)
{
    return QRectF(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
                  from.width() + (to.width() - from.width()) * t,
                  from.height() + (to.height() - from.height()) * t);
}

// The title's banner: a white star and its words on a pill of the deep
// accent (white reads on it in both skins), drawn at its largest size so
// that it never shows upscaled as it grows.
QPixmap banner(const QSizeF &size)
{
    constexpr qreal kScale = 2;
    QPixmap picture((size * kScale).toSize());
    picture.setDevicePixelRatio(kScale);
    picture.fill(FixedColors::kClear);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), size);
    const double h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(SkinManage::dayColorOr(SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")),
                                      QStringLiteral("Primary_Button_Color")));
    p.drawRoundedRect(box, h / 2, h / 2);
    const QPixmap star = ImageRegistry::image(QStringLiteral("integral_star"));
    const double side = h * 0.6;
    const QRectF starBox(h * 0.4, (h - side) / 2, side, side);
    p.drawPixmap(starBox, star, QRectF(star.rect()));
    QFont font = p.font();
    font.setPixelSize(qRound(h * 0.42));
    font.setBold(true);
    p.setFont(font);
    p.setPen(FixedColors::kOnFill);
    p.drawText(box.adjusted(starBox.right(), 0, -h * 0.4, 0), Qt::AlignCenter,
               QStringLiteral("恭喜获得积分"));
    return picture;
}

} // namespace

RewardAnimationOldView::RewardAnimationOldView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RewardAnimationOldView"));
    Views::setFrame(this, frame);
    Views::setBackgroundColor(this, FixedColors::shade(qRound(255 * 0.3)));

    // The app's own pictures, not the skin's.
    imgViewTitle = new ImageView(this);
    const QRectF small((kScreenWidth - 75) / 2, 198.375, 75, 16.125);
    const QRectF large((kScreenWidth - 302) / 2, 150, 302, 64.5);
    imgViewTitle->setImage(banner(large.size()));
    Views::setFrame(imgViewTitle, small);
    animate(
        kTitleMs, QEasingCurve::InQuad,
        [this, small, large](double t) { Views::setFrame(imgViewTitle, lerp(small, large, t)); },
        [this] {
            buildIntegralRow();
            drop();
        });
}

QVariantAnimation *RewardAnimationOldView::animate(int ms, QEasingCurve curve,
                                                   std::function<void(double)> step,
                                                   std::function<void()> done)
{
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    animation->setEasingCurve(curve);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [step = std::move(step)](const QVariant &v) { step(v.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [step_done = std::move(done)] {
        if (step_done)
            step_done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void RewardAnimationOldView::buildIntegralRow()
{
    const QRectF title = Views::frame(imgViewTitle);
    m_rowFrame = QRectF((kScreenWidth - 320) / 2, title.bottom() + 25, 320, 50);
    // The number (80 high) and the icon reach below the 50-point row, and a
    // long number past its sides: the row's widget spans the screen's width
    // and their height, so nothing of them is cut but by the screen.
    const double inset = m_rowFrame.left();
    viewIntegral = Views::makeView(this, rowWidgetFrame(0));

    lblIntegral = new StrokeLabel(viewIntegral);
    lblIntegral->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(80);
    lblIntegral->setFont(font);
    QPalette palette = lblIntegral->palette();
    palette.setColor(QPalette::WindowText, pointsColour());
    lblIntegral->setPalette(palette);
    lblIntegral->setWordWrap(true);
    lblIntegral->colorStroke = FixedColors::kOnFill;
    lblIntegral->fStrokeLineWidth = 2.5;
    lblIntegral->setText(Common::plainNumber(fIntegral));
    // Measured without a width limit, so a long number is never cut.
    const QSizeF size =
        Common::getStringSize(lblIntegral->text(), font, QSizeF(std::numeric_limits<float>::max(), 80),
                              LineBreakMode::ByWordWrapping);
    const QRectF label(inset + (320 - size.width()) / 2 - 30, 0, size.width(), size.height());
    Views::setFrame(lblIntegral, label);
    lblIntegral->rectStroke = QRectF(0, 0, label.width(), label.height());

    imgViewIcon = new ImageView(viewIntegral);
    imgViewIcon->setImage(ImageRegistry::image(QStringLiteral("integral_icon")));
    Views::setFrame(imgViewIcon, QRectF(label.right() + 10, 28.5, 50, 50));
}

QRectF RewardAnimationOldView::rowWidgetFrame(double offset) const
{
    return QRectF(0, m_rowFrame.top() + offset, kScreenWidth, kRowHeight);
}

void RewardAnimationOldView::drop()
{
    // Widgets do not scale: the row's picture shrinks from four times its size
    // in its place, then the row itself shows.
    m_dropImage = new ImageView(this);
    m_dropImage->setImage(viewIntegral->grab());
    const QRectF to = rowWidgetFrame(0);
    const QRectF from(to.center().x() - to.width() * 2, to.center().y() - to.height() * 2, to.width() * 4,
                      to.height() * 4);
    Views::setFrame(m_dropImage, from);
    viewIntegral->hide();
    m_dropImage->show();
    animate(
        kDropMs, QEasingCurve::InOutQuad,
        [this, from, to](double t) { Views::setFrame(m_dropImage, lerp(from, to, t)); },
        [this] {
            m_dropImage->deleteLater();
            m_dropImage = nullptr;
            viewIntegral->show();
            swing();
        });
}

void RewardAnimationOldView::swing()
{
    // Up 5 points, then down to 5 below and back, three times, ending below.
    constexpr int legs = kSwings * 2;
    auto *animation = animate(
        kSwingMs * legs, QEasingCurve::Linear,
        [this](double t) {
            const double leg = t * legs;
            const int index = std::min(int(leg), legs - 1);
            const double within = leg - index;
            const double offset = index % 2 == 0 ? -5 + 10 * within : 5 - 10 * within;
            Views::setFrame(viewIntegral, rowWidgetFrame(offset));
        },
        [this] {
            Views::setFrame(viewIntegral, rowWidgetFrame(5));
            m_finished = true;
        });
    Q_UNUSED(animation);
}

} // namespace kerav
