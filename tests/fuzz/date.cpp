// Date patterns: parsing a text by a pattern and formatting a moment by it.
// The input is the pattern, a zero byte, then the text; its first eight bytes
// are also the moment, in milliseconds.
#include "core/DatePattern.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString text = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    (void)kerav::DatePattern::parse(text, pattern);

    qint64 msecs = 0;
    std::memcpy(&msecs, data, size < sizeof(msecs) ? size : sizeof(msecs));
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(msecs);
    (void)kerav::DatePattern::format(moment, pattern);
    return 0;
}
