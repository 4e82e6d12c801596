/*
 * Passes data to AesCipher's ECB calls under a key text from the caller, and offers base64 with
 * and without padding.
 */
#include "core/crypto/DataEncryption.h"

#include "core/crypto/AesCipher.h"
#include "core/crypto/DataAdditions.h"

namespace kerav {

std::optional<QByteArray> DataEncryption::AESEncryptWithKey(const QByteArray &data, const QString &key)
{
    return AesCipher::encrypt(data, AesCipher::keyFromText(key));
}

std::optional<QByteArray> DataEncryption::AESDecryptWithKey(const QByteArray &data, const QString &key)
{
    return AesCipher::decrypt(data, AesCipher::keyFromText(key));
}

QString DataEncryption::newStringInBase64FromData(const QByteArray &data)
{
    return DataAdditions::newStringInBase64FromData(data);
}

// Keeps the padding, unlike newStringInBase64FromData: "a" gives "YQ==" here and "YQ" there.
QString DataEncryption::base64encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace kerav
