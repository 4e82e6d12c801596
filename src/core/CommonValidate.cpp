#include "core/CommonValidate.h"

#include <QRegularExpression>

namespace kerav {

namespace {
// Each pattern must match the whole text.
bool matchesWhole(const QString &text, const QRegularExpression &re)
{
    return re.match(text).hasMatch();
}

QRegularExpression whole(const char *pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
}
} // namespace

bool Common::validateMobile(const QString &text)
{
    static const QRegularExpression re = whole(R"(^((13[0-9])|(15[0-9])|(17[0-9])|(18[0-9]))\d{8}$)");
    if (text.isNull())
        return false;
    return matchesWhole(text, re);
}

bool Common::validateEmail(const QString &text)
{
    static const QRegularExpression re = whole(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
    if (text.isNull())
        return false;
    return matchesWhole(text, re);
}

bool Common::validateIdentityCard(const QString &text)
{
    static const QRegularExpression re = whole(R"(^(\d{14}|\d{17})(\d|[xX])$)");
    if (text.isEmpty())
        return false;
    return matchesWhole(text, re);
}

bool Common::validateURL(const QString &text)
{
    static const QRegularExpression re = whole(R"(^(h|H)(t|T)(t|T)(p|P)(s|S)?://.*$)");
    if (text.isEmpty())
        return false;
    return matchesWhole(text, re);
}

} // namespace kerav
