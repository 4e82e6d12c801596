/*
 * Animates a check mark between hidden and shown by moving its opacity and size together. update
 * starts an animation when the wanted state differs from the one the mark is heading for, and
 * apply puts every intermediate value on the widget and remembers the height for the next start.
 */
#include "login/register/RegisterCheckMark.h"

#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace kerav {

RegisterCheckMark::RegisterCheckMark(QWidget *parent, const QPointF &centre)
    : QObject(parent), m_centre(centre)
{
    imgViewValidate = new ImageView(ImageRegistry::image(QStringLiteral("register_validate")), parent);
    imgViewValidate->setContentMode(ImageView::ScaleAspectFit);
    m_effect = new QGraphicsOpacityEffect(imgViewValidate);
    imgViewValidate->setGraphicsEffect(m_effect);
    // This matches m_shown being false at the start, so an update for an empty field does nothing.
    apply(0, kHiddenHeight);
}

double RegisterCheckMark::opacity() const
{
    return m_effect->opacity();
}

void RegisterCheckMark::update(bool hasText)
{
    // Decided on where the mark is going rather than on its opacity of the
    // moment, so a quick delete-and-retype ends with the mark shown.
    if (hasText != m_shown)
        animateTo(hasText);
}

void RegisterCheckMark::animateTo(bool shown)
{
    m_shown = shown;
    if (m_animation)
        m_animation->stop();
    // Starting from the present values avoids a jump when the direction changes midway. Stopped at
    // opacity 0.5 and height 15, a mark being hidden goes from there to 0 and 10, again over the
    // full 500 ms.
    const double fromOpacity = opacity();
    const double fromHeight = m_height;
    const double toOpacity = shown ? 1 : 0;
    const double toHeight = shown ? kShownHeight : kHiddenHeight;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kDurationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &value) {
        const double t = value.toDouble();
        apply(fromOpacity + (toOpacity - fromOpacity) * t, fromHeight + (toHeight - fromHeight) * t);
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RegisterCheckMark::apply(double opacity, double height)
{
    m_height = height;
    m_effect->setOpacity(opacity);
    // The frame is worked out from the centre, so the mark grows evenly: centre (100, 50) and
    // height 20 give a corner at (90, 40).
    Views::setFrame(imgViewValidate,
                    QRectF(m_centre.x() - height / 2, m_centre.y() - height / 2, height, height));
}

} // namespace kerav
