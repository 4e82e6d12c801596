/*
 * Checks the analytics records, the store that keeps them on disk and the ciphers used for the
 * request body. Records become JSON objects through their declared properties and are stored under
 * a key, one compact object per line. The store tests share two helpers: one reads back the event
 * names, the other swaps the app root so that the next read comes from the file. Tests that append
 * and count need the key's store to be empty when they begin. The cipher tests rely on known
 * answers and round trips.
 */
#include "analytics/ActivityLog.h"
#include "analytics/ErrorLog.h"
#include "analytics/MAArchive.h"
#include "analytics/MAClientData.h"
#include "analytics/MAEncryption.h"
#include "analytics/MAEventLog.h"
#include "analytics/MASecurityUtil.h"
#include "analytics/VirIvovurere.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerav;

TEST(AnalyticsRecordsTest, ActivityLogHasExactlyItsSevenMembers)
{
    ActivityLog log;
    log.sessionId = "S";
    log.duration = 90000;
    const QJsonObject dict = log.propertyDictionary();
    const QStringList keys = dict.keys();
    // Compared as a set, since the order of the members is not the point here; a missing or extra
    // name still fails.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"sessionId", "startMillis", "endMillis", "duration", "activities", "version",
                             "productKey"}));
    EXPECT_TRUE(dict.value("duration").isDouble());
    EXPECT_EQ(dict.value("duration").toInt(), 90000);
    EXPECT_EQ(dict.value("sessionId").toString(), "S");
    // Fields never set are nil and go as null, never as "".
    EXPECT_TRUE(dict.value("activities").isNull());
    // Seven members less the two set above leave five nulls. Counting the word in the text works
    // because no key or set value contains it.
    EXPECT_EQ(QJsonDocument(dict).toJson(QJsonDocument::Compact).count("null"), 5);
}

TEST(AnalyticsRecordsTest, IntrospectionNamesTheDeclaredPropertiesInOrder)
{
    EXPECT_EQ(MAReflection::className(ActivityLog::staticMetaObject), "ActivityLog");
    EXPECT_EQ(MAReflection::propertyKeys(MAEventLog::staticMetaObject),
              (QStringList{"event", "attributes", "productKey", "version", "clientDate", "num"}));
    EXPECT_TRUE(MAReflection::hasPropertyForKey(ErrorLog::staticMetaObject, "stacktrace"));
    // Differs from the declared name only by a capital letter, which pins the lookup as
    // case-sensitive.
    EXPECT_FALSE(MAReflection::hasPropertyForKey(ErrorLog::staticMetaObject, "stackTrace"));
}

TEST(AnalyticsRecordsTest, FixedValuesAndMemberCounts)
{
    EXPECT_EQ(MAEventLog().num, 1);
    EXPECT_EQ(MAEventLog().propertyDictionary().value("num").toInt(), 1);
    EXPECT_EQ(ErrorLog().isfix, 0);
    // The sizes are taken from fresh objects, so members without a value still have to appear in
    // the dictionary.
    EXPECT_EQ(ErrorLog().propertyDictionary().size(), 12);
    EXPECT_EQ(MAClientData().propertyDictionary().size(), 25);
    EXPECT_EQ(MAEventLog().propertyDictionary().size(), 6);
}

TEST(AnalyticsRecordsTest, StoreKeepsRecordsInOrderWithTheirNils)
{
    // Looking up a key that was never written yields an empty list and must not create its file as
    // a side effect.
    EXPECT_TRUE(VirIvovurere::findArchiveWithKey<MAEventLog>("MA_EVENT_INFO").isEmpty());
    EXPECT_FALSE(QFile::exists(MAArchive::filePath("MA_EVENT_INFO")));

    QList<std::shared_ptr<MAEventLog>> records;
    for (const char *name : {"loginButton", "betButton", "事件"}) {
        auto record = std::make_shared<MAEventLog>();
        record->event = QString::fromUtf8(name);
        // Empty but not null, while version stays null. The checks on the second record below
        // prove that the store keeps the two apart.
        record->attributes = QStringLiteral("");
        records.append(record);
    }
    VirIvovurere::archiveDataWithObject(records, "MA_EVENT_INFO");
    EXPECT_TRUE(QFile::exists(MAArchive::filePath("MA_EVENT_INFO")));

    const auto back = VirIvovurere::findArchiveWithKey<MAEventLog>("MA_EVENT_INFO");
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0]->event, "loginButton");
    EXPECT_EQ(back[2]->event, QStringLiteral("事件"));
    EXPECT_TRUE(back[1]->attributes.isEmpty());
    EXPECT_FALSE(back[1]->attributes.isNull());
    EXPECT_TRUE(back[1]->version.isNull());
    EXPECT_EQ(back[1]->num, 1);
}

