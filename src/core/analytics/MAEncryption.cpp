/*
 * AES-128 in CBC mode and message digests, both through OpenSSL's EVP calls. Encryption and
 * decryption share one routine and differ only in a flag; the digests share another that returns
 * upper-case hex. Failure shows as a null value, a QByteArray from the cipher and a QString from a
 * digest, so callers must tell null from empty.
 */
#include "core/analytics/MAEncryption.h"

#include <openssl/evp.h>

#include <memory>

namespace kerav {

namespace {
// The AES block size, which is also the length of an AES-128 key and of the CBC initialization
// vector.
constexpr int kBlock = 16;

// The text's bytes in a zero-filled 16-byte block; false when they do not fit.
bool keyBlock(const QString &text, unsigned char *block)
{
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters: six characters of three bytes each make 18 and
    // are refused.
    if (bytes.size() > kBlock)
        return false;
    std::fill(block, block + kBlock, 0);
    std::copy(bytes.begin(), bytes.end(), block);
    return true;
}

QByteArray aes128(const QByteArray &data, const QString &key, const QString &iv, bool encrypt)
{
    unsigned char keyBytes[kBlock];
    unsigned char ivBytes[kBlock];
    if (!keyBlock(key, keyBytes) || !keyBlock(iv, ivBytes))
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return QByteArray();
    // OpenSSL's default padding adds 1 to 16 bytes on encryption: 5 bytes become 16, and 16 become
    // 32. One spare block is therefore enough.
    QByteArray out(data.size() + kBlock, Qt::Uninitialized);
    auto *outPtr = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int finalLen = 0;
    // When decrypting, the final call checks the padding, so damaged data or a wrong key usually
    // ends in the null result.
    if (EVP_CipherUpdate(ctx.get(), outPtr, &written,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outPtr + written, &finalLen) != 1)
        return QByteArray();
    out.resize(written + finalLen);
    // An empty result must still read as success.
    if (out.isNull())
        out = QByteArray("");
    return out;
}

QString digest(const EVP_MD *md, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), value, &length, md, nullptr) != 1)
        return QString();
    return MAEncryption::stringFromBytes(QByteArray(reinterpret_cast<const char *>(value), int(length)));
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
    return digest(EVP_md5(), text);
}

QString MAEncryption::sha1String(const QString &text)
{
    return digest(EVP_sha1(), text);
}

QString MAEncryption::sha256String(const QString &text)
{
    return digest(EVP_sha256(), text);
}

QString MAEncryption::sha512String(const QString &text)
{
    return digest(EVP_sha512(), text);
}

QString MAEncryption::stringFromBytes(const QByteArray &bytes)
{
    // Two digits for each byte, so the 16 bytes of an MD5 digest become 32 characters.
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

} // namespace kerav
