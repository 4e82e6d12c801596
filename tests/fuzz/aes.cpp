// AES in both modes: what is encrypted decrypts to itself; any bytes may be
// offered for decryption.
#include "core/crypto/AesCipher.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using kerav::AesCipher;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Key and initialisation vector first, as many bytes of them as there are.
    const QByteArray key = bytes.left(16);
    const QByteArray iv = bytes.mid(16, 16);
    const QByteArray payload = bytes.mid(32);

    const auto sealed = AesCipher::encrypt(payload, key);
    if (sealed && AesCipher::decrypt(*sealed, key) != payload)
        std::abort();
    const auto sealedCbc = AesCipher::encryptCbc(payload, key, iv);
    if (sealedCbc && AesCipher::decryptCbc(*sealedCbc, key, iv) != payload)
        std::abort();
    (void)AesCipher::decrypt(payload, key);
    (void)AesCipher::decryptCbc(payload, key, iv);
    (void)AesCipher::keyFromText(QString::fromUtf8(bytes));
    return 0;
}
