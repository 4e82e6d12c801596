#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kerav {

// Colours from hexadecimal numbers and texts.
class ColorSNFoundation
{
public:
    // 0xRRGGBB, opaque.
    static QColor colorWithRGBHex(quint32 hex);
    // "#RRGGBB" or "0XRRGGBB" (any case, trimmed): the colour; a text of
    // another length gives the clear colour, and six characters that do not
    // start with a hexadecimal digit give no colour at all.
    static std::optional<QColor> colorWithHexString(const QString &text);
};

} // namespace kerav
