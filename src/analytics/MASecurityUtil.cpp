/*
 * Joins the configured key and vector, the cipher of MAEncryption and base64 into the text form
 * used for request bodies. Encrypting runs cipher then base64, and decrypting runs the same steps
 * backwards and stops with a null result at the first that fails. The plain base64 helpers use no
 * key.
 */
#include "analytics/MASecurityUtil.h"

#include "analytics/MAEncryption.h"
#include "platform/AppConfig.h"

namespace kerav {

namespace {
QByteArray fromBase64(const QByteArray &base64, bool *ok)
{
    // Qt's default would skip characters outside the alphabet; this option reports them as an
    // error instead.
    const auto result = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    *ok = bool(result);
    return result.decoded;
}
} // namespace

QString MASecurityUtil::aesKey()
{
    return AppConfig::string(QStringLiteral("analytics/aesKey"));
}

QString MASecurityUtil::aesIV()
{
    return AppConfig::string(QStringLiteral("analytics/aesIV"));
}

QByteArray MASecurityUtil::encryptAESData(const QByteArray &data)
{
    // Key and vector are fetched on every call. Padding always adds bytes: 16 bytes of input
    // become 32 encrypted and 44 as base64.
    const QByteArray encrypted = MAEncryption::AES128EncryptWithKey(data, aesKey(), aesIV());
    if (encrypted.isNull())
        return QByteArray();
    return encrypted.toBase64();
}

QString MASecurityUtil::decryptAESData(const QByteArray &base64)
{
    bool ok = false;
    const QByteArray bytes = fromBase64(base64, &ok);
    if (!ok)
        return QString();
    const QByteArray plain = MAEncryption::AES128DecryptWithKey(bytes, aesKey(), aesIV());
    // Tests for null, not empty: an empty plain text is a valid result and comes back as "".
    if (plain.isNull())
        return QString();
    return QString::fromUtf8(plain);
}

QString MASecurityUtil::decryptAESString(const QString &base64)
{
    // The base64 alphabet lies within Latin-1, so valid input loses nothing here.
    return decryptAESData(base64.toLatin1());
}

QString MASecurityUtil::encodeBase64String(const QString &text)
{
    // The text is encoded as UTF-8 first: "é" is the bytes C3 A9 and gives "w6k=".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString MASecurityUtil::decodeBase64String(const QString &base64)
{
    return decodeBase64Data(base64.toLatin1());
}

QString MASecurityUtil::encodeBase64Data(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

QString MASecurityUtil::decodeBase64Data(const QByteArray &base64)
{
    bool ok = false;
    const QByteArray bytes = fromBase64(base64, &ok);
    return ok ? QString::fromUtf8(bytes) : QString();
}

} // namespace kerav
