/*
 * Switches the field's text margins as focus comes and goes, deriving them from two rectangle
 * functions so that the insets are written down once.
 */
#include "ui/views/InsetsTextField.h"

namespace kerav {

InsetsTextField::InsetsTextField(QWidget *parent) : SearchField(parent)
{
    setFrame(false);
    applyMargins(false);
}

QRectF InsetsTextField::textRectForBounds(const QRectF &bounds)
{
    return QRectF(bounds.x() + 7, bounds.y(), bounds.width() - 14, bounds.height());
}

QRectF InsetsTextField::editingRectForBounds(const QRectF &bounds)
{
    return QRectF(bounds.x() + 7, bounds.y(), bounds.width() - 25, bounds.height());
}

void InsetsTextField::applyMargins(bool editing)
{
    // Any bounds would do, as the insets are fixed: the text spans 7 to 93 at rest, giving margins
    // 7 and 7, and 7 to 82 while editing, giving 7 and 18.
    const QRectF bounds(0, 0, 100, 10);
    const QRectF text = editing ? editingRectForBounds(bounds) : textRectForBounds(bounds);
    setTextMargins(int(text.left()), 0, int(bounds.right() - text.right()), 0);
}

void InsetsTextField::focusInEvent(QFocusEvent *event)
{
    applyMargins(true);
    SearchField::focusInEvent(event);
}

void InsetsTextField::focusOutEvent(QFocusEvent *event)
{
    applyMargins(false);
    SearchField::focusOutEvent(event);
}

} // namespace kerav
