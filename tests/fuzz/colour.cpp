// The colour helpers: hex texts of any shape, and any 32-bit value.
#include "core/image/ColorSNFoundation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)kerav::ColorSNFoundation::colorWithHexString(
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    quint32 hex = 0;
    std::memcpy(&hex, data, size < sizeof(hex) ? size : sizeof(hex));
    (void)kerav::ColorSNFoundation::colorWithRGBHex(hex);
    return 0;
}
