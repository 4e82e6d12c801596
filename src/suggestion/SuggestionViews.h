#pragma once

#include <QColor>
#include <QString>

class QFont;
class QWidget;

namespace kerav {

class Label;

// The few view helpers the suggestion screens share.
namespace SuggestionViews {

// A plain label in the font and colour given; word-wrapped when lines is 0.
Label *label(QWidget *parent, const QFont &font, const QColor &color, int lines = 1);
QFont namedFont(const char *family, int pixelSize, bool bold = false);
QFont systemFont(int pixelSize, bool bold = false);
// The height of the text wrapped in width; 0 for an empty text.
double textHeight(const QString &text, const QFont &font, double width);

} // namespace SuggestionViews

} // namespace kerav
