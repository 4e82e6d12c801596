/*
 * Measures wrapped text by laying it out line by line without drawing it, and trims white space at
 * the ends.
 */
#include "core/text/StringHelper.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace kerav {

QSizeF StringHelper::limitSize(const QString &text, const QSizeF &size, const QFont &font)
{
    return limitSize(text, size, TextAttributes{font, 0});
}

QSizeF StringHelper::limitSize(const QString &text, const QSizeF &size, const TextAttributes &attributes)
{
    if (text.isEmpty() || size.width() <= 0 || size.height() <= 0)
        return QSizeF(0, 0);
    QString laidOut = text;
    // QTextLayout holds a single paragraph and breaks at a line separator, not at a newline.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, attributes.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const qreal lineHeight = QFontMetricsF(attributes.font).lineSpacing();
    qreal width = 0;
    qreal height = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width());
        // Spacing counts between lines only: with a line height of 20 and a spacing of 4, two
        // lines need 44 and three need 68, so a height of 60 keeps two.
        const qreal next = height + (lines > 0 ? attributes.lineSpacing : 0) + lineHeight;
        // The first line always counts: it is shown truncated when too high.
        if (lines > 0 && next > size.height())
            break;
        height = next;
        // The widest kept line sets the width, capped at the width given.
        width = std::max(width, std::min(line.naturalTextWidth(), size.width()));
        ++lines;
    }
    layout.endLayout();
    return QSizeF(width, height);
}

QString StringHelper::trimLeftAndRightSpace(const QString &text)
{
    return text.trimmed();
}

} // namespace kerav
