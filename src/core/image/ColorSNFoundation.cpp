/*
 * Turns packed numbers and hexadecimal texts into opaque colours; the text form is reduced to six
 * characters, parsed and passed on to the numeric one.
 */
#include "core/image/ColorSNFoundation.h"

#include "platform/ui/FixedColors.h"

#include <cctype>

namespace kerav {

QColor ColorSNFoundation::colorWithRGBHex(quint32 hex)
{
    const float r = float((hex >> 16) & 0xFF) / 255.0f;
    const float g = float((hex >> 8) & 0xFF) / 255.0f;
    const float b = float(hex & 0xFF) / 255.0f;
    return QColor::fromRgbF(r, g, b, 1.0f);
}

std::optional<QColor> ColorSNFoundation::colorWithHexString(const QString &text)
{
    QString hex = text.trimmed().toUpper();
    // Tested before the prefix goes, so "#FFF" already ends here.
    if (hex.size() < 6)
        return FixedColors::kClear;
    if (hex.startsWith(QLatin1String("0X")))
        hex.remove(0, 2);
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    if (hex.size() != 6)
        return FixedColors::kClear;
    // Read the leading hexadecimal digits, as a scanner would.
    qsizetype digits = 0;
    // A character outside Latin-1 converts to 0, which ends the run.
    while (digits < hex.size() && std::isxdigit(static_cast<unsigned char>(hex.at(digits).toLatin1())))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    // A shorter run is not padded: "12GHIJ" reads as 0x12, a dark blue of 18.
    return colorWithRGBHex(hex.left(digits).toUInt(nullptr, 16));
}

} // namespace kerav
