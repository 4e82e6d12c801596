#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kerav {

// AES-128 of a block of bytes with the app's key (the setting "crypto/aesKey").
class DataAdditions
{
public:
    static std::optional<QByteArray> AES128EncryptWithKey(const QByteArray &data);
    static std::optional<QByteArray> AES128DecryptWithKey(const QByteArray &data);
    // Standard base64 without "=" padding.
    static QString newStringInBase64FromData(const QByteArray &data);

    static QByteArray appKey();
};

} // namespace kerav
