/*
 * Runs AesCipher's ECB calls with the key from the app's settings, which is derived again on each
 * call, so no copy is kept here.
 */
#include "core/crypto/DataAdditions.h"

#include "core/crypto/AesCipher.h"
#include "platform/AppConfig.h"

namespace kerav {

QByteArray DataAdditions::appKey()
{
    return AesCipher::keyFromText(AppConfig::string(QStringLiteral("crypto/aesKey")));
}

std::optional<QByteArray> DataAdditions::AES128EncryptWithKey(const QByteArray &data)
{
    return AesCipher::encrypt(data, appKey());
}

std::optional<QByteArray> DataAdditions::AES128DecryptWithKey(const QByteArray &data)
{
    return AesCipher::decrypt(data, appKey());
}

QString DataAdditions::newStringInBase64FromData(const QByteArray &data)
{
    // A single byte gives 2 characters here instead of 4.
    return QString::fromLatin1(data.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

} // namespace kerav
