/*
 * Reads single members of a server reply for converters that treat a missing member differently
 * from the JSON null. Each reader settles the missing or null case itself where the two differ,
 * then leaves the conversion to ReplyValue or ServerURL. Nothing is stored between calls.
 */
#include "net/ReplyMember.h"

#include "net/ReplyValue.h"
#include "net/ServerURL.h"

namespace kerav {

bool ReplyMember::present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

QString ReplyMember::asSent(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

QString ReplyMember::numberText(const QJsonValue &value)
{
    return present(value) ? ReplyValue::numberText(value) : QString();
}

QString ReplyMember::numberTextNullEmpty(const QJsonValue &value)
{
    return value.isUndefined() ? QString() : ReplyValue::numberText(value);
}

qint64 ReplyMember::integerNull(const QJsonValue &value, qint64 nullValue)
{
    // The null test has to come first: ReplyValue::integer gives its fallback, here 0, for null
    // and missing alike.
    if (value.isNull())
        return nullValue;
    return ReplyValue::integer(value, 0);
}

bool ReplyMember::flag1(const QJsonValue &value)
{
    return ReplyValue::integer(value) == 1;
}

bool ReplyMember::boolean(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        if (text.startsWith(QLatin1Char('t')) || text.startsWith(QLatin1Char('y')))
            return true;
        // Text is cut to an integer here, so "0.5" gives false while the number 0.5 gives true
        // above.
        return ReplyValue::integer(value) != 0;
    }
    return false;
}

QString ReplyMember::whole(const QJsonValue &value)
{
    return ServerURL::getWholeURL(ReplyValue::text(value));
}

void ReplyMember::wholeIfSet(QString &field, const QJsonValue &value)
{
    const QString text = ReplyValue::text(value);
    if (!text.isEmpty())
        field = ServerURL::getWholeURL(text);
}

} // namespace kerav
