/*
 * Hashes text with MD5 after cutting it at the first zero byte, so texts that differ only beyond
 * that byte share a digest.
 */
#include "core/crypto/StringMD5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace kerav {

QString StringMD5::md5HexDigest(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace kerav
