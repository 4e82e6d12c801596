/*
 * Recolours labels through the text role of their own palette, keeping its other colours, and
 * makes default fonts sized in whole pixels.
 */
#include "share/ShareStyle.h"

#include "core/skin/SkinManage.h"

#include <QLabel>

namespace kerav::ShareStyle {

void paint(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

void paint(QLabel *label, const char *key)
{
    paint(label, skin(key));
}

QFont systemFont(double size)
{
    QFont font;
    font.setPixelSize(qRound(size));
    return font;
}

} // namespace kerav::ShareStyle
