#include "core/skin/SkinConfigTable.h"

#include <QFile>

#include <algorithm>

namespace kerav {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The end of the run of digits from `i`.
qsizetype digitsFrom(const QString &text, qsizetype i)
{
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    return i;
}

// Reads the leading number of a text the lenient way: surrounding blanks are
// skipped and anything unreadable counts as 0. A whole number is an optional
// sign and digits; a decimal may add a point with digits on either side and
// an exponent.
double leadingNumber(const QString &text, bool wholeOnly)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype intStart = i;
    i = digitsFrom(t, i);
    bool digits = i > intStart;
    if (!wholeOnly && i < t.size() && t.at(i) == QLatin1Char('.')) {
        const qsizetype fraction = digitsFrom(t, i + 1);
        if (digits || fraction > i + 1) {
            digits = true;
            i = fraction;
        }
    }
    if (!digits)
        return 0.0;
    if (!wholeOnly && i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        qsizetype e = i + 1;
        if (e < t.size() && (t.at(e) == QLatin1Char('+') || t.at(e) == QLatin1Char('-')))
            ++e;
        const qsizetype end = digitsFrom(t, e);
        if (end > e)
            i = end;
    }
    return QStringView(t).left(i).toDouble();
}

double unit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

QString stripComments(const QString &text)
{
    // Written straight into a buffer of the text's size: the result is never
    // longer than the text.
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    const QChar *t = text.constData();
    const qsizetype n = text.size();
    bool inString = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (inString) {
            *o++ = c;
            if (c == QLatin1Char('\\') && i + 1 < n)
                *o++ = t[++i];
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        const QChar next = i + 1 < n ? t[i + 1] : QChar();
        if (c == QLatin1Char('"')) {
            inString = true;
            *o++ = c;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && t[i] != QLatin1Char('\n'))
                ++i;
            *o++ = QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else {
            *o++ = c;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

} // namespace

SkinConfigTable SkinConfigTable::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

SkinConfigTable SkinConfigTable::parse(const QString &text)
{
    SkinConfigTable table;
    const QString t = stripComments(text);
    const qsizetype n = t.size();
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
    };
    // A quoted text from the quote at `i`, its escapes kept as written (a
    // backslash takes the next character, but not a line's end); the
    // position after its closing quote, or -1.
    const auto quoted = [&t, n](qsizetype i, QString &out) -> qsizetype {
        const qsizetype start = ++i;
        while (i < n && t.at(i) != QLatin1Char('"')) {
            if (t.at(i) == QLatin1Char('\\')) {
                if (i + 1 >= n || t.at(i + 1) == QLatin1Char('\n'))
                    return -1;
                ++i;
            }
            ++i;
        }
        if (i >= n)
            return -1;
        out = t.mid(start, i - start);
        return i + 1;
    };
    // "key" = "value"; an entry that does not read to its semicolon is
    // looked for again from the character after its first quote.
    for (qsizetype at = t.indexOf(QLatin1Char('"')); at >= 0; at = t.indexOf(QLatin1Char('"'), at + 1)) {
        QString key, value;
        qsizetype i = quoted(at, key);
        if (i < 0)
            continue;
        while (i < n && blank(t.at(i)))
            ++i;
        if (i >= n || t.at(i) != QLatin1Char('='))
            continue;
        ++i;
        while (i < n && blank(t.at(i)))
            ++i;
        if (i >= n || t.at(i) != QLatin1Char('"'))
            continue;
        i = quoted(i, value);
        if (i < 0)
            continue;
        while (i < n && blank(t.at(i)))
            ++i;
        if (i >= n || t.at(i) != QLatin1Char(';'))
            continue;
        table.m_entries.insert(key, value);
        at = i;
    }
    return table;
}

QString SkinConfigTable::localizedString(const QString &key) const
{
    return m_entries.value(key, key);
}

QColor SkinConfigTable::colorFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    return QColor::fromRgbF(float(unit(leadingNumber(parts[0], true) / 255.0)),
                            float(unit(leadingNumber(parts[1], true) / 255.0)),
                            float(unit(leadingNumber(parts[2], true) / 255.0)),
                            float(unit(leadingNumber(parts[3], false))));
}

} // namespace kerav
