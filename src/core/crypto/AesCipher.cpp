/*
 * Runs AES-128 through a function found in a loadable module. The public calls all end in run,
 * which checks the key length and hands over an empty iv for ECB or a 16-byte one for CBC. A wrong
 * length, an absent module and a failed cipher all come back as the same empty result.
 */
#include "core/crypto/AesCipher.h"

#include "core/crypto/AesEntry.h"
#include "platform/LoadableModule.h"

#include <QString>

namespace kerav {

namespace {
constexpr int kKeyLength = 16;
} // namespace

// "abc" becomes its 3 bytes and 13 zero bytes. The cut counts bytes, so it can split a multi-byte
// character.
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
    // Without this check a null iv would quietly select ECB.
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
    // Looked up once per process; a null answer is kept as well.
    static auto *const aes =
        LoadableModule::function<KeravAes128>(QStringLiteral("kerav_cipher"), KERAV_AES128);
    QByteArray out;
    if (!aes || !aes(data, key, iv, encrypting, &out))
        return std::nullopt;
    return out;
}

} // namespace kerav
