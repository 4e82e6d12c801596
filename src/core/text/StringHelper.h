#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace kerav {

// Attributes a text is measured with: its font and the extra space between
// lines of its paragraph style.
struct TextAttributes
{
    QFont font;
    qreal lineSpacing = 0;
};

// Measuring and trimming of texts.
class StringHelper
{
public:
    // The size the text needs within `size` when wrapped at its width: lines
    // that do not fit the height are left out (the last visible one would be
    // truncated), each line is as high as the font's line spacing. Not rounded.
    static QSizeF limitSize(const QString &text, const QSizeF &size, const QFont &font);
    static QSizeF limitSize(const QString &text, const QSizeF &size, const TextAttributes &attributes);

    // The text without white space and line breaks at either end.
    static QString trimLeftAndRightSpace(const QString &text);
};

} // namespace kerav
