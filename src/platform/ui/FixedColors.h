#pragma once

#include <QColor>
#include <QString>

// The colours that stay the same in every skin, each named for why. Every
// other colour comes from the skins (SkinManage).
namespace kerav::FixedColors {

// Nothing painted: a picture before anything is drawn on it, a ground or a
// border that lets what is under it show.
inline const QColor kClear{Qt::transparent};
// Under a photo or a video, as in any viewer or camera: the picture's own
// colours stand out on it whatever the skin.
inline const QColor kMediaGround{Qt::black};
// Text and marks on a coloured fill (a filled button, a badge, a dial's hub),
// on a photo or on a dark overlay: white in every skin, as on the primary
// button.
inline const QColor kOnFill{Qt::white};
// What dims what is under it (a veil over the screen, a shadow, a hairline,
// a pressed button): it darkens in every skin, as a shadow does.
inline const QColor kShade{Qt::black};

// kShade faded to alpha, 0 to 255.
inline QColor shade(int alpha)
{
    QColor color = kShade;
    color.setAlpha(alpha);
    return color;
}

// color as a style sheet writes it: "transparent" when nothing is painted,
// else "rgba(red, green, blue, alpha)".
inline QString css(const QColor &color)
{
    if (color.alpha() == 0)
        return QStringLiteral("transparent");
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace kerav::FixedColors
