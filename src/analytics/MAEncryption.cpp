/*
 * Wraps AES-128-CBC and Qt's digests for callers that hand over keys and texts as QString. Both
 * cipher directions share aes128, which prepares key and vector before calling AesCipher. The
 * digests share one helper that ends in stringFromBytes.
 */
#include "analytics/MAEncryption.h"

#include "core/crypto/AesCipher.h"

#include <QCryptographicHash>

#include <optional>

namespace kerav {

namespace {
// Serves for key and vector alike: AES-128 takes 16 bytes for each.
constexpr int kBlock = 16;

// The text's bytes in a zero-filled 16-byte block; nothing when they do not fit.
std::optional<QByteArray> keyBlock(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters: nine letters of two bytes each make 18 and are
    // refused.
    if (bytes.size() > kBlock)
        return std::nullopt;
    // "abc" gives 3 bytes and gets 13 zeros; a text of exactly 16 bytes gets none.
    bytes.append(kBlock - bytes.size(), '\0');
    return bytes;
}

QByteArray aes128(const QByteArray &data, const QString &key, const QString &iv, bool encrypt)
{
    const auto keyBytes = keyBlock(key);
    const auto ivBytes = keyBlock(iv);
    // One text that does not fit is enough to fail the call before any cipher work.
    if (!keyBytes || !ivBytes)
        return QByteArray();
    const auto out = encrypt ? AesCipher::encryptCbc(data, *keyBytes, *ivBytes)
                             : AesCipher::decryptCbc(data, *keyBytes, *ivBytes);
    if (!out)
        return QByteArray();
    // An empty result must still read as success.
    return out->isNull() ? QByteArray("") : *out;
}

QString digest(QCryptographicHash::Algorithm algorithm, const QString &text)
{
    return MAEncryption::stringFromBytes(QCryptographicHash::hash(text.toUtf8(), algorithm));
}
} // namespace

QByteArray MAEncryption::AES128EncryptWithKey(const QByteArray &data, const QString &key, const QString &iv)
{
    return aes128(data, key, iv, true);
}

QByteArray MAEncryption::AES128DecryptWithKey(const QByteArray &data, const QString &key, const QString &iv)
{
    return aes128(data, key, iv, false);
}

QString MAEncryption::md5String(const QString &text)
{
    return digest(QCryptographicHash::Md5, text);
}

QString MAEncryption::sha1String(const QString &text)
{
    return digest(QCryptographicHash::Sha1, text);
}

QString MAEncryption::sha256String(const QString &text)
{
    return digest(QCryptographicHash::Sha256, text);
}

QString MAEncryption::sha512String(const QString &text)
{
    return digest(QCryptographicHash::Sha512, text);
}

QString MAEncryption::stringFromBytes(const QByteArray &bytes)
{
    // toHex gives lower-case digits, hence the toUpper: the byte 0x0a becomes "0A". An MD5 digest
    // of 16 bytes gives 32 characters.
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace kerav
