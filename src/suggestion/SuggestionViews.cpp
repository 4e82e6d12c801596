/*
 * Creates labels and fonts and measures wrapped text, so that a caller can size a label before
 * placing it. It keeps no state; measure with the same font and width the label will have.
 */
#include "suggestion/SuggestionViews.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

namespace kerav::SuggestionViews {

Label *label(QWidget *parent, const QFont &font, const QColor &color, int lines)
{
    auto *lbl = new Label(parent);
    lbl->setFont(font);
    QPalette palette = lbl->palette();
    palette.setColor(QPalette::WindowText, color);
    lbl->setPalette(palette);
    // Inside a button it would take the button's text role.
    lbl->setForegroundRole(QPalette::WindowText);
    // Only 0 turns wrapping on; any other count leaves it off.
    lbl->setWordWrap(lines == 0);
    return lbl;
}

QFont namedFont(const char *family, int pixelSize, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont systemFont(int pixelSize, bool bold)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

double textHeight(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty())
        return 0;
    // The 1e6 height leaves the text free to grow downwards, and rounding up, say 33.2 to 34,
    // keeps the last line from being cut.
    return std::ceil(
        QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height());
}

} // namespace kerav::SuggestionViews
