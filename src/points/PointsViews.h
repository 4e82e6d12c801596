#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace kerav {

class Label;

// Small view helpers of the points and football screens.
namespace PointsViews {

// A plain label of the pixel size, medium weight or not, in the colour.
Label *label(QWidget *parent, int size, bool medium, const QColor &color,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
void setTextColor(QWidget *label, const QColor &color);
// A football list's day header, 36 high across the width: opaque, as the
// plain table pins it over the rows scrolling beneath.
QWidget *dayHeader(double width, const QString &title);
// Rich text of two runs: the first `split` characters in one colour, the
// rest in the other (escaped).
QString twoColours(const QString &text, int split, const QColor &first, const QColor &rest);

} // namespace PointsViews

} // namespace kerav
