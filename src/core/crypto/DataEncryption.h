#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kerav {

// AES-128 of a block of bytes with a given key text, and base64 encoders.
class DataEncryption
{
public:
    // The key text's UTF-8 bytes, cut to 16 and padded with zero bytes.
    static std::optional<QByteArray> AESEncryptWithKey(const QByteArray &data, const QString &key);
    static std::optional<QByteArray> AESDecryptWithKey(const QByteArray &data, const QString &key);
    // Standard base64 without "=" padding.
    static QString newStringInBase64FromData(const QByteArray &data);
    // Standard base64 of the text's UTF-8 bytes, padded with "=".
    static QString base64encode(const QString &text);
};

} // namespace kerav
