#include "core/CommonJson.h"

#include "core/JsonScan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>
#include <functional>

namespace kerav {

namespace {
// Qt's parser reads a string without escapes as UTF-8 text and takes a
// U+FEFF at its start for a byte order mark: "\xEF\xBB\xBF" and "" came out
// the same. Written as the escape "\uFEFF" it stays. Only for texts whose
// strings hold the mark and that passed the scan.
QByteArray escapeMarksInStrings(const QByteArray &data)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    QByteArray out;
    out.reserve(data.size() + 16);
    bool inString = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (!inString) {
            inString = c == '"';
        } else if (c == '\\' && i + 1 < data.size()) {
            out.append(c).append(data.at(++i));
            continue;
        } else if (c == '"') {
            inString = false;
        } else if (c == mark.at(0) && QByteArrayView(data).sliced(i).startsWith(mark)) {
            out.append("\\uFEFF");
            i += mark.size() - 1;
            continue;
        }
        out.append(c);
    }
    return out;
}

// The text for the repair is made only when the first parse fails.
QJsonValue parseWithRepair(const QByteArray &bytes, const std::function<QString()> &text)
{
    const QJsonValue value = Common::parseJSONValue(bytes);
    if (!value.isUndefined())
        return value;
    return Common::parseJSONValue(Common::repairJSONText(text()).toUtf8());
}
} // namespace

QJsonValue Common::parseJSONValue(const QByteArray &data, QJsonParseError *error)
{
    QJsonParseError local{};
    QJsonParseError *err = error ? error : &local;
    *err = QJsonParseError{};
    const JsonScan::Result checked = JsonScan::scan(data.constData(), data.size());
    if (checked.error != QJsonParseError::NoError) {
        err->error = checked.error;
        return QJsonValue(QJsonValue::Undefined);
    }
    // The caller's bytes themselves unless a string holds a mark.
    const QByteArray bytes = checked.marksInStrings ? escapeMarksInStrings(data) : data;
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
    // One pass into a new text: replacing in place moves the rest of the
    // text for every tab, which takes seconds on a large reply.
    const auto *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    qsizetype tabs = 0;
    for (const char16_t *p = begin; p < end; ++p)
        tabs += *p == u'\t';
    QString out(text.size() + 3 * tabs, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    char16_t *const start = o;
    for (const char16_t *p = begin; p < end; ++p) {
        switch (*p) {
        case u'\r':
            break;
        case u'\t':
            o[0] = o[1] = o[2] = o[3] = u' ';
            o += 4;
            break;
        case u'\\':
            *o++ = u'/';
            break;
        case u'\x1A':
            *o++ = u'_';
            break;
        default:
            *o++ = *p;
            break;
        }
    }
    out.truncate(o - start);
    return out;
}

QJsonValue Common::getObjectFromJSONString(const QString &text)
{
    if (text.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return parseWithRepair(text.toUtf8(), [&text] { return text; });
}

QJsonValue Common::getObjectFromJSONData(const QByteArray &data)
{
    if (data.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return parseWithRepair(data, [&data] { return QString::fromUtf8(data); });
}

} // namespace kerav
