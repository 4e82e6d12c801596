/*
 * Checks typed input by its shape alone; each check keeps its pattern in a function-local static
 * WholeMatch, so the expression is built once, on the first call.
 */
#include "core/CommonValidate.h"

namespace kerav {

bool Common::validateMobile(const QString &text)
{
    static const WholeMatch matches(R"(^((13[0-9])|(15[0-9])|(17[0-9])|(18[0-9]))\d{8}$)");
    if (text.isNull())
        return false;
    return matches(text);
}

bool Common::validateEmail(const QString &text)
{
    static const WholeMatch matches(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
    if (text.isNull())
        return false;
    return matches(text);
}

bool Common::validateIdentityCard(const QString &text)
{
    // Takes 14 or 17 digits and then a closing digit or X, so 15 or 18 characters in all.
    static const WholeMatch matches(R"(^(\d{14}|\d{17})(\d|[xX])$)");
    if (text.isEmpty())
        return false;
    return matches(text);
}

bool Common::validateURL(const QString &text)
{
    static const WholeMatch matches(R"(^(h|H)(t|T)(t|T)(p|P)(s|S)?://.*$)");
    if (text.isEmpty())
        return false;
    return matches(text);
}

} // namespace kerav
