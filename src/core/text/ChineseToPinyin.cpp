#include "core/text/ChineseToPinyin.h"

#include "core/Log.h"
#include "core/text/PinyinTables.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <string>

namespace kerav {

namespace {

struct ConverterDeleter
{
    void operator()(UConverter *c) const { ucnv_close(c); }
};

// Opening a converter is far dearer than a conversion, so each thread keeps one.
UConverter *gb18030()
{
    thread_local std::unique_ptr<UConverter, ConverterDeleter> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterDeleter> c(ucnv_open("GB18030", &status));
        if (U_FAILURE(status)) {
            qCWarning(lcCore) << "GB18030 converter unavailable:" << u_errorName(status);
            return std::unique_ptr<UConverter, ConverterDeleter>();
        }
        // Unpaired surrogates are dropped rather than turned into a stray byte.
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
        return c;
    }();
    return converter.get();
}

std::string toGb18030(const QString &text)
{
    UConverter *converter = gb18030();
    if (!converter)
        return {};
    ucnv_resetFromUnicode(converter);
    std::string bytes(size_t(text.size()) * 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return {};
    bytes.resize(size_t(n));
    return bytes;
}

void walk(const std::string &bytes, std::string &full, std::string *initials)
{
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            const char c = char(b >= 96 ? b - 32 : b);
            full += c;
            if (initials)
                *initials += c;
            ++i;
            continue;
        }
        const auto next = i + 1 < n ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (b >= 0xA1 && next >= 0xA1) {
            const char *syllable = FindLetter((b - 160) * 100 + (next - 160));
            full += syllable;
            if (initials && *syllable)
                *initials += syllable[0];
            i += 2;
        } else if (next >= 0x30 && next <= 0x39) {
            i += 4; // a four-byte GB18030 character: no reading
        } else {
            i += 2; // a GBK character outside GB2312: no reading
        }
    }
}

// An empty reading stays an empty, non-null text.
QString latin1(const std::string &s)
{
    return s.empty() ? QStringLiteral("") : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

} // namespace

QStringList ChineseToPinyin::getQPAndJPFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    std::string full, initials;
    walk(toGb18030(strText), full, &initials);
    return {latin1(full), latin1(initials)};
}

QString ChineseToPinyin::pinyinFromChiniseString(const QString &strText)
{
    if (strText.isEmpty())
        return {};
    std::string full;
    walk(toGb18030(strText), full, nullptr);
    return latin1(full);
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
