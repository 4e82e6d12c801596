/*
 * Checks the text helpers of Common: filling in for null values, simple HTML, digests, escaping
 * for the log, and the wording of device descriptions. Most tests compare literal input with
 * literal output. The machine model is read from small files in a folder passed by the caller, so
 * a temporary folder can play that part. The final test depends on the machine it runs on and
 * therefore builds its expected text from the same sources.
 */
#include "core/CommonText.h"
#include "platform/DeviceInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kerav {
namespace {

TEST(CommonTextTest, CheckStrValue)
{
    // Null in its various forms, an empty variant, a nullptr or a JSON null inside a variant,
    // becomes an empty string. Other values pass through with their type, so 5 stays a number.
    EXPECT_EQ(Common::checkStrValue(QVariant()), QVariant(QStringLiteral("")));
    EXPECT_EQ(Common::checkStrValue(QVariant::fromValue(nullptr)), QVariant(QStringLiteral("")));
    EXPECT_EQ(Common::checkStrValue(QVariant(QJsonValue())), QVariant(QStringLiteral("")));
    // Tested with isNull because QString treats null and empty as equal in a comparison.
    EXPECT_FALSE(Common::checkStrValue(QVariant(QString())).toString().isNull());
    EXPECT_EQ(Common::checkStrValue(QVariant(5)), QVariant(5));
    EXPECT_EQ(Common::checkStrValue(QVariant(QStringLiteral("abc"))), QVariant(QStringLiteral("abc")));

    EXPECT_EQ(Common::checkStrValue(QJsonValue(QJsonValue::Null)), QJsonValue(QStringLiteral("")));
    EXPECT_EQ(Common::checkStrValue(QJsonValue(QJsonValue::Undefined)), QJsonValue(QStringLiteral("")));
    EXPECT_EQ(Common::checkStrValue(QJsonValue(5)), QJsonValue(5));
    EXPECT_EQ(Common::checkStrValue(QJsonValue(QStringLiteral("t"))), QJsonValue(QStringLiteral("t")));

    const QString empty = Common::checkStrValue(QString());
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(Common::checkStrValue(QStringLiteral("x")), QStringLiteral("x"));
}

TEST(CommonTextTest, SmallTextHelpers)
{
    EXPECT_TRUE(Common::replaceLineBreak(QStringLiteral("")).isNull());
    EXPECT_EQ(Common::replaceLineBreak(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
    EXPECT_EQ(Common::localStr(QStringLiteral("ERROR_TO_DATA"), QStringLiteral("数据异常,请稍后再试")),
              QStringLiteral("数据异常,请稍后再试"));
    // The match ignores case but has to be at the start of the text: "xhttp" contains "http" and
    // still fails.
    EXPECT_TRUE(Common::IsSubString(QStringLiteral("HTTP://x"), QStringLiteral("http")));
    EXPECT_FALSE(Common::IsSubString(QStringLiteral("xhttp"), QStringLiteral("http")));
    EXPECT_EQ(Common::getKey(7), QStringLiteral("index7"));
}

TEST(CommonTextTest, SimpleHtmlReplacesBreaksThenSpaces)
{
    // The three lower-case spellings of the tag become a return and a line feed; the upper-case
    // one is left as it is.
    EXPECT_EQ(Common::doSimpleHtmlText(QStringLiteral("a<br/>b<br>c<br />d&nbsp;e<BR>")),
              QStringLiteral("a\r\nb\r\nc\r\nd e<BR>"));
}

TEST(CommonTextTest, HtmlToPlainText)
{
    // Entities have to be decoded after the tags are gone, or &lt;c&gt; would turn into a tag and
    // be removed with the others.
    EXPECT_EQ(Common::htmlTextToPlainText(QStringLiteral("<p>a &amp; <b>b</b>&nbsp;&lt;c&gt;</p>")),
              QStringLiteral("a & b <c>"));
    EXPECT_EQ(Common::htmlTextToPlainText(QStringLiteral("")), QStringLiteral(""));
}

TEST(CommonTextTest, DigestAndHex)
{
    EXPECT_EQ(Common::getMD5Value(QStringLiteral("")), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // UTF-8 bytes of the text.
    EXPECT_EQ(Common::getMD5Value(QStringLiteral("中")), QStringLiteral("AED1DFBC31703955E64806B799B67645"));
    // The length is given because the first byte is zero, where a C string would end. Each byte
    // takes two digits, so 0x0f is "0F".
    EXPECT_EQ(Common::dataToHexString(QByteArray("\x00\x0f\xab\xff", 4)), QStringLiteral("000FABFF"));
    EXPECT_EQ(Common::dataToHexString(QByteArray()), QStringLiteral(""));
}

TEST(CommonTextTest, LogTextWritesControlCharactersAsEscapes)
{
    const struct
    {
        QString in, out;
    } cases[] = {
        {"张三", "张三"},
        {"", ""},
        {"a\tb\r\nc", "a\\tb\\r\\nc"},
        {"\x1b[2J\x1b]0;t\x07", "\\x1b[2J\\x1b]0;t\\x07"},
        {QString(QChar(0)) + "\x7f", "\\x00\\x7f"},
        {QString(QChar(0x9b)) + "31m", "\\x9b31m"},
        {QString(QChar(0x202e)) + "gpj.exe" + QChar(0x2028), "\\u202egpj.exe\\u2028"},
        {"a\\x1b", "a\\x1b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Common::logText(c.in), c.out) << c.in.toStdString();
}

TEST(CommonTextTest, DeviceModelNames)
{
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {
        {"iPhone1,1", "iPhone"},     {"iPhone3,3", "iPhone 4"},  {"iPhone7,2", "iPhone 6 Plus"},
        {"iPod5,1", "iPod touch 5"}, {"iPad2,5", "iPad Mini 1"}, {"iPad5,4", "iPad air 2"},
        {"x86_64", "iOS Simulator"}, {"i386", "iOS Simulator"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Common::getDeviceModelName(QString::fromLatin1(c.code)), QString::fromLatin1(c.name));
    // An unlisted code is carried inside the fallback text, so the report still tells which device
    // it was.
    EXPECT_EQ(Common::getDeviceModelName(QStringLiteral("iPhone8,1")),
              QStringLiteral("最新iOS设备,型号：iPhone8,1"));
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not the
// test. Opening with WriteOnly empties an existing file, which the test below relies on when it
// writes a name twice. The destructor closes the file, so its content is on hand before the next
// read.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(CommonTextTest, MachineModelFromDmi)
{
    QTemporaryDir dir;
    // Missing files are no error; the model is then just empty.
    EXPECT_EQ(Common::readMachineModel(dir.path()), QStringLiteral(""));

    writeFile(dir.filePath(QStringLiteral("sys_vendor")), "LENOVO\n");
    EXPECT_EQ(Common::readMachineModel(dir.path()), QStringLiteral("LENOVO"));
    writeFile(dir.filePath(QStringLiteral("product_name")), "20XW0055GE\n");
    // Both parts lose their trailing line feed and are joined by one space, vendor first. The
    // steps build on each other, since the vendor file stays from the step before.
    EXPECT_EQ(Common::readMachineModel(dir.path()), QStringLiteral("LENOVO 20XW0055GE"));
    // No vendor twice.
    writeFile(dir.filePath(QStringLiteral("product_name")), "Lenovo ThinkPad\n");
    // The product already starts with the vendor in another case, so this check has to ignore
    // case.
    EXPECT_EQ(Common::readMachineModel(dir.path()), QStringLiteral("Lenovo ThinkPad"));
    // Vendor placeholders count as nothing.
    writeFile(dir.filePath(QStringLiteral("product_name")), "To be filled by O.E.M.\n");
    writeFile(dir.filePath(QStringLiteral("sys_vendor")), "System manufacturer\n");
    EXPECT_EQ(Common::readMachineModel(dir.path()), QStringLiteral(""));
}

TEST(CommonTextTest, DevicePlatformNamesModelSystemAndVersion)
{
    const QString text = Common::getDevicePlatform();
    QString model = Common::readMachineModel();
    // Without a usable model the kernel type and the processor architecture take its place, as in
    // "linux x86_64".
    if (model.isEmpty())
        model = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::currentCpuArchitecture();
    EXPECT_EQ(text, model + QLatin1Char(',') + DeviceInfo::systemName() + QLatin1Char(':') +
                        DeviceInfo::systemVersion());
    // Thanks to that fallback the text does not start with a bare comma.
    EXPECT_FALSE(model.isEmpty());
}

} // namespace
} // namespace kerav
