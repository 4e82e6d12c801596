#include "core/CommonJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kerav {

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Consumes one JSON number at p: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool readNumber(const char *&p, const char *end)
{
    if (p < end && *p == '-')
        ++p;
    if (p >= end || !isDigit(*p))
        return false;
    if (*p++ != '0') {
        while (p < end && isDigit(*p))
            ++p;
    }
    if (p < end && *p == '.') {
        if (++p >= end || !isDigit(*p))
            return false;
        while (p < end && isDigit(*p))
            ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        if (++p < end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= end || !isDigit(*p))
            return false;
        while (p < end && isDigit(*p))
            ++p;
    }
    return true;
}

// Bytes that end a run of plain string content: the quote, the backslash,
// the control characters and the first byte of a byte order mark.
constexpr std::array<bool, 256> kStringStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[c] = true;
    stops['"'] = stops['\\'] = stops[0xEF] = true;
    return stops;
}();

// Bytes outside strings that need a look: a number's start, a stray dot and
// a string's start.
constexpr std::array<bool, 256> kValueStops = [] {
    std::array<bool, 256> stops{};
    for (int c = '0'; c <= '9'; ++c)
        stops[c] = true;
    stops['-'] = stops['.'] = stops['"'] = true;
    return stops;
}();

// Skips plain string content, a block of bytes at a time while none of them
// is a stop.
const char *skipPlainText(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i markStart = _mm_set1_epi8(char(0xEF));
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, markStart),
                                      _mm_cmpeq_epi8(_mm_max_epu8(v, lastControl), lastControl)));
        if (const int mask = _mm_movemask_epi8(stops))
            return p + std::countr_zero(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && !kStringStops[uchar(*p)])
        ++p;
    return p;
}

struct Scan
{
    QJsonParseError::ParseError error = QJsonParseError::NoError;
    bool marksInStrings = false;
};

// Qt's parser takes raw control characters and unknown escapes inside
// strings, and numbers such as "1." and ".5"; JSON does not. A text with
// those must go through the repair (which mends only the strings). The same
// pass notes whether a string holds a byte order mark.
Scan scan(const QByteArray &data)
{
    Scan result;
    const char *p = data.constData();
    const char *end = p + data.size();
    while (p < end) {
        while (p < end && !kValueStops[uchar(*p)])
            ++p;
        if (p >= end)
            break;
        const char c = *p;
        if (c == '.') {
            result.error = QJsonParseError::IllegalNumber;
            return result;
        }
        if (c != '"') {
            if (!readNumber(p, end)) {
                result.error = QJsonParseError::IllegalNumber;
                return result;
            }
            continue;
        }
        for (++p;; ++p) {
            p = skipPlainText(p, end);
            if (p >= end) {
                result.error = QJsonParseError::UnterminatedString;
                return result;
            }
            const auto d = uchar(*p);
            if (d == '"') {
                ++p;
                break;
            }
            if (d == 0xEF) {
                if (end - p >= 3 && p[1] == '\xBB' && p[2] == '\xBF')
                    result.marksInStrings = true;
                continue;
            }
            if (d < 0x20 || ++p >= end) {
                result.error = QJsonParseError::IllegalEscapeSequence;
                return result;
            }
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
                    if (++p >= end || !std::isxdigit(uchar(*p))) {
                        result.error = QJsonParseError::IllegalEscapeSequence;
                        return result;
                    }
                }
                break;
            default:
                result.error = QJsonParseError::IllegalEscapeSequence;
                return result;
            }
        }
    }
    return result;
}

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

QJsonValue parseWithRepair(const QByteArray &bytes, const QString &text)
{
    const QJsonValue value = Common::parseJSONValue(bytes);
    if (!value.isUndefined())
        return value;
    return Common::parseJSONValue(Common::repairJSONText(text).toUtf8());
}
} // namespace

QJsonValue Common::parseJSONValue(const QByteArray &data, QJsonParseError *error)
{
    QJsonParseError local{};
    QJsonParseError *err = error ? error : &local;
    *err = QJsonParseError{};
    const Scan checked = scan(data);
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
    return parseWithRepair(text.toUtf8(), text);
}

QJsonValue Common::getObjectFromJSONData(const QByteArray &data)
{
    if (data.isNull())
        return QJsonValue(QJsonValue::Undefined);
    return parseWithRepair(data, QString::fromUtf8(data));
}

} // namespace kerav
