#pragma once

#include <QColor>
#include <QFont>

class QLabel;

namespace kerav {

// The share screens' small helpers for skin colours, label colours and the
// system font in points.
namespace ShareStyle {

void paint(QLabel *label, const QColor &color);
// The label in the skin's colour of that key.
void paint(QLabel *label, const char *key);
QFont systemFont(double size);

} // namespace ShareStyle

} // namespace kerav
