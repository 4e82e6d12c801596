/*
 * Provides the fonts of share texts, measures wrapped text and cuts it to a number of lines.
 * Heights come from the common text measurement, whereas cutting lays the text out line by line.
 */
#include "share/ShareTextFit.h"

#include "core/CommonText.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <limits>

namespace kerav {

QFont ShareTextFit::titleFont()
{
    return Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14);
}

QFont ShareTextFit::contentFont()
{
    return Common::fontWithName(QStringLiteral("PingFangSC-Light"), 13);
}

double ShareTextFit::fittingHeight(const QString &text, const QFont &font, double width)
{
    return Common::getStringSize(text, font, QSizeF(width, std::numeric_limits<double>::max()),
                                 LineBreakMode::ByWordWrapping)
        .height();
}

double ShareTextFit::lineHeight(const QFont &font)
{
    // The sample mixes a Chinese character with Latin letters that rise and descend, so both
    // scripts count towards the height; 1000 is wide enough to keep it on one line at ordinary
    // sizes.
    return fittingHeight(QStringLiteral("国Ag"), font, 1000);
}

QString ShareTextFit::elided(const QString &text, const QFont &font, double width, int lines)
{
    if (text.isEmpty() || width <= 0 || lines < 1)
        return text;
    // A little room so that the label wraps the cut text as measured here.
    width -= 4;
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString result;
    for (int n = 0; n < lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString part = flat.mid(line.textStart(), line.textLength());
        const bool last = n == lines - 1;
        // Text remains beyond the last allowed line, so everything from this line's start is
        // elided to the width. With two lines allowed and text for three, line one is copied and
        // line two ends in the ellipsis.
        if (last && line.textStart() + line.textLength() < flat.size()) {
            const QString rest = flat.mid(line.textStart());
            result += QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        result += part;
        if (!last)
            result += QLatin1Char('\n');
    }
    layout.endLayout();
    // Text that ends early leaves a line break behind: one line of text with two allowed yields
    // "text\n", and the trim removes it.
    return result.trimmed();
}

} // namespace kerav