namespace {
QJsonObject eventRecord(const QString &name)
{
    return QJsonObject{{"event", name}, {"num", 1}};
}

QStringList storedEvents(const QString &key)
{
    QStringList names;
    // A record without an event would show as an empty string instead of vanishing, so the list is
    // as long as the store.
    for (const QJsonValue &record : MAArchive::read(key))
        names.append(record.toObject().value("event").toString());
    return names;
}

// Moves the app root away and back, so the store is read from its file
// again, as at the next launch.
void relaunch(const QString &key)
{
    const QString root = AppFolders::root();
    QTemporaryDir elsewhere;
    AppFolders::setRoot(elsewhere.path());
    // This read happens while the root points at an empty directory, so the store meets the key
    // under another path before the old root returns. The temporary directory lives until the
    // function ends, after the root is back.
    MAArchive::read(key);
    AppFolders::setRoot(root);
}
} // namespace

TEST(AnalyticsRecordsTest, TheNextLaunchReadsWhatWasAppendedAndKept)
{
    const QString key = QStringLiteral("MA_EVENT_INFO");
    // The result of an append is the number of records now held: "a" gives 1, "b" gives 2 and "c"
    // gives 3.
    for (const char *name : {"a", "b", "c"})
        EXPECT_EQ(MAArchive::append(eventRecord(name), key), qsizetype(name[0] - 'a' + 1));
    // Removing two of a, b, c leaves c, and the append then adds d behind it. Both changes must
    // have reached the file to survive the relaunch.
    MAArchive::removeFirst(2, key);
    MAArchive::append(eventRecord("d"), key);
    relaunch(key);
    EXPECT_EQ(storedEvents(key), (QStringList{"c", "d"}));

    // Asking for more than the two records left is allowed and empties the store. An empty store
    // has no file at all, rather than one of zero length.
    MAArchive::removeFirst(5, key);
    EXPECT_FALSE(QFile::exists(MAArchive::filePath(key)));
    relaunch(key);
    EXPECT_TRUE(storedEvents(key).isEmpty());
}

TEST(AnalyticsRecordsTest, DamagedLinesAreDroppedAndTheNextAppendStandsOnItsOwn)
{
    const QString key = QStringLiteral("MA_ERROR_INFO");
    QFile file(MAArchive::filePath(key));
    // QFile does not create missing directories, so the folder has to exist before the file is
    // opened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A good record, an unreadable line and one cut short by a crash.
    file.write("{\"event\":\"a\"}\n\x01garbage\n{\"event\":\"b\",\"at");
    file.close();

    EXPECT_EQ(storedEvents(key), (QStringList{"a"}));
    // The file ends in the middle of a line. If the new record were simply joined to that
    // fragment, the merged line would be unreadable and "c" would be lost at the next launch.
    MAArchive::append(eventRecord("c"), key);
    relaunch(key);
    EXPECT_EQ(storedEvents(key), (QStringList{"a", "c"}));
}

