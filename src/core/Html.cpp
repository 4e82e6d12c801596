/*
 * Builds HTML by escaping typed text, by filling the app's own markup with escaped values, or by
 * taking over the server's HTML unchanged.
 */
#include "core/Html.h"

namespace kerav {

Html Html::typed(const QString &text)
{
    QString run = text;
    // CR LF goes first, or the loop below would turn each pair into two breaks.
    run.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak :
         {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        run.replace(lineBreak, QLatin1Char('\n'));
    // Escaping comes before the tags go in, or their angle brackets would be escaped too.
    return Html(run.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br />")));
}

Html Html::markup(Markup markup, std::initializer_list<QString> values)
{
    const QString pattern = QString::fromUtf8(markup.literal());
    if (values.size() == 0)
        return Html(pattern);
    QString html;
    html.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            // One digit counts: "%12" is the first value followed by "2".
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && std::size_t(n) <= values.size()) {
                html += values.begin()[n - 1].toHtmlEscaped();
                ++i;
                continue;
            }
        }
        html += c;
    }
    return Html(html);
}

Html Html::fromServer(const ServerHtml &html)
{
    return Html(html.text());
}

Html &Html::operator+=(const Html &other)
{
    m_html += other.m_html;
    return *this;
}

} // namespace kerav
