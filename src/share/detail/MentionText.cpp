#include "share/detail/MentionText.h"

namespace kerav::MentionText {

namespace {

// Reads the token starting at `at` ("[@" already seen there); answers the
// index just past its "]" and fills name and id, or -1 when it is no token.
qsizetype readToken(const QString &text, qsizetype at, QString *name, QString *id)
{
    QString body;
    qsizetype i = at + 2;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size() &&
            (text.at(i + 1) == QLatin1Char('\\') || text.at(i + 1) == QLatin1Char(']'))) {
            body += text.at(++i);
            continue;
        }
        if (c == QLatin1Char(']'))
            break;
        // A line break or another token's start: this one was left open.
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('[') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('@')))
            return -1;
        body += c;
    }
    if (i >= text.size())
        return -1;
    const qsizetype blank = body.lastIndexOf(QLatin1Char(' '));
    if (blank <= 0 || blank == body.size() - 1)
        return -1;
    // Ids are number text: "[@see you]" written by hand is no token.
    for (qsizetype k = blank + 1; k < body.size(); ++k)
        if (body.at(k) < QLatin1Char('0') || body.at(k) > QLatin1Char('9'))
            return -1;
    *name = body.left(blank);
    *id = body.mid(blank + 1);
    return i + 1;
}

QString escaped(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char(']'), QLatin1String("\\]"));
    return out;
}

} // namespace

Shown shown(const QString &text)
{
    Shown out;
    out.text.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("[@"), from);
        if (open < 0)
            break;
        QString name;
        QString id;
        const qsizetype end = readToken(text, open, &name, &id);
        if (end < 0) {
            out.text += text.mid(from, open + 2 - from);
            from = open + 2;
            continue;
        }
        out.text += text.mid(from, open - from);
        const QString mention = QLatin1Char('@') + name;
        out.mentions.append({out.text.size(), mention.size()});
        out.text += mention;
        from = end;
    }
    out.text += text.mid(from);
    return out;
}

QString token(const QString &name, const QString &id)
{
    return QStringLiteral("[@%1 %2]").arg(escaped(name), id);
}

} // namespace kerav::MentionText
