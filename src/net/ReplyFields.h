#pragma once

#include "net/ReplyValue.h"
#include "net/ServerURL.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

namespace kerav {

// The members of one reply object read by the fixed rules of ReplyValue,
// under the names converters use for them. Most readers treat a missing
// member and the JSON null alike; the few whose fields tell them apart say
// so in their names (...OrNone, ...UnlessMissing, ...NullAs).
class ReplyFields
{
public:
    explicit ReplyFields(const QJsonObject &object) : m_object(object) {}

    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }
    // There, and not the JSON null.
    bool has(const char *key) const { return isSet(value(key)); }
    static bool isSet(const QJsonValue &v) { return !v.isUndefined() && !v.isNull(); }

    // Text as it comes; "" when missing or null.
    QString text(const char *key) const { return ReplyValue::text(value(key)); }
    // Only a text member as it comes; null for anything else (missing,
    // null, a number).
    QString textAsSent(const char *key) const
    {
        const QJsonValue v = value(key);
        return v.isString() ? v.toString() : QString();
    }

    // An id's decimal text; "" when missing or null.
    QString id(const char *key) const { return ReplyValue::numberText(value(key)); }
    // An id's decimal text; null when missing or null.
    QString idOrNone(const char *key) const { return ReplyValue::optionalNumberText(value(key)); }
    // An id's decimal text; null when missing, "" for the JSON null.
    QString idUnlessMissing(const char *key) const
    {
        const QJsonValue v = value(key);
        return v.isUndefined() ? QString() : ReplyValue::numberText(v);
    }
    // An id's decimal text; fallback when missing or null.
    QString idOr(const char *key, const QString &fallback) const
    {
        const QJsonValue v = value(key);
        return isSet(v) ? ReplyValue::numberText(v) : fallback;
    }

    // fallback when missing or null (or not a number, a flag or a text).
    qint64 integer(const char *key, qint64 fallback = 0) const
    {
        return ReplyValue::integer(value(key), fallback);
    }
    // 0 when missing, whenNull for the JSON null.
    qint64 integerNullAs(const char *key, qint64 whenNull) const
    {
        const QJsonValue v = value(key);
        return v.isNull() ? whenNull : ReplyValue::integer(v, 0);
    }
    // The server's 1 for yes.
    bool isOne(const char *key) const { return integer(key) == 1; }
    bool flag(const char *key) const { return ReplyValue::boolean(value(key)); }
    double real(const char *key) const { return ReplyValue::real(value(key)); }

    // A server path made absolute ("" stays "").
    QString whole(const char *key) const { return whole(value(key)); }
    static QString whole(const QJsonValue &path) { return ServerURL::getWholeURL(ReplyValue::text(path)); }
    // A path made absolute unless it holds "http://" in any letter case.
    QString wholeIfRelative(const char *key) const { return wholeIfRelative(value(key)); }
    static QString wholeIfRelative(const QJsonValue &path)
    {
        const QString text = ReplyValue::text(path);
        if (text.isEmpty() || text.contains(QLatin1String("http://"), Qt::CaseInsensitive))
            return text;
        return ServerURL::getWholeURL(text);
    }

private:
    QJsonObject m_object;
};

} // namespace kerav
