#include "core/text/ChineseToPinyin.h"

#include "core/text/PinyinTables.h"

#include <QVarLengthArray>

#include <cstring>
#include <iterator>

namespace kerav {

namespace {

constexpr qsizetype kLongestSyllable = 6;
// Units a syllable copy writes, past its letters too.
constexpr qsizetype kSyllableUnits = qsizetype(std::size(PinyinSyllable{}.text));

QString textOf(const char16_t *letters, qsizetype size)
{
    // An empty reading stays an empty, non-null text.
    return size ? QString(reinterpret_cast<const QChar *>(letters), size) : QStringLiteral("");
}

// Walks the text's UTF-16 codes: ASCII passes through upper-cased (codes 96
// and up less 32, as always), a GB2312 character gives its syllable and
// anything else nothing. Letters go to buffers on the stack, then to each
// text in one copy.
template <bool withInitials> void walk(const QString &text, QString &full, QString *initials)
{
    const qsizetype size = text.size();
    QVarLengthArray<char16_t, 256> letters(size * kLongestSyllable + kSyllableUnits);
    QVarLengthArray<char16_t, 64> firsts(withInitials ? size : 0);
    char16_t *out = letters.data();
    char16_t *first = firsts.data();
    const auto *in = reinterpret_cast<const char16_t *>(text.constData());
    for (const char16_t *end = in + size; in != end; ++in) {
        const char16_t c = *in;
        if (c < 0x80) {
            const char16_t upper = c >= 96 ? char16_t(c - 32) : c;
            *out++ = upper;
            if constexpr (withInitials)
                *first++ = upper;
            continue;
        }
        const unsigned han = unsigned(c) - unsigned(kFirstLetterBegin);
        if (han >= unsigned(kFirstLetterCount))
            continue;
        const PinyinSyllable &syllable = pinyinSyllables[hanSyllableIndex[han]];
        std::memcpy(out, syllable.text, sizeof syllable.text);
        out += syllable.length;
        if constexpr (withInitials) {
            *first = syllable.text[0];
            first += syllable.length ? 1 : 0;
        }
    }
    full = textOf(letters.data(), out - letters.data());
    if constexpr (withInitials)
        *initials = textOf(firsts.data(), first - firsts.data());
}

} // namespace

QStringList ChineseToPinyin::getQPAndJPFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    // Written in place: the list's two texts are made once, never copied.
    QStringList result(2);
    walk<true>(strText, result[0], &result[1]);
    return result;
}

QString ChineseToPinyin::pinyinFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    QString full;
    walk<false>(strText, full, nullptr);
    return full;
}

QString ChineseToPinyin::sortSectionTitle(const QString &strText)
{
    if (strText.isEmpty())
        return QStringLiteral("#");
    const char16_t c = strText.at(0).unicode();
    char letter = '#';
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        letter = char(c);
    else if (c >= kFirstLetterBegin && c < kFirstLetterBegin + kFirstLetterCount)
        letter = firstLetterArray[c - kFirstLetterBegin];
    if (letter > 95)
        letter = char(letter - 32);
    return QString(QLatin1Char(letter));
}

} // namespace kerav
