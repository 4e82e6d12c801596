/*
 * Checks how JSON text and bytes become values. parseJSONValue is the strict step and reports its
 * error; getObjectFromJSONString and getObjectFromJSONData add a second attempt, in which the
 * whole text is rewritten as repairJSONText does and parsed again. Undefined stands for failure
 * throughout, because null is itself a valid JSON value. The tables cover the rules for numbers,
 * escapes, control characters and byte order marks, both where input must be refused and where it
 * must come through unchanged.
 */
#include "core/CommonJson.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kerav {
namespace {

TEST(CommonJsonTest, TopLevelFragmentsAreValues)
{
    EXPECT_EQ(Common::getObjectFromJSONString(QStringLiteral("12")), QJsonValue(12));
    EXPECT_EQ(Common::getObjectFromJSONString(QStringLiteral(" \"abc\" ")),
              QJsonValue(QStringLiteral("abc")));
    EXPECT_EQ(Common::getObjectFromJSONString(QStringLiteral("true")), QJsonValue(true));
    // A parsed null differs from undefined, so a caller can tell it from a failure.
    EXPECT_TRUE(Common::getObjectFromJSONString(QStringLiteral("null")).isNull());
    const QJsonValue object = Common::getObjectFromJSONString(QStringLiteral(R"({"a":[1,2]})"));
    ASSERT_TRUE(object.isObject());
    EXPECT_EQ(object.toObject().value(QStringLiteral("a")).toArray().size(), 2);
    EXPECT_TRUE(Common::getObjectFromJSONString(QStringLiteral("[]")).isArray());
}

TEST(CommonJsonTest, NothingOrNotOneValueIsUndefined)
{
    // Exactly one value has to fill the text. "1,2" would be fine between brackets but is two
    // values at the top level, and "12 x" has something left over after the number.
    const char *bad[] = {"", "   ", "1,2", "[1],[2", "{\"a\":}", "12 x", "\"open", "]["};
    for (const char *text : bad)
        EXPECT_TRUE(Common::getObjectFromJSONString(QString::fromUtf8(text)).isUndefined()) << text;
    EXPECT_TRUE(Common::getObjectFromJSONString(QString()).isUndefined());
    EXPECT_TRUE(Common::getObjectFromJSONData(QByteArray()).isUndefined());
}

TEST(CommonJsonTest, RepairAfterAFailedFirstParse)
{
    const struct
    {
        // The text with 0x1A is split into two literals because a hex escape takes in all hex
        // digits that follow it, and "b" is one.
        const char *text;
        const char *value;
    } cases[] = {
        // A raw tab inside a string is not JSON; the repair makes it four spaces.
        {"{\"s\":\"a\tb\"}", "a    b"},
        // Carriage returns go, the other control characters stay put.
        {"{\"s\":\"a\r\nb\"}", nullptr},
        {"{\"s\":\"a\rb\"}", "ab"},
        // A lone backslash becomes "/".
        {"{\"s\":\"C:\\Temp\"}", "C:/Temp"},
        {"{\"s\":\"\\uZZZZ\"}", "/uZZZZ"},
        // 0x1A becomes "_".
        {"{\"s\":\"a\x1A"
         "b\"}",
         "a_b"},
    };
    for (const auto &c : cases) {
        const QJsonValue value = Common::getObjectFromJSONString(QString::fromUtf8(c.text));
        if (!c.value) {
            EXPECT_TRUE(value.isUndefined()) << c.text;
            continue;
        }
        ASSERT_TRUE(value.isObject()) << c.text;
        EXPECT_EQ(value.toObject().value(QStringLiteral("s")).toString(), QString::fromUtf8(c.value))
            << c.text;
    }
}

TEST(CommonJsonTest, RepairTouchesValidJsonNever)
{
    // Escapes are kept when the first parse succeeds.
    const QJsonValue value = Common::getObjectFromJSONString(QStringLiteral(R"({"s":"a\\b\tc\"d"})"));
    // The raw literal holds a backslash and a "t", which is a proper escape, so the tab is decoded
    // and not widened to four spaces.
    EXPECT_EQ(value.toObject().value(QStringLiteral("s")).toString(), QStringLiteral("a\\b\tc\"d"));
}

TEST(CommonJsonTest, RepairAppliesToTheWholeText)
{
    // Escapes elsewhere become "/" too once the repair runs, which may break
    // the second parse: both parses failing answers undefined.
    const QJsonValue value =
        Common::getObjectFromJSONString(QStringLiteral("{\"a\":\"x\\\"y\",\"b\":\"\t\"}"));
    // The raw tab in "b" triggers the repair, which also turns the \" in "a" into /". That quote
    // now ends the string after x/, and the y behind it breaks the second parse.
    EXPECT_TRUE(value.isUndefined());
}

TEST(CommonJsonTest, BytesParseLikeText)
{
    EXPECT_EQ(Common::getObjectFromJSONData(QByteArrayLiteral("12")), QJsonValue(12));
    // The raw tab shows that bytes get the same repair as text, and the character before it that
    // UTF-8 survives the rewriting.
    const QJsonValue value = Common::getObjectFromJSONData(QByteArray("[\"名\tx\"]"));
    ASSERT_TRUE(value.isArray());
    EXPECT_EQ(value.toArray().at(0).toString(), QStringLiteral("名    x"));
}

TEST(CommonJsonTest, ByteOrderMarksInStringsAreKept)
{
    const QString mark(QChar(0xFEFF));
    const struct
    {
        const char *json;
        QString first;
    } cases[] = {
        {"[\"\xEF\xBB\xBF\"]", mark},
        {"[\"\xEF\xBB\xBF\xEF\xBB\xBF\"]", mark + mark},
        {"[\"\xEF\xBB\xBF\xE4\xBD\xA0\"]", mark + QStringLiteral("你")},
        {"[\"x\xEF\xBB\xBF\"]", QStringLiteral("x") + mark},
        {"[\"\\\"\xEF\xBB\xBF\"]", QStringLiteral("\"") + mark},
        {"[\"\\uFEFF\"]", mark},
        {"\"\xEF\xBB\xBF\"", mark},
        // Repaired after a failed first parse.
        {"[\"\xEF\xBB\xBF\t\"]", mark + QStringLiteral("    ")},
    };
    for (const auto &c : cases) {
        const QJsonValue value = Common::getObjectFromJSONData(QByteArray(c.json));
        // One case is a bare string and not an array, so it is compared itself.
        const QJsonValue first = value.isArray() ? value.toArray().at(0) : value;
        EXPECT_EQ(first.toString(), c.first) << c.json;
        // Text and bytes have to agree. The JSON starts with a bracket or a quote, so fromUtf8
        // finds no mark at the front to strip.
        EXPECT_EQ(Common::getObjectFromJSONString(QString::fromUtf8(c.json)), value) << c.json;
    }
    // Two users whose ids differ only by the mark stay two.
    const QJsonArray users =
        Common::getObjectFromJSONData("[{\"id\":\"\xEF\xBB\xBF\"},{\"id\":\"\"}]").toArray();
    // Without the mark both ids would be the empty string, and two users would look like one.
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users.at(0).toObject().value("id").toString(), mark);
    EXPECT_EQ(users.at(1).toObject().value("id").toString(), QString());
    // The same loss in keys would be worse: both would be "", and one of the two values would
    // vanish from the object.
    const QJsonObject keys = Common::getObjectFromJSONData("{\"\xEF\xBB\xBF\":1,\"\":2}").toObject();
    EXPECT_EQ(keys.value(mark), QJsonValue(1));
    EXPECT_EQ(keys.value(QString()), QJsonValue(2));
}

