#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kerav {

// AES-128 with PKCS7 padding over a whole block of bytes: ECB for the data
// helpers, CBC with an initialisation vector for the analytics wire format.
class AesCipher
{
public:
    // The 16-byte key of a key text: its UTF-8 bytes cut to 16 and padded
    // with zero bytes.
    static QByteArray keyFromText(const QString &key);

    // The cipher bytes, or nothing when the cipher fails (for instance a
    // decryption whose padding does not check).
    static std::optional<QByteArray> encrypt(const QByteArray &data, const QByteArray &key);
    static std::optional<QByteArray> decrypt(const QByteArray &data, const QByteArray &key);
    // CBC with a 16-byte initialisation vector.
    static std::optional<QByteArray> encryptCbc(const QByteArray &data, const QByteArray &key,
                                                const QByteArray &iv);
    static std::optional<QByteArray> decryptCbc(const QByteArray &data, const QByteArray &key,
                                                const QByteArray &iv);

private:
    // A null iv runs ECB.
    static std::optional<QByteArray> run(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                                         bool encrypting);
};

} // namespace kerav
