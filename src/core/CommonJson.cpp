#include "core/CommonJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>

namespace kerav {

namespace {
// Qt's parser takes raw control characters and unknown escapes inside
// strings; JSON does not, and such a text must go through the repair.
bool stringsAreStrict(const QByteArray &data)
{
    bool inString = false;
    const char *p = data.constData();
    const char *end = p + data.size();
    for (; p < end; ++p) {
        const auto c = uchar(*p);
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"') {
            inString = false;
        } else if (c < 0x20) {
            return false;
        } else if (c == '\\') {
            if (++p >= end)
                return false;
            switch (*p) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                break;
            case 'u':
                for (int i = 0; i < 4; ++i) {
                    if (++p >= end || !std::isxdigit(uchar(*p)))
                        return false;
                }
                break;
            default:
                return false;
            }
        }
    }
    return true;
}

QJsonValue parseWithRepair(const QByteArray &bytes, const QString &text)
{
    const QJsonValue value = Common::parseJSONValue(bytes);
    if (!value.isUndefined())
        return value;
    return Common::parseJSONValue(Common::repairJSONText(text).toUtf8());
}
} // namespace

QJsonValue Common::parseJSONValue(const QByteArray &bytes, QJsonParseError *error)
{
    QJsonParseError local{};
    QJsonParseError *err = error ? error : &local;
    *err = QJsonParseError{};
    if (!stringsAreStrict(bytes)) {
        err->error = QJsonParseError::IllegalEscapeSequence;
        return QJsonValue(QJsonValue::Undefined);
    }
    qsizetype first = 0;
    while (first < bytes.size() && std::isspace(uchar(bytes.at(first))))
        ++first;
    if (first < bytes.size() && (bytes.at(first) == '{' || bytes.at(first) == '[')) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, err);
        if (err->error != QJsonParseError::NoError)
            return QJsonValue(QJsonValue::Undefined);
        return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
    // A bare value at the top: Qt's parser takes documents only.
    QByteArray wrapped;
    wrapped.reserve(bytes.size() + 2);
    wrapped.append('[').append(bytes).append(']');
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, err);
    if (err->error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    // "1,2" wraps into two values and is not one JSON text.
    if (!doc.isArray() || doc.array().size() != 1) {
        err->error = QJsonParseError::IllegalValue;
        return QJsonValue(QJsonValue::Undefined);
    }
    return doc.array().at(0);
}

QString Common::repairJSONText(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    text.replace(QChar(0x1A), QLatin1Char('_'));
    return text;
}

QJsonValue Common::getObjectFromJSONString(const QString &text)
{
    if (text.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return parseWithRepair(text.toUtf8(), text);
}

QJsonValue Common::getObjectFromJSONData(const QByteArray &data)
{
    if (data.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return parseWithRepair(data, QString::fromUtf8(data));
}

} // namespace kerav
