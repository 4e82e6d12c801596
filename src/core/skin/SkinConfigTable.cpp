#include "core/skin/SkinConfigTable.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace kerav {

namespace {

// Reads the leading number of a text the lenient way: surrounding blanks are
// skipped and anything unreadable counts as 0.
double leadingNumber(const QString &text, bool wholeOnly)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = (wholeOnly ? whole : decimal).match(text.trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

double unit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

QString stripComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            out.append(c);
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                out.append(text.at(++i));
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('"')) {
            inString = true;
            out.append(c);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < text.size() && text.at(i) != QLatin1Char('\n'))
                ++i;
            out.append(QLatin1Char('\n'));
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
        } else {
            out.append(c);
        }
    }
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
    static const QRegularExpression entry(
        QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*;"));
    SkinConfigTable table;
    auto it = entry.globalMatch(stripComments(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        table.m_entries.insert(m.captured(1), m.captured(2));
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
