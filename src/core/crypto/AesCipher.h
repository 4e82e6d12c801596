#pragma once

#include <QByteArray>

#include <optional>

namespace kerav {

// AES-128 in ECB mode with PKCS7 padding over a whole block of bytes, the
// cipher behind the data helpers.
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

private:
    static std::optional<QByteArray> run(const QByteArray &data, const QByteArray &key, bool encrypting);
};

} // namespace kerav
