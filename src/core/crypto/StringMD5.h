#pragma once

#include <QString>

namespace kerav {

class StringMD5
{
public:
    // MD5 of the text's UTF-8 bytes up to the first zero byte, as 32
    // lower-case hexadecimal digits.
    static QString md5HexDigest(const QString &text);
};

} // namespace kerav
