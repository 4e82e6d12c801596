#pragma once

#include <QByteArray>
#include <QString>

namespace kerav {

// The body cipher of the analytics wire format: AES-128-CBC (PKCS7) with the
// configured key and vector ("analytics/aesKey", "analytics/aesIV"), carried
// as base64 text (standard alphabet, "=" fill, no line breaks).
class MASecurityUtil
{
public:
    // Base64 text (as bytes) of the encrypted input; null when the cipher failed.
    static QByteArray encryptAESData(const QByteArray &data);
    // The decryption of base64 text, read as UTF-8; null when it failed.
    static QString decryptAESData(const QByteArray &base64);
    static QString decryptAESString(const QString &base64);

    static QString encodeBase64String(const QString &text);
    static QString decodeBase64String(const QString &base64);
    static QString encodeBase64Data(const QByteArray &data);
    static QString decodeBase64Data(const QByteArray &base64);

    static QString aesKey();
    static QString aesIV();
};

} // namespace kerav
