#include "platform/ui/PlainText.h"

#include <QTextDocument>

namespace kerav {

QString PlainText::forToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Markup that is rich itself (it starts with a tag) and holds the text
    // escaped, spaces and line breaks kept.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

QString PlainText::forMenu(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace kerav
