#pragma once

// Reading the project's own sources in tests that scan src/ for a shape.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kerav::test {

// The arguments of the call whose "(" is at open, split at top-level commas;
// end, when given, gets the index of its closing ")".
inline QStringList callArguments(const QString &code, qsizetype open, qsizetype *end = nullptr)
{
    QStringList args;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            current += c;
            if (c == QLatin1Char('\\') && i + 1 < code.size())
                current += code.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (depth == 0) {
                args << current.trimmed();
                if (end)
                    *end = i;
                return args;
            }
            --depth;
        }
        if (c == QLatin1Char(',') && depth == 0) {
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return args;
}

// The source without its comments, lines kept.
inline QString withoutComments(const QString &text)
{
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral(R"(//[^\n]*)"));
    QString out = text;
    out.replace(block, QStringLiteral(" "));
    return out.replace(line, QString());
}

} // namespace kerav::test
