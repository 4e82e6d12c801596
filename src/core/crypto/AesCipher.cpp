#include "core/crypto/AesCipher.h"

#include <QString>

#include <openssl/evp.h>

#include <memory>

namespace kerav {

namespace {
constexpr int kKeyLength = 16;

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
} // namespace

QByteArray AesCipher::keyFromText(const QString &key)
{
    QByteArray bytes = key.toUtf8().left(kKeyLength);
    // A key text ends at its first zero byte, as a C string would.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    bytes.append(kKeyLength - bytes.size(), '\0');
    return bytes;
}

std::optional<QByteArray> AesCipher::encrypt(const QByteArray &data, const QByteArray &key)
{
    return run(data, key, QByteArray(), true);
}

std::optional<QByteArray> AesCipher::decrypt(const QByteArray &data, const QByteArray &key)
{
    return run(data, key, QByteArray(), false);
}

std::optional<QByteArray> AesCipher::encryptCbc(const QByteArray &data, const QByteArray &key,
                                                const QByteArray &iv)
{
    if (iv.size() != kKeyLength)
        return std::nullopt;
    return run(data, key, iv, true);
}

std::optional<QByteArray> AesCipher::decryptCbc(const QByteArray &data, const QByteArray &key,
                                                const QByteArray &iv)
{
    if (iv.size() != kKeyLength)
        return std::nullopt;
    return run(data, key, iv, false);
}

std::optional<QByteArray> AesCipher::run(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                                         bool encrypting)
{
    if (key.size() != kKeyLength)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const EVP_CIPHER *cipher = iv.isNull() ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    const auto *ivBytes = iv.isNull() ? nullptr : reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypting ? 1 : 0) != 1)
        return std::nullopt;
    // Room for a whole block of padding.
    QByteArray out(data.size() + kKeyLength, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}

} // namespace kerav
