#pragma once

#include <QRegularExpression>
#include <QString>

namespace kerav {

// A pattern that must match the whole text, the way every pattern that
// guards a name, a path or a number is used: "$" alone also takes a text
// with a line feed after it.
class WholeMatch
{
public:
    explicit WholeMatch(const char *pattern)
        : m_re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
    {}
    bool operator()(const QString &text) const { return !text.isNull() && m_re.match(text).hasMatch(); }

private:
    QRegularExpression m_re;
};

// Checks of typed input.
namespace Common {

bool validateMobile(const QString &text);
bool validateEmail(const QString &text);
bool validateIdentityCard(const QString &text);
bool validateURL(const QString &text);

} // namespace Common

} // namespace kerav
