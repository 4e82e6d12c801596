#include "core/CommonJson.h"

#include "core/JsonScan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>
#include <cstring>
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

// Whether the digits of a whole number lie beyond the 64-bit range.
bool beyond64Bits(const char *digits, qsizetype count, bool negative)
{
    if (count != 19)
        return count > 19;
    return std::memcmp(digits, negative ? "9223372036854775808" : "9223372036854775807", 19) > 0;
}

// Qt's parser holds a whole number beyond 64 bits (a 20-digit id) as a
// double, rounded; written as a string it stays as sent, and the readers
// take numeric text as they take numbers. Only for texts that passed the
// scan and hold a long run of digits outside strings.
QByteArray quoteWideWholeNumbers(const QByteArray &data)
{
    const char *const begin = data.constData();
    const qsizetype size = data.size();
    QByteArray out;
    out.reserve(size + 16);
    bool inString = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = begin[i];
        if (inString) {
            out.append(c);
            if (c == '\\' && i + 1 < size)
                out.append(begin[++i]);
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.append(c);
            continue;
        }
        if (c != '-' && uchar(c - '0') >= 10) {
            out.append(c);
            continue;
        }
        // A number: its sign, its whole digits and what follows them.
        const bool negative = c == '-';
        const qsizetype digits = negative ? i + 1 : i;
        qsizetype end = digits;
        while (end < size && uchar(begin[end] - '0') < 10)
            ++end;
        qsizetype tail = end;
        if (tail < size && begin[tail] == '.') {
            ++tail;
            while (tail < size && uchar(begin[tail] - '0') < 10)
                ++tail;
        }
        if (tail < size && (begin[tail] | 0x20) == 'e') {
            ++tail;
            if (tail < size && (begin[tail] == '+' || begin[tail] == '-'))
                ++tail;
            while (tail < size && uchar(begin[tail] - '0') < 10)
                ++tail;
        }
        const QByteArrayView token(begin + i, tail - i);
        if (tail == end && beyond64Bits(begin + digits, end - digits, negative))
            out.append('"').append(token).append('"');
        else
            out.append(token);
        i = tail - 1;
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
    // The caller's bytes themselves unless a string holds a mark or a whole
    // number may be too wide.
    QByteArray bytes = checked.marksInStrings ? escapeMarksInStrings(data) : data;
    if (checked.longDigitRuns)
        bytes = quoteWideWholeNumbers(bytes);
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
