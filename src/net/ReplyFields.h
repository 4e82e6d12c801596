#pragma once

#include "core/Html.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <limits>
#include <optional>

namespace kerav {

namespace ServerProvider {
struct MessageBodies;
struct PostBodies;
} // namespace ServerProvider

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
    // A whole number inside [min, max] (ReplyValue::inRange); nothing when
    // missing, null or outside.
    std::optional<qint64> inRange(const char *key, qint64 min, qint64 max) const
    {
        return ReplyValue::inRange(value(key), min, max);
    }
    // An id held as a number: inside [0, 2^63 - 1], else 0.
    qint64 numberId(const char *key) const
    {
        return inRange(key, 0, std::numeric_limits<qint64>::max()).value_or(0);
    }
    // 0 when missing, whenNull for the JSON null.
    qint64 integerNullAs(const char *key, qint64 whenNull) const
    {
        const QJsonValue v = value(key);
        return v.isNull() ? whenNull : ReplyValue::integer(v, 0);
    }
    // A count held inside [0, Counts::kMax]; fallback when missing or null.
    qint64 count(const char *key, qint64 fallback = 0) const
    {
        return ReplyValue::count(value(key), fallback);
    }
    // A count; 0 when missing, whenNull for the JSON null.
    qint64 countNullAs(const char *key, qint64 whenNull) const
    {
        const QJsonValue v = value(key);
        return v.isNull() ? whenNull : ReplyValue::count(v, 0);
    }
    // A size in bytes inside [0, ReplyValue::kMaxByteSize].
    qint64 byteSize(const char *key) const { return ReplyValue::byteSize(value(key)); }
    // The server's 1 for yes.
    bool isOne(const char *key) const { return integer(key) == 1; }
    bool flag(const char *key) const { return ReplyValue::boolean(value(key)); }
    double real(const char *key) const { return ReplyValue::real(value(key)); }

    // A server path made absolute ("" stays "").
    QString whole(const char *key) const { return whole(value(key)); }
    static QString whole(const QJsonValue &path) { return ServerURL::getWholeURL(ReplyValue::text(path)); }
    // A picture's or a video's address: a path made absolute, a web address
    // (http or https in any letter case) as it is, and "" for an address of
    // any other kind ("file:", "data:", ...): pictures from outside come
    // from the web only.
    QString wholeIfRelative(const char *key) const { return wholeIfRelative(value(key)); }
    static QString wholeIfRelative(const QJsonValue &path)
    {
        const QString text = ReplyValue::text(path);
        if (text.isEmpty() || text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
            text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            return text;
        if (hasScheme(text))
            return QString(QLatin1String(""));
        return ServerURL::getWholeURL(text);
    }
    // Whether the text starts with a scheme ("file:", "HTTP:", "data:").
    static bool hasScheme(const QString &text)
    {
        const auto schemeChar = [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                   c == u'+' || c == u'-' || c == u'.';
        };
        qsizetype i = 0;
        while (i < text.size() && schemeChar(text.at(i)))
            ++i;
        return i > 0 && i < text.size() && text.at(i) == u':' && !text.at(0).isDigit();
    }

private:
    // HTML the server keeps as HTML, as it comes; "" when missing or null.
    // Read only by the readers of the bodies the server keeps so (a
    // message's, a post's, a question's, an answer's): fields made of
    // anything else, typed text among it, give no ServerHtml.
    friend struct ServerProvider::MessageBodies;
    friend struct ServerProvider::PostBodies;
    ServerHtml html(const char *key) const { return ServerHtml(text(key)); }

    QJsonObject m_object;
};

} // namespace kerav
