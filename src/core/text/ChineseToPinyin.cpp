#include "core/text/ChineseToPinyin.h"

#include "core/text/PinyinTables.h"

#include <QVarLengthArray>

namespace kerav {

namespace {

constexpr qsizetype kLongestSyllable = 6;

// Walks the text's UTF-16 codes: ASCII passes through upper-cased (codes 96
// and up less 32, as always), a GB2312 character gives its syllable and
// anything else nothing. Letters go to a buffer on the stack, then to the
// text in one copy.
void walk(const QString &text, QString &full, QString *initials)
{
    QVarLengthArray<char16_t, 256> out;
    QVarLengthArray<char16_t, 64> first;
    out.reserve(text.size() * kLongestSyllable);
    if (initials)
        first.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            const char16_t upper = c >= 96 ? char16_t(c - 32) : c;
            out.append(upper);
            if (initials)
                first.append(upper);
            continue;
        }
        if (c < kFirstLetterBegin || c >= kFirstLetterBegin + kFirstLetterCount)
            continue;
        const PinyinSyllable &syllable = pinyinSyllables[hanSyllableIndex[c - kFirstLetterBegin]];
        for (unsigned i = 0; i < syllable.length; ++i)
            out.append(char16_t(syllable.text[i]));
        if (initials && syllable.length)
            first.append(char16_t(syllable.text[0]));
    }
    // An empty reading stays an empty, non-null text.
    full = out.isEmpty() ? QStringLiteral("")
                         : QString(reinterpret_cast<const QChar *>(out.constData()), out.size());
    if (initials)
        *initials = first.isEmpty()
                        ? QStringLiteral("")
                        : QString(reinterpret_cast<const QChar *>(first.constData()), first.size());
}

} // namespace

QStringList ChineseToPinyin::getQPAndJPFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    QString full, initials;
    walk(strText, full, &initials);
    return {full, initials};
}

QString ChineseToPinyin::pinyinFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    QString full;
    walk(strText, full, nullptr);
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
