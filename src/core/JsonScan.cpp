#include "core/JsonScan.h"

#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kerav {

namespace JsonScan {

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

// One 64-byte block, a bit per byte.
struct Block
{
    quint64 quotes = 0;
    quint64 backslashes = 0;
    // Control characters and the first byte of a byte order mark.
    quint64 stringStops = 0;
    // ".", "-", "e" and "E": a number's bytes that can make it fail.
    quint64 numberMarks = 0;
    quint64 digits = 0;
};

constexpr qsizetype kBlockSize = 64;

Block classify(const char *p)
{
    Block block;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i markStart = _mm_set1_epi8(char(0xEF));
    const __m128i dot = _mm_set1_epi8('.');
    const __m128i minus = _mm_set1_epi8('-');
    const __m128i lowerCase = _mm_set1_epi8(0x20);
    const __m128i e = _mm_set1_epi8('e');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const auto bits = [](__m128i m, int shift) { return quint64(quint16(_mm_movemask_epi8(m))) << shift; };
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        const int shift = 16 * i;
        block.quotes |= bits(_mm_cmpeq_epi8(v, quote), shift);
        block.backslashes |= bits(_mm_cmpeq_epi8(v, backslash), shift);
        block.stringStops |= bits(_mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, lastControl), lastControl),
                                               _mm_cmpeq_epi8(v, markStart)),
                                  shift);
        block.numberMarks |= bits(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dot), _mm_cmpeq_epi8(v, minus)),
                                               _mm_cmpeq_epi8(_mm_or_si128(v, lowerCase), e)),
                                  shift);
        const __m128i digit = _mm_sub_epi8(v, zero);
        block.digits |= bits(_mm_cmpeq_epi8(_mm_min_epu8(digit, nine), digit), shift);
    }
#else
    for (int i = 0; i < kBlockSize; ++i) {
        const auto c = uchar(p[i]);
        const quint64 bit = quint64(1) << i;
        block.quotes |= c == '"' ? bit : 0;
        block.backslashes |= c == '\\' ? bit : 0;
        block.stringStops |= c < 0x20 || c == 0xEF ? bit : 0;
        block.numberMarks |= c == '.' || c == '-' || (c | 0x20) == 'e' ? bit : 0;
        block.digits |= isDigit(char(c)) ? bit : 0;
    }
#endif
    return block;
}

