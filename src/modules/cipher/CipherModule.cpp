// OpenSSL's side of the AES cipher, loaded on first use.
#include "core/crypto/AesEntry.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kBlock = 16;

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

extern "C" Q_DECL_EXPORT bool kerav_aes128_v1(const QByteArray &data, const QByteArray &key,
                                              const QByteArray &iv, bool encrypting, QByteArray *out)
{
    // The IV also picks the mode: a null one means ECB, one of 16 bytes CBC. An empty IV that is
    // not null has size 0 and is refused.
    if (key.size() != kBlock || (!iv.isNull() && iv.size() != kBlock))
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return false;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const EVP_CIPHER *cipher = iv.isNull() ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    const auto *ivBytes = iv.isNull() ? nullptr : reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypting ? 1 : 0) != 1)
        return false;
    // Room for a whole block of padding.
    QByteArray result(data.size() + kBlock, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(result.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1)
        return false;
    // Encrypting, this writes the padding block; decrypting, it checks the padding and fails if
    // that is malformed. Until success, out is untouched.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        return false;
    // Padding is on by default. Encrypting 20 bytes: the buffer has 36, the update writes 16, the
    // final step 16 more, and 32 are kept.
    result.truncate(written + last);
    *out = result;
    return true;
}

// Stops the build if the exported signature and the declared type part ways.
static_assert(std::is_same_v<decltype(kerav_aes128_v1), KeravAes128>);
