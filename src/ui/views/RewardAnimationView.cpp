/*
 * Shows a points gain in a small box built wholly in the constructor, from the gain and the new
 * total. The total picks the current level, whose upper bound picks the next one, and its place
 * between the bounds sets the bar. One opacity effect on the whole widget carries the fade, which
 * a tap or closeRewardView() starts and which ends in the widget deleting itself.
 */
#include "ui/views/RewardAnimationView.h"

#include "core/BusinessCommon.h"
#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QVariantAnimation>

#include <cmath>

namespace kerav {

namespace {

// The box is dark in every skin: its pale words and a level picture's light
// disc stay the same.
const QColor kPaleColor(221, 208, 204);
// A level picture's disc.
const QColor kLevelDisc(255, 255, 255, 179);

// Escaping comes before the blanks are replaced, or the ampersand of each &nbsp; would itself be
// escaped and show as text. The two-argument arg() fills both places in one pass, so a %1 inside
// the text stays as it is.
QString span(const QString &text, const QColor &color)
{
    // Rich text folds blanks: keep every one.
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(color.name(), text.toHtmlEscaped().replace(QLatin1Char(' '), QLatin1String("&nbsp;")));
}

// The format is set to rich text outright because the words come as markup from span().
QLabel *centredLabel(QWidget *box, const QRectF &frame, const QFont &font)
{
    auto *label = new QLabel(box);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    Views::setFrame(label, frame);
    return label;
}

ImageView *levelPicture(QWidget *box, const QRectF &frame, const QString &name)
{
    auto *view = new ImageView(box);
    view->setContentMode(ImageView::ScaleAspectFit);
    Views::setFrame(view, frame);
    Views::setBackgroundColor(view, kLevelDisc);
    // A circle, its light ground too.
    view->setCornerRadius(frame.width() / 2);
    view->setImage(SkinManage::imageNamed(name));
    return view;
}

} // namespace

RewardAnimationView::RewardAnimationView(const QRectF &frame, double integral, double total, QWidget *parent)
    : QWidget(parent), fIntegral(integral), fSumIntegral(total)
{
    setObjectName(QStringLiteral("RewardAnimationView"));
    Views::setFrame(this, frame);
    // The effect covers the children too, so box, pictures and words fade as one. The widget takes
    // ownership of it.
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);

    const QSizeF box(155, 112);
    viewContainer = Views::makeView(
        this, QRectF(QPointF((frame.width() - box.width()) / 2, (frame.height() - box.height()) / 2), box),
        FixedColors::shade(qRound(255 * 0.8)));
    // The style sheet draws the rounded dark box itself (a sheet on a
    // widget replaces its palette fill).
    viewContainer->setObjectName(QStringLiteral("rewardBox"));
    // Without this the palette fill could show as square corners behind the rounded box. The
    // sheet's #rewardBox selector keeps its rule off the labels and pictures inside.
    viewContainer->setAutoFillBackground(false);
    viewContainer->setAttribute(Qt::WA_StyledBackground);
    viewContainer->setStyleSheet(QStringLiteral("#rewardBox{background-color:%1;border-radius:5px;}")
                                     .arg(FixedColors::css(FixedColors::shade(204))));

    lblAddIntegral = centredLabel(viewContainer, QRectF(0, 14, box.width(), 20),
                                  Common::fontWithName(QStringLiteral("PingFangSC-Light"), 14));
    lblAddIntegral->setText(
        span(QStringLiteral("积分"), FixedColors::kOnFill) +
        span(QStringLiteral("  +%1").arg(Common::plainNumber(integral)), skin("Accent_On_Dark_Color")));

    const auto current = BusinessCommon::getIntegralInfo(total);
    // Asking for the level at the current one's upper bound yields the next, so the bounds must
    // meet.
    const auto next = BusinessCommon::getIntegralInfo(current->fMaxIntegral);
    // The pictures span 14 to 44 and 111 to 141 across, and the bar 47 to 108, which leaves 3
    // points on either side. All three are centred on y = 56.
    imgViewCurrLevel = levelPicture(viewContainer, QRectF(14, 41, 30, 30), current->strLevelImage);
    imgViewNextLevel = levelPicture(viewContainer, QRectF(box.width() - 44, 41, 30, 30), next->strLevelImage);

    // The top level has no next step: its bound is the largest double.
    const double span_ = current->fMaxIntegral - current->fMinIntegral;
    // A total of 150 in a level from 100 to 300 gives 0.25, which the bar shows as 250 of 1000.
    // The top level, or one with no width, gives 0 and is never divided.
    m_progress = current->bTopLevel || !(span_ > 0) ? 0 : (total - current->fMinIntegral) / span_;
    // The finite check comes first because clamp would let a NaN through.
    m_progress = std::clamp(std::isfinite(m_progress) ? m_progress : 0.0, 0.0, 1.0);
    progressView = new QProgressBar(viewContainer);
    progressView->setTextVisible(false);
    // The bar takes whole numbers only; thousandths are finer than its 61 points of width.
    progressView->setRange(0, 1000);
    progressView->setValue(qRound(m_progress * 1000));
    progressView->setStyleSheet(
        QStringLiteral("QProgressBar{border:none;border-radius:2px;background:%1;}"
                       "QProgressBar::chunk{border-radius:2px;background:%2;}")
            .arg(skin("Points_Track_Color").name(), SkinManage::accentColor().name()));
    // Drawn twice as high as its 4-point frame, around the same middle.
    Views::setFrame(progressView, QRectF((box.width() - 61) / 2, 54 - 2, 61, 8));

    QFont system = font();
    system.setPixelSize(14);
    lblSumIntegral = centredLabel(viewContainer, QRectF(0, box.height() - 34, box.width(), 20), system);
    lblSumIntegral->setText(
        span(QStringLiteral("共"), kPaleColor) +
        span(QStringLiteral(" %1 ").arg(Common::plainNumber(total)), skin("Accent_On_Dark_Color")) +
        span(QStringLiteral("积分"), kPaleColor));
}

void RewardAnimationView::setAlpha(double alpha)
{
    m_opacity->setOpacity(alpha);
}

double RewardAnimationView::alpha() const
{
    // Read from the effect, which holds the only copy of the value.
    return m_opacity->opacity();
}

void RewardAnimationView::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepting the release keeps it from going on to the parent widget.
    event->accept();
    closeRewardView();
}

void RewardAnimationView::closeRewardView()
{
    if (m_closing)
        return;
    // Never reset: closing is one-way, and a second tap during the fade neither restarts it nor
    // deletes twice.
    m_closing = true;
    auto *fade = new QVariantAnimation(this);
    // Starts from the present opacity, so a view already at 0.5 fades from there without a jump to
    // full.
    fade->setStartValue(alpha());
    fade->setEndValue(0.0);
    fade->setDuration(kFadeOutMs);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setAlpha(v.toDouble()); });
    // The animation is a child of this widget and is still emitting here, so the deletion has to
    // wait for the event loop; hiding takes the view off the screen meanwhile.
    connect(fade, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kerav
