#pragma once

#include <QColor>
#include <QLabel>

namespace kerav {

class Button;

// Views the activity screens and rows build alike.
namespace ActivityViews {

// Font of size pixels, bold or not, and text colour.
void style(QLabel *label, int size, bool bold, const QColor &color);

// A new label (QLabel or one of its kind) styled so.
template <class L = QLabel> L *label(QWidget *parent, int size, bool bold, const QColor &color)
{
    auto *lbl = new L(parent);
    // What an activity shows comes from the server: never read as markup.
    lbl->setTextFormat(Qt::PlainText);
    style(lbl, size, bold, color);
    return lbl;
}

// The same, wrapping its text.
QLabel *wrappingLabel(QWidget *parent, int size, bool bold, const QColor &color);

// The height of the label's text wrapped at width.
double textHeight(const QLabel *label, double width);

// The earlier pages' sign-up button: white bold title on the accent.
Button *signupButton(QWidget *parent, const QString &objectName);

} // namespace ActivityViews

} // namespace kerav
