#pragma once

#include "net/ReplyValue.h"
#include "net/ServerURL.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

namespace kerav {

// The members of one reply object read by the fixed rules of ReplyValue,
// under the names converters use for them.
class ReplyFields
{
public:
    explicit ReplyFields(const QJsonObject &object) : m_object(object) {}

    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }
    bool has(const char *key) const
    {
        const QJsonValue v = value(key);
        return !v.isUndefined() && !v.isNull();
    }

    // Text as it comes; "" when missing or null.
    QString text(const char *key) const { return ReplyValue::text(value(key)); }
    // An id's decimal text; "" when missing or null.
    QString id(const char *key) const { return ReplyValue::numberText(value(key)); }
    // An id's decimal text; null when missing or null.
    QString idOrNone(const char *key) const { return ReplyValue::optionalNumberText(value(key)); }
    qint64 integer(const char *key, qint64 fallback = 0) const
    {
        return ReplyValue::integer(value(key), fallback);
    }
    // The server's 1 for yes.
    bool isOne(const char *key) const { return integer(key) == 1; }
    bool flag(const char *key) const { return ReplyValue::boolean(value(key)); }
    double real(const char *key) const { return ReplyValue::real(value(key)); }
    // A server path made absolute.
    QString whole(const char *key) const { return ServerURL::getWholeURL(text(key)); }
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