TEST(AnalyticsCipherTest, DigestsAreUpperCaseHex)
{
    EXPECT_EQ(MAEncryption::md5String(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MAEncryption::md5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(MAEncryption::sha1String("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // Each byte takes two hex digits, so 32 bytes give 64 characters and 64 bytes give 128.
    EXPECT_EQ(MAEncryption::sha256String("abc").size(), 64);
    EXPECT_EQ(MAEncryption::sha512String("abc").size(), 128);
    EXPECT_EQ(MAEncryption::stringFromBytes(QByteArray("\x0a\xff", 2)), "0AFF");
}

TEST(AnalyticsCipherTest, AesIsCbcWithPkcs7AndZeroFilledKey)
{
    // Known answer: AES-128-CBC of "abc" under key "k" and vector "v", both
    // zero-filled to 16 bytes (openssl enc -aes-128-cbc -K 6b00.. -iv 7600..).
    const QByteArray cipher = MAEncryption::AES128EncryptWithKey("abc", "k", "v");
    EXPECT_EQ(cipher.toHex(), "180d6633e337456ded3913022648db94");
    EXPECT_EQ(MAEncryption::AES128DecryptWithKey(cipher, "k", "v"), "abc");

    // PKCS7 always adds 1 to 16 bytes. Input of 16 therefore grows to 32, and empty input still
    // gives one block of 16.
    const QByteArray blockSized(16, 'x');
    EXPECT_EQ(MAEncryption::AES128EncryptWithKey(blockSized, "k", "v").size(), 32) << "a full padding block";
    EXPECT_EQ(MAEncryption::AES128EncryptWithKey("", "k", "v").size(), 16);

    // A key of 17 bytes is refused with a null result, not cut to 16. Decryption likewise gives
    // null for 5 bytes, which is no whole number of blocks.
    EXPECT_TRUE(MAEncryption::AES128EncryptWithKey("abc", "seventeen bytes!!", "v").isNull());
    EXPECT_TRUE(MAEncryption::AES128DecryptWithKey("short", "k", "v").isNull());
}

TEST(AnalyticsCipherTest, BodyCipherUsesTheConfiguredKey)
{
    const QByteArray json = R"({"clientData": [], "名": "值"})";
    // The body is Base64 text around the raw cipher, so it is decoded before its block size is
    // checked and before it is decrypted directly.
    const QByteArray body = MASecurityUtil::encryptAESData(json);
    const QByteArray raw = QByteArray::fromBase64(body);
    EXPECT_EQ(raw.size() % 16, 0);
    EXPECT_EQ(MAEncryption::AES128DecryptWithKey(raw, "qwtrzbvnhgfejcpx", "5816471581647100"), json);
    EXPECT_EQ(MASecurityUtil::decryptAESData(body), QString::fromUtf8(json));

    // The override takes effect on the next call, so the key is not fixed at first use. The same
    // JSON now encrypts differently, yet still makes the round trip.
    AppConfig::setOverride("analytics/aesKey", "0123456789abcdef");
    EXPECT_NE(MASecurityUtil::encryptAESData(json), body);
    EXPECT_EQ(MASecurityUtil::decryptAESString(QString::fromLatin1(MASecurityUtil::encryptAESData(json))),
              QString::fromUtf8(json));

    // At 31 bytes this key is over the limit, and the failure reaches the caller as a null body.
    AppConfig::setOverride("analytics/aesKey", "a key longer than sixteen bytes");
    EXPECT_TRUE(MASecurityUtil::encryptAESData(json).isNull());
}

TEST(AnalyticsCipherTest, Base64Helpers)
{
    // The character is three bytes in UTF-8, which fill four Base64 characters exactly; the two
    // bytes of "ab" below need one padding sign.
    EXPECT_EQ(MASecurityUtil::encodeBase64String(QStringLiteral("中")), "5Lit");
    EXPECT_EQ(MASecurityUtil::decodeBase64String("5Lit"), QStringLiteral("中"));
    EXPECT_EQ(MASecurityUtil::encodeBase64Data("ab"), "YWI=");
    EXPECT_EQ(MASecurityUtil::decodeBase64Data("YWI="), "ab");
    EXPECT_TRUE(MASecurityUtil::decodeBase64Data("***").isNull());
}

namespace {
// Writes a store's file as a former run left it: records named 0..count-1.
void writeStoreFile(const QString &key, qsizetype count)
{
    QFile file(MAArchive::filePath(key));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray content;
    for (qsizetype i = 0; i < count; ++i)
        content += QJsonDocument(eventRecord(QString::number(i))).toJson(QJsonDocument::Compact) + '\n';
    file.write(content);
}
} // namespace

TEST(AnalyticsRecordsTest, FullStoreDropsItsOldestTenthAndKeepsTheNewest)
{
    const QString key = QStringLiteral("MA_ACTIVITY_INFO");
    const qsizetype max = MAArchive::kMaxRecords;
    // With a limit of 1000, for example, kept would be 900. Appending record 1000 makes 1001
    // records, of which the newest 900 stay: numbers 101 to 1000. The first name is thus max + 1 -
    // kept, and the second is one higher.
    const qsizetype kept = max - max / 10;

    // Full: kept whole. One more drops the oldest tenth, on disk too.
    writeStoreFile(key, max);
    relaunch(key);
    EXPECT_EQ(MAArchive::read(key).size(), max);
    EXPECT_EQ(MAArchive::append(eventRecord(QString::number(max)), key), kept);
    relaunch(key);
    QStringList names = storedEvents(key);
    ASSERT_EQ(names.size(), kept);
    EXPECT_EQ(names.first(), QString::number(max + 1 - kept));
    EXPECT_EQ(names.last(), QString::number(max));
    const QJsonArray firstTwo = MAArchive::readFirst(key, 2);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo.at(1).toObject().value("event").toString(), QString::number(max + 2 - kept));

    // A file grown past the limit elsewhere (the crash path appends without
    // the store) is cut back when read.
    writeStoreFile(key, 2 * max);
    relaunch(key);
    names = storedEvents(key);
    ASSERT_EQ(names.size(), kept);
    EXPECT_EQ(names.last(), QString::number(2 * max - 1));
    relaunch(key);
    EXPECT_EQ(storedEvents(key).size(), kept) << "the cut is on disk";
    // The count exceeds the kept records, so this clears the store and its file.
    MAArchive::removeFirst(max, key);
    EXPECT_FALSE(QFile::exists(MAArchive::filePath(key)));
}
