// Pinyin of any text, including unpaired surrogates and characters beyond
// the BMP.
#include "core/text/ChineseToPinyin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two input bytes make one UTF-16 unit, so an odd last byte is dropped: 5 bytes give 2 units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const QStringList both = kerav::ChineseToPinyin::getQPAndJPFromChiniseString(text);
    const QString full = kerav::ChineseToPinyin::pinyinFromChiniseString(text);
    const QString section = kerav::ChineseToPinyin::sortSectionTitle(text);
    // Empty text is exempt from the pair check, but the section title must be one character even
    // then.
    if (!text.isEmpty() && (both.size() != 2 || both.at(0) != full || both.at(1).size() > full.size()))
        std::abort();
    if (section.size() != 1)
        std::abort();
    return 0;
}