// Bit i set when an odd number of bits at or below i are set.
quint64 prefixXor(quint64 bits)
{
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

quint64 lowBits(qsizetype count)
{
    return (quint64(1) << count) - 1;
}

// The length of the valid escape whose backslash is at `at`, 0 if it is not
// one.
qsizetype escapeLength(const char *data, qsizetype size, qsizetype at)
{
    if (size - at < 2)
        return 0;
    switch (data[at + 1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return 2;
    case 'u':
        if (size - at < 6)
            return 0;
        for (qsizetype i = at + 2; i < at + 6; ++i) {
            if (!std::isxdigit(uchar(data[i])))
                return 0;
        }
        return 6;
    default:
        return 0;
    }
}

// Keeps in `quotes` only those that open or close a string: inside a string
// a backslash escapes what follows, outside it is plain text. Escaped bytes
// before `escapedTo` were settled with the block before. False on an escape
// that is not valid.
bool settleEscapes(const char *data, qsizetype size, qsizetype base, bool inString, quint64 &quotes,
                   quint64 backslashes, qsizetype &escapedTo)
{
    quint64 pending = quotes | backslashes;
    if (escapedTo > base)
        pending &= ~lowBits(escapedTo - base);
    quint64 kept = 0;
    while (pending) {
        const int k = std::countr_zero(pending);
        const quint64 bit = quint64(1) << k;
        pending &= pending - 1;
        if (quotes & bit) {
            kept |= bit;
            inString = !inString;
            continue;
        }
        if (!inString)
            continue;
        const qsizetype length = escapeLength(data, size, base + k);
        if (length == 0)
            return false;
        escapedTo = base + k + length;
        pending = k + length < kBlockSize ? pending & ~lowBits(k + length) : 0;
    }
    quotes = kept;
    return true;
}

// Whether `bits` holds kLongDigitRun set bits in a row.
bool holdsLongRun(quint64 bits)
{
    static_assert(kLongDigitRun > 16 && kLongDigitRun <= 32);
    // Bit i stays set while bits i up to i + 2, 4, 8, 16 - 1 are all set.
    bits &= bits >> 1;
    bits &= bits >> 2;
    bits &= bits >> 4;
    bits &= bits >> 8;
    return (bits & (bits >> (kLongDigitRun - 16))) != 0;
}

bool isNumberByte(char c)
{
    return isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

// Checks the run of number bytes around `at` as scanTokens reads it: the run
// starts and ends beside bytes that scanTokens skips, so its result depends
// on the run alone. `checkedTo` is the end of the last run checked.
bool numberRunHolds(const char *data, qsizetype size, qsizetype at, qsizetype &checkedTo)
{
    qsizetype first = at;
    while (first > 0 && isNumberByte(data[first - 1]))
        --first;
    qsizetype last = at + 1;
    while (last < size && isNumberByte(data[last]))
        ++last;
    checkedTo = last;
    const char *p = data + first;
    const char *const end = data + last;
    while (p < end) {
        if (*p == '.')
            return false;
        if (isDigit(*p) || *p == '-') {
            if (!readNumber(p, end))
                return false;
        } else {
            ++p;
        }
    }
    return true;
}
} // namespace

Result scanTokens(const char *data, qsizetype size)
{
    Result result;
    const char *p = data;
    const char *end = p + size;
    // The run of digits that ends at runEnd.
    const char *runEnd = nullptr;
    int run = 0;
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
            const char *const start = p;
            if (!readNumber(p, end)) {
                result.error = QJsonParseError::IllegalNumber;
                return result;
            }
            // Every digit outside strings is read here; "01" reads as two
            // numbers side by side.
            for (const char *q = start; q < p; ++q) {
                if (!isDigit(*q))
                    continue;
                run = q == runEnd ? run + 1 : 1;
                runEnd = q + 1;
                result.longDigitRuns = result.longDigitRuns || run >= kLongDigitRun;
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
            // A control byte, or a backslash that does not start an escape.
            const qsizetype length = d < 0x20 ? 0 : escapeLength(data, size, p - data);
            if (length == 0) {
                result.error = QJsonParseError::IllegalEscapeSequence;
                return result;
            }
            p += length - 1;
        }
    }
    return result;
}

std::optional<Result> scanBlocks(const char *data, qsizetype size)
{
    Result result;
    bool inString = false;
    // Bytes before these ends were checked as part of an escape, of a number.
    qsizetype escapedTo = 0;
    qsizetype numbersTo = 0;
    // The digits outside strings at the end of the blocks before.
    qsizetype digitRun = 0;
    // The last block, padded with spaces.
    char tail[kBlockSize];
    for (qsizetype base = 0; base < size; base += kBlockSize) {
        const char *bytes = data + base;
        if (size - base < kBlockSize) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, bytes, size - base);
            bytes = tail;
        }
        const Block block = classify(bytes);
        quint64 quotes = block.quotes;
        if ((block.backslashes != 0 || escapedTo > base) &&
            !settleEscapes(data, size, base, inString, quotes, block.backslashes, escapedTo))
            return std::nullopt;
        // The opening quote and what follows it up to the closing one.
        const quint64 inside = prefixXor(quotes) ^ (inString ? ~quint64(0) : 0);
        inString = inside >> 63;
        for (quint64 stops = block.stringStops & inside; stops; stops &= stops - 1) {
            const int k = std::countr_zero(stops);
            if (uchar(bytes[k]) < 0x20)
                return std::nullopt;
            const qsizetype at = base + k;
            if (size - at >= 3 && data[at + 1] == '\xBB' && data[at + 2] == '\xBF')
                result.marksInStrings = true;
        }
        for (quint64 marks = block.numberMarks & ~inside; marks; marks &= marks - 1) {
            const int k = std::countr_zero(marks);
            const qsizetype at = base + k;
            // An "e" not after a digit is skipped, as in "true".
            if (at < numbersTo || ((bytes[k] | 0x20) == 'e' && (at == 0 || !isDigit(data[at - 1]))))
                continue;
            if (!numberRunHolds(data, size, at, numbersTo))
                return std::nullopt;
        }
        if (!result.longDigitRuns) {
            const quint64 digits = block.digits & ~inside;
            result.longDigitRuns =
                digitRun + std::countr_one(digits) >= kLongDigitRun || holdsLongRun(digits);
            digitRun = digits == ~quint64(0) ? digitRun + kBlockSize : std::countl_one(digits);
        }
    }
    if (inString)
        return std::nullopt;
    return result;
}

Result scan(const char *data, qsizetype size)
{
    if (const std::optional<Result> result = scanBlocks(data, size))
        return *result;
    return scanTokens(data, size);
}

} // namespace JsonScan

} // namespace kerav
