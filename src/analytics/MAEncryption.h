#pragma once

#include <QByteArray>
#include <QString>

namespace kerav {

// The analytics library's own cipher and digests (OpenSSL's EVP interface).
class MAEncryption
{
public:
    // AES-128-CBC with PKCS7 padding. Key and vector are texts of at most 16
    // UTF-8 bytes, zero-filled to 16. A null result means the cipher failed
    // (a key or vector too long, bad padding on decryption, ...).
    static QByteArray AES128EncryptWithKey(const QByteArray &data, const QString &key, const QString &iv);
    static QByteArray AES128DecryptWithKey(const QByteArray &data, const QString &key, const QString &iv);

    // Digests of the text's UTF-8 bytes in upper-case hexadecimal.
    static QString md5String(const QString &text);
    static QString sha1String(const QString &text);
    static QString sha256String(const QString &text);
    static QString sha512String(const QString &text);
    // Two upper-case hexadecimal digits per byte.
    static QString stringFromBytes(const QByteArray &bytes);
};

} // namespace kerav