// The checks and the search for marks share one pass over the bytes: after a
// mark the pass must still be inside the string, and after the string's end
// outside it.
TEST(CommonJsonTest, MarksDoNotPutTheChecksOutOfStep)
{
    const QString mark(QChar(0xFEFF));
    // ".5" and "1." are plain text inside a string, yet a bare 1. after a string with a mark is
    // still refused, and so is a bad escape right behind the mark. EF BC 81 begins with the same
    // byte as the mark but is another character. Texts that end after one or two bytes of the mark
    // are refused as well.
    const struct
    {
        const char *json;
        QJsonValue expected; // undefined: rejected
    } cases[] = {
        {"[\"\xEF\xBB\xBF.5\"]", QJsonArray{mark + QStringLiteral(".5")}},
        {"[\"\xEF\xBB\xBF\",1.]", QJsonValue(QJsonValue::Undefined)},
        {"[\"\xEF\xBB\xBF\",\"1.\"]", QJsonArray{mark, QStringLiteral("1.")}},
        {"[\"\xEF\xBB\xBF\\q\"]", QJsonValue(QJsonValue::Undefined)},
        {"[\"\xEF\xBB\xBF\\u00e9\"]", QJsonArray{mark + QStringLiteral("é")}},
        {"[\"\xEF\xBC\x81\"]", QJsonArray{QStringLiteral("！")}},
        {"[\"\xEF\xBB", QJsonValue(QJsonValue::Undefined)},
        {"\"\xEF", QJsonValue(QJsonValue::Undefined)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        QJsonParseError error{};
        const QJsonValue value = Common::parseJSONValue(QByteArray(c.json), &error);
        EXPECT_EQ(value, c.expected);
        // The error and the value must agree: NoError exactly when a value is defined.
        EXPECT_EQ(error.error == QJsonParseError::NoError, !c.expected.isUndefined());
    }
}

// The checks skip plain text in blocks of bytes: what needs a look is found
// wherever it falls in a block, and near the end of the text.
TEST(CommonJsonTest, TheChecksFindEveryByteThatNeedsALook)
{
    const QString mark(QChar(0xFEFF));
    const struct
    {
        const char *inner;
        QString expected; // null: rejected
    } cases[] = {
        {"\t", QString()},      {"\x1F", QString()},
        {"\\q", QString()},     {"\\n", QStringLiteral("\n")},
        {"\xEF\xBB\xBF", mark}, {"\xC2\xA0", QStringLiteral("\u00A0")},
    };
    for (const auto &c : cases) {
        // Eighteen offsets in a row cover every position within a block of up to 16 bytes,
        // wherever the first block starts. The tails of 0, 1, 7 and 20 letters place the sequence
        // right before the closing quote, near it, and well away from it.
        for (int before = 0; before < 18; ++before) {
            for (int after : {0, 1, 7, 20}) {
                SCOPED_TRACE(QByteArray(c.inner).toHex().toStdString() + " at " + std::to_string(before) +
                             ", then " + std::to_string(after));
                const QByteArray json =
                    "[\"" + QByteArray(before, 'a') + c.inner + QByteArray(after, 'b') + "\"]";
                // This call makes no repair, so a raw tab is refused here, though
                // getObjectFromJSONData would widen it to spaces.
                const QJsonValue value = Common::parseJSONValue(json);
                // Null, not merely empty, marks a case to be refused.
                if (c.expected.isNull()) {
                    EXPECT_TRUE(value.isUndefined());
                    continue;
                }
                EXPECT_EQ(value.toArray().at(0).toString(),
                          QString(before, u'a') + c.expected + QString(after, u'b'));
            }
        }
    }
}

TEST(CommonJsonTest, NumbersFollowJsonStrictly)
{
    // A decimal point needs a digit on both sides, and a minus sign needs a number after it.
    // Quoted, the same characters are ordinary text, so "\"1.\"" parses.
    const struct
    {
        const char *text;
        bool parses;
    } cases[] = {
        {"1.", false},         {".0", false},    {"[1.]", false},  {"{\"a\":.5}", false},
        {"1.e5", false},       {"-.5", false},   {"[-]", false},   {"{\"a\":1.,\"b\":\"\t\"}", false},
        {"1.5", true},         {"-0", true},     {"1e5", true},    {"[1E+2,0.5e-3]", true},
        {"{\"a\":-12}", true}, {"\"1.\"", true}, {"\".5\"", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QJsonParseError error{};
        EXPECT_EQ(Common::parseJSONValue(QByteArray(c.text), &error).isUndefined(), !c.parses);
        EXPECT_EQ(error.error == QJsonParseError::NoError, c.parses);
        // The repair must not loosen this: in {"a":1.,"b":"<tab>"} it mends the tab, but 1. is
        // still not a number.
        EXPECT_EQ(Common::getObjectFromJSONString(QString::fromUtf8(c.text)).isUndefined(), !c.parses);
    }
    // The repair of raw control characters goes on working beside numbers.
    const QJsonValue repaired = Common::getObjectFromJSONString(QStringLiteral("{\"n\":1.5,\"s\":\"a\tb\"}"));
    EXPECT_EQ(repaired.toObject().value(QStringLiteral("n")).toDouble(), 1.5);
    EXPECT_EQ(repaired.toObject().value(QStringLiteral("s")).toString(), QStringLiteral("a    b"));
}

// A whole number beyond 64 bits (a 20-digit id) keeps its digits as text;
// numbers within 64 bits, with a fraction or an exponent stay numbers.
TEST(CommonJsonTest, WholeNumbersBeyond64BitsKeepTheirDigits)
{
    // The limits themselves, 9223372036854775807 and -9223372036854775808, stay numbers; one step
    // beyond either becomes text. A double carries 53 bits, too few for the last digits of
    // 12345678901234567890. Length alone does not decide: 1e0000000000000000000001 has an exponent
    // and is simply 10, and digits inside a string are left alone, even after an escaped quote.
    const struct
    {
        const char *json;
        QJsonValue expected;
    } cases[] = {
        {"{\"id\":12345678901234567890}", QJsonObject{{"id", "12345678901234567890"}}},
        {"[-9223372036854775809,9223372036854775808]",
         QJsonArray{"-9223372036854775809", "9223372036854775808"}},
        {"[9223372036854775807,-9223372036854775808]",
         QJsonArray{qint64(9223372036854775807LL), std::numeric_limits<qint64>::min()}},
        {"[12345678901234567890.5,1e0000000000000000000001,\"12345678901234567890\"]",
         QJsonArray{12345678901234567890.5, 10, "12345678901234567890"}},
        {"[\"a\\\"12345678901234567890\",1]", QJsonArray{"a\"12345678901234567890", 1}},
        {"123456789012345678901234", QJsonValue("123456789012345678901234")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        QJsonParseError error{};
        EXPECT_EQ(Common::parseJSONValue(QByteArray(c.json), &error), c.expected);
        // Keeping the digits as text is a normal result, not a parse error.
        EXPECT_EQ(error.error, QJsonParseError::NoError);
    }
}

TEST(CommonJsonTest, RepairOfALargeTextKeepsEveryCharacter)
{
    // Two million tabs, carriage returns and backslashes among letters.
    QString text;
    for (int i = 0; i < 500000; ++i)
        text += QStringLiteral("\t\r\\\tx");
    const QString repaired = Common::repairJSONText(text);
    // Each round turns five characters into ten: a tab gives four spaces, the return nothing, the
    // backslash one "/", the second tab four spaces, and x stays. At this size, a repair that
    // shifted the rest of the text at every replacement would be very slow.
    ASSERT_EQ(repaired.size(), 500000 * 10);
    EXPECT_EQ(repaired.left(20), QStringLiteral("    /    x    /    x"));
    EXPECT_EQ(Common::repairJSONText(QStringLiteral("a\x1A\u738B\t")), QStringLiteral("a_\u738B    "));
}

} // namespace
} // namespace kerav
