/*
 * Keeps the insets in one field that feeds both the label's contents margins and the rectangle
 * reported to callers. Both constructors end in setInsets(), so the two start out in step.
 */
#include "ui/views/InsetsLabel.h"

#include "platform/ui/Views.h"

namespace kerav {

InsetsLabel::InsetsLabel(const QRectF &frame, double top, double left, double bottom, double right,
                         QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    Views::setFrame(this, frame);
    setInsets(top, left, bottom, right);
}

InsetsLabel::InsetsLabel(double top, double left, double bottom, double right, QWidget *parent)
    : InsetsLabel(QRectF(), top, left, bottom, right, parent)
{}

void InsetsLabel::setInsets(double top, double left, double bottom, double right)
{
    // QMarginsF takes left, top, right, bottom, unlike this method's top, left, bottom, right.
    m_insets = QMarginsF(left, top, right, bottom);
    // The label draws inside its contents rectangle.
    setContentsMargins(m_insets.toMargins());
    update();
}

QRectF InsetsLabel::textRect() const
{
    return QRectF(rect()).marginsRemoved(m_insets);
}

} // namespace kerav
