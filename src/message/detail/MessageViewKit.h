#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace kerav {

class Button;

// Small makers the message views share.
namespace MessageViewKit {

// The skin's colour of the key, or the fallback where the skin has none.
QColor skin(const char *key, const QColor &fallback = QColor());
QFont systemFont(double size);
QFont helvetica(double size, bool bold = false);
QLabel *label(QWidget *parent, const QFont &font, const QColor &color, bool wrap = false);
void setTextColor(QLabel *label, const QColor &color);
// The height of the text wrapped by characters at the width.
double textHeight(const QString &text, const QFont &font, double width);
double textWidth(const QString &text, const QFont &font);
// A separator line of the skin.
QWidget *line(QWidget *parent);
// A button drawn in the theme colour with a white title.
Button *skinButton(QWidget *parent, const QString &title, const QFont &font);

} // namespace MessageViewKit

} // namespace kerav
