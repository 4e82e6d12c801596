/*
 * Pins the exact output of the AES, Base64 and MD5 helpers, including how they treat padding,
 * over-long keys and embedded zero characters. DataAdditions takes its AES key from the settings,
 * while DataEncryption is handed one as text, which AesCipher::keyFromText() turns into 16 bytes.
 * Failures are reported as an empty optional, which the tests keep apart from a successful but
 * empty result.
 */
#include "core/crypto/AesCipher.h"
#include "core/crypto/DataAdditions.h"
#include "core/crypto/DataEncryption.h"
#include "core/crypto/StringMD5.h"
#include "platform/AppConfig.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kerav;

TEST(CipherTest, AppKeyEncryptsWithPaddingAndDecryptsBack)
{
    // Exactly 16 bytes, so the padding needs a block of its own and the result is 16 + 16 = 32
    // bytes.
    const QByteArray block("0123456789abcdef");
    const auto sealed = DataAdditions::AES128EncryptWithKey(block);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->size(), 32); // a whole block of padding
    EXPECT_EQ(DataAdditions::AES128DecryptWithKey(*sealed), block);

    const auto empty = DataAdditions::AES128EncryptWithKey(QByteArray());
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 16);
    const auto opened = DataAdditions::AES128DecryptWithKey(*empty);
    // Decrypting a block of pure padding succeeds with empty data; an optional without a value
    // would mean failure.
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->isEmpty());
}

TEST(CipherTest, DefaultKeyGivesTheKnownCipherText)
{
    // Fixed bytes pin the key, mode and padding together. A round trip alone would not notice a
    // change made to both directions at once.
    EXPECT_EQ(DataAdditions::AES128EncryptWithKey("abc")->toHex(), "5faa5e814ee76bd9bcaef8ca6b4e8569");
    EXPECT_EQ(DataAdditions::AES128EncryptWithKey("")->toHex(), "5fd02e8c8b52077957f7d9e3034975ed");
    EXPECT_EQ(DataAdditions::AES128EncryptWithKey("abc"),
              DataEncryption::AESEncryptWithKey("abc", QStringLiteral("pyrgaldumfbrecaw")));
}

TEST(CipherTest, AppKeyComesFromTheSettings)
{
    // The setting is picked up by the next call: the same "abc" now gives different bytes than
    // under the default key.
    AppConfig::setOverride(QStringLiteral("crypto/aesKey"), QStringLiteral("key"));
    EXPECT_EQ(DataAdditions::AES128EncryptWithKey("abc")->toHex(), "db5f149a7caf0cd275ca18c203a212c9");
}

TEST(CipherTest, BadCipherTextDecryptsToNothing)
{
    // 27 bytes, so 5 bytes of padding fill the second block and the sealed size is 32.
    const QByteArray text("a secret text of two blocks");
    const auto sealed = DataEncryption::AESEncryptWithKey(text, QStringLiteral("key"));
    ASSERT_TRUE(sealed.has_value());
    ASSERT_EQ(sealed->size(), 32);
    EXPECT_EQ(DataEncryption::AESDecryptWithKey(*sealed, QStringLiteral("key")), text);

    // Lengths 15, 17, 33 and 33: none is a multiple of the 16-byte block, so both decryptors must
    // refuse them without returning partial text.
    for (const QByteArray &bad : {sealed->left(15), sealed->left(17), *sealed + "x", QByteArray(33, 'a')}) {
        EXPECT_FALSE(DataEncryption::AESDecryptWithKey(bad, QStringLiteral("key")).has_value()) << bad.size();
        EXPECT_FALSE(DataAdditions::AES128DecryptWithKey(bad).has_value()) << bad.size();
    }
    // A wrong key breaks the padding check of this text.
    EXPECT_FALSE(DataEncryption::AESDecryptWithKey(*sealed, QStringLiteral("other")).has_value());
}

TEST(CipherTest, KeyTextsArePaddedWithZerosOrCutTo16Bytes)
{
    // In the 王 row six characters make 18 bytes, so the cut at 16 keeps five whole characters and
    // one byte of the sixth. In the last row the key text ends at the embedded zero character, and
    // "cd" never reaches the key.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("key"), QByteArray("key") + QByteArray(13, '\0')},
        {QString(), QByteArray(16, '\0')},
        {QStringLiteral("0123456789abcdefXYZ"), QByteArray("0123456789abcdef")},
        // UTF-8 bytes are cut, not characters: 王 is three bytes.
        {QStringLiteral("王王王王王王"), QStringLiteral("王王王王王王").toUtf8().left(16)},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QByteArray("ab") + QByteArray(14, '\0')},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(AesCipher::keyFromText(text), key) << text.toStdString();

    // The encryption applies the same cut: the two texts differ only after their 16th byte and so
    // give the same result.
    EXPECT_EQ(DataEncryption::AESEncryptWithKey("abc", QStringLiteral("0123456789abcdefXYZ")),
              DataEncryption::AESEncryptWithKey("abc", QStringLiteral("0123456789abcdef")));
}

TEST(CipherTest, Base64WithAndWithoutPadding)
{
    // Without "=" the length shows the remainder: one byte gives 2 characters, two give 3, four
    // give 6. The last row fixes the standard alphabet, with "/" rather than its URL variant.
    const std::pair<QByteArray, const char *> unpadded[] = {
        {"", ""}, {"a", "YQ"}, {"ab", "YWI"}, {"abc", "YWJj"}, {"abcd", "YWJjZA"}, {"\xff\xfe", "//4"},
    };
    for (const auto &[data, text] : unpadded) {
        EXPECT_EQ(DataAdditions::newStringInBase64FromData(data), QLatin1String(text));
        EXPECT_EQ(DataEncryption::newStringInBase64FromData(data), QLatin1String(text));
    }
    // base64encode() takes text, encodes it as UTF-8 and keeps the "=" signs. 王 is three bytes, so
    // its four characters need none.
    const std::pair<const char *, const char *> padded[] = {
        {"", ""}, {"ab", "YWI="}, {"a", "YQ=="}, {"abc", "YWJj"}, {"王", "546L"},
    };
    for (const auto &[text, encoded] : padded)
        EXPECT_EQ(DataEncryption::base64encode(QString::fromUtf8(text)), QLatin1String(encoded));
}

TEST(CipherTest, Md5InLowerCaseHex)
{
    const std::pair<QString, const char *> cases[] = {
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {QStringLiteral("王五"), "3228f322c9c98a125554a24f875f0f7e"},
        // The digest stops at the first zero byte.
        {QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), "900150983cd24fb0d6963f7d28e17f72"},
    };
    // Demands two digits for each of the 16 bytes, so a byte below 0x10 must keep its leading
    // zero.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    for (const auto &[text, digest] : cases) {
        const QString md5 = StringMD5::md5HexDigest(text);
        EXPECT_EQ(md5, QLatin1String(digest));
        EXPECT_TRUE(hex.match(md5).hasMatch());
    }
}
