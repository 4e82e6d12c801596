// The fixed readers of reply members.
#include "net/ReplyValue.h"
#include "core/Counts.h"
#include "net/ReplyFields.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using kerav::ReplyValue;

// Fixes how loosely typed reply members become C++ values: what stands in for a missing or null
// member, and what happens to numbers too large for their type. Each table row passes one JSON
// value through one or more readers, so their differences show side by side. Two policies run
// through the tests: integer, count and byteSize hold a number at the nearest limit, while inRange
// gives nothing for one outside its limits. ReplyFields reads the same kinds of value by member
// name.
TEST(ReplyValue, ReadersAndTheirDefaults)
{
    // Undefined is what a JSON object gives for a member it lacks, and Null is a member sent as
    // null. These readers treat both alike.
    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    struct Case
    {
        const char *name;
        QJsonValue in;
        QString text, numberText;
        // Fractions are cut, so 2.5 reads as 2, and text that is no number reads as 0. The big id
        // must also come out as plain digits, without an exponent.
        qint64 integer;
        double real;
    } cases[] = {
        {"missing", missing, "", "", 0, 0},
        {"null", null, "", "", 0, 0},
        {"id number", 1234, "1234", "1234", 1234, 1234},
        {"big id", 9007199254740991.0, "9007199254740991", "9007199254740991", 9007199254740991LL,
         9007199254740991.0},
        {"decimal", 2.5, "2.5", "2.5", 2, 2.5},
        {"numeric text", "42", "42", "42", 42, 42},
        {"text", "abc", "abc", "abc", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyValue::text(c.in), c.text);
        // Comparing with "" also passes for a null QString, so the promise of a text that is not
        // null needs its own check.
        EXPECT_FALSE(ReplyValue::text(c.in).isNull());
        EXPECT_EQ(ReplyValue::numberText(c.in), c.numberText);
        EXPECT_EQ(ReplyValue::integer(c.in), c.integer);
        EXPECT_DOUBLE_EQ(ReplyValue::real(c.in), c.real);
    }
    // The caller's default takes the place of 0 when the member is missing.
    EXPECT_EQ(ReplyValue::integer(missing, -1), -1);
}

TEST(ReplyValue, PageFlag)
{
    // Without a usable "lastPage" the answer is false, so a page counts as the last only when the
    // reply says so.
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{}), QVariant(false));
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{{"lastPage", QJsonValue::Null}}), QVariant(false));
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{{"lastPage", true}}), QVariant(true));
}

TEST(ReplyValue, FlagsOptionalIdsAndLargeNumbers)
{
    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    struct Case
    {
        const char *name;
        QJsonValue in;
        // A number is true unless it is 0, so -2 is true. Texts are judged by content: "1" and
        // "true" are true, "0" and "no" are not.
        bool flag;
    } flags[] = {
        {"missing", missing, false},
        {"null", null, false},
        {"true", true, true},
        {"false", false, false},
        {"1", 1, true},
        {"0", 0, false},
        {"-2", -2, true},
        {"text 1", "1", true},
        {"text 0", "0", false},
        {"text true", "true", true},
        {"text no", "no", false},
    };
    for (const auto &c : flags) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyValue::boolean(c.in), c.flag);
    }

    // Here a null QString means that no number was sent, which keeps it apart from a sent 0 and
    // from a sent empty text.
    EXPECT_TRUE(ReplyValue::optionalNumberText(missing).isNull());
    EXPECT_TRUE(ReplyValue::optionalNumberText(null).isNull());
    EXPECT_EQ(ReplyValue::optionalNumberText(0), "0");
    EXPECT_EQ(ReplyValue::optionalNumberText(""), "");
    EXPECT_FALSE(ReplyValue::optionalNumberText("").isNull());

    // Whole numbers beyond a double's exact range stay exact; numbers beyond
    // 64 bits are held at its ends.
    const QJsonObject big =
        QJsonDocument::fromJson("{\"id\":9007199254740993,\"huge\":1e30,\"low\":-1e30}").object();
    // This is 2^53 + 1, which a double cannot hold; a reader going through double would give a
    // number ending in 992.
    EXPECT_EQ(ReplyValue::integer(big.value("id")), 9007199254740993LL);
    EXPECT_EQ(ReplyValue::integer(big.value("huge")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(ReplyValue::integer(big.value("low")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(ReplyValue::integer("1e30"), std::numeric_limits<qint64>::max());
    // The fraction is cut towards zero, giving -3 and not -4.
    EXPECT_EQ(ReplyValue::integer(-3.7), -3);
}

// The readers whose fields tell a missing member from the JSON null.
TEST(ReplyFields, MissingAndNullReadApartWhereTheNameSaysSo)
{
    // No member is named "missing", so that row reads an absent one.
    const kerav::ReplyFields in(QJsonObject{{"null", QJsonValue::Null}, {"id", 7}, {"text", "t"}});
    struct Case
    {
        const char *key;
        // idOrNone gives a null text for both absent and null, and idUnlessMissing only for
        // absent, with "" for null. idOr puts its default in both places. textAsSent accepts JSON
        // strings only, so the number 7 gives a null text.
        QString idOrNone, idUnlessMissing, idOr, textAsSent;
        // The given -1 stands for a JSON null only; an absent member and a text that is no number
        // both read as 0.
        qint64 integerNullAs;
    } cases[] = {
        {"missing", QString(), QString(), "0", QString(), 0},
        {"null", QString(), "", "0", QString(), -1},
        {"id", "7", "7", "7", QString(), 7},
        {"text", "t", "t", "t", "t", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(in.idOrNone(c.key), c.idOrNone);
        // Equality takes a null and an empty text as the same, so whether each result is null is
        // compared separately.
        EXPECT_EQ(in.idOrNone(c.key).isNull(), c.idOrNone.isNull());
        EXPECT_EQ(in.idUnlessMissing(c.key), c.idUnlessMissing);
        EXPECT_EQ(in.idUnlessMissing(c.key).isNull(), c.idUnlessMissing.isNull());
        EXPECT_EQ(in.idOr(c.key, "0"), c.idOr);
        EXPECT_EQ(in.textAsSent(c.key), c.textAsSent);
        EXPECT_EQ(in.textAsSent(c.key).isNull(), c.textAsSent.isNull());
        EXPECT_EQ(in.integerNullAs(c.key, -1), c.integerNullAs);
    }
}

// Counts come in held inside [0, Counts::kMax], sizes inside [0, the largest
// size], reals finite: what reads them may add to them or convert them.
TEST(ReplyValue, CountsSizesAndRealsAreBounded)
{
    using kerav::Counts::kMax;
    const QJsonObject reply = QJsonDocument::fromJson(R"({"huge":1e300,"low":-1e300})").object();
    struct Case
    {
        const char *name;
        QJsonValue in;
        // With a default of -1, a count of -1 can only mean missing or null, since a sent -1 is
        // raised to 0. Text that is no number also gives 0, not the default.
        qint64 count, byteSize;
        // Reals are not clamped, so 1e300 passes, but an infinity becomes 0 while the same text
        // gives a count its upper limit.
        double real;
    } cases[] = {
        {"missing", QJsonValue(QJsonValue::Undefined), -1, 0, 0},
        {"null", QJsonValue(QJsonValue::Null), -1, 0, 0},
        {"count", 12, 12, 12, 12},
        {"count text", "12", 12, 12, 12},
        {"huge text", "1e300", kMax, ReplyValue::kMaxByteSize, 1e300},
        {"huge number", reply.value("huge"), kMax, ReplyValue::kMaxByteSize, 1e300},
        {"largest 64-bit", "9223372036854775807", kMax, ReplyValue::kMaxByteSize, 9223372036854775807.0},
        {"below zero", -1, 0, 0, -1},
        {"far below zero", reply.value("low"), 0, 0, -1e300},
        {"nan", "nan", 0, 0, 0},
        {"infinity", "inf", kMax, ReplyValue::kMaxByteSize, 0},
        {"minus infinity", "-inf", 0, 0, 0},
        {"text", "abc", 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyValue::count(c.in, -1), c.count);
        EXPECT_EQ(ReplyValue::byteSize(c.in), c.byteSize);
        EXPECT_DOUBLE_EQ(ReplyValue::real(c.in), c.real);
    }
    const kerav::ReplyFields in(QJsonObject{{"null", QJsonValue::Null}, {"n", "1e300"}});
    // countNullAs uses its default for null alone, so an absent member is 0 here, where count()
    // gives the default for both.
    EXPECT_EQ(in.countNullAs("null", -1), -1);
    EXPECT_EQ(in.countNullAs("missing", -1), 0);
    EXPECT_EQ(in.countNullAs("n", -1), kMax);
}

TEST(Counts, ArithmeticSaturates)
{
    using namespace kerav::Counts;
    const struct
    {
        // Both the starting number and the result are held in range. The largest 64-bit number
        // plus 1, or the lowest minus 1, would overflow if simply added, so the limits have to act
        // before the addition.
        qint64 n, delta, sum;
    } cases[] = {
        {0, 1, 1},
        {5, -1, 4},
        {0, -1, 0},
        {kMax, 1, kMax},
        {std::numeric_limits<qint64>::max(), 1, kMax},
        {std::numeric_limits<qint64>::min(), -1, 0},
        {1, std::numeric_limits<qint64>::max(), kMax},
        {1, std::numeric_limits<qint64>::min(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plus(c.n, c.delta), c.sum) << c.n << " + " << c.delta;
}

// Picture and video addresses from outside are web addresses or server paths.
TEST(ReplyFields, PictureAddressesAreWebAddressesOnly)
{
    using kerav::ReplyFields;
    using kerav::ServerURL;
    const struct
    {
        QString in, out;
    } cases[] = {
        {"", ""},
        {"http://cdn.example.com/a.png", "http://cdn.example.com/a.png"},
        {"HTTPS://cdn.example.com/a.png", "HTTPS://cdn.example.com/a.png"},
        {"img/a.png", ServerURL::getWholeURL(QStringLiteral("img/a.png"))},
        {"/img/a.png", ServerURL::getWholeURL(QStringLiteral("/img/a.png"))},
        {"图片:1.png", ServerURL::getWholeURL(QStringLiteral("图片:1.png"))},
        {"file:///home/u/x.png#http://", ""},
        {"FILE:/etc/passwd?http://", ""},
        {"data:image/png;base64,AAAA//http://", ""},
        {"ftp://example.com/http://a.png", ""},
        {"javascript:alert(1)//http://", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // The form that takes a value and the one that takes a member name must agree for each
        // address.
        EXPECT_EQ(ReplyFields::wholeIfRelative(QJsonValue(c.in)), c.out);
        EXPECT_EQ(ReplyFields(QJsonObject{{"picture", c.in}}).wholeIfRelative("picture"), c.out);
    }
}

// A field's range: ids and times are read whole inside it, and a number past
// it, beyond 64 bits too, is none rather than the nearest limit.
TEST(ReplyValue, NumbersAreReadInTheirFieldsRange)
{
    // Here kMax is the 64-bit limit itself, not the limit for counts.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    struct Case
    {
        const char *name;
        QJsonValue value;
        qint64 min, max;
        // An optional keeps "no number" apart from a number that was read, which a default of 0
        // could not do.
        std::optional<qint64> read;
    };
    // Spaces around a number in text are ignored and 12.9 is cut to 12. Text one past the 64-bit
    // limit gives nothing, though the limit itself is read exactly; as doubles the two would be
    // the same number.
    const Case cases[] = {
        {"inside", 1330, 0, 2359, 1330},
        {"at the top", 2359, 0, 2359, 2359},
        {"past the top", 2400, 0, 2359, std::nullopt},
        {"below", -1, 0, 2359, std::nullopt},
        {"a fraction cut", 12.9, 0, 2359, 12},
        {"text", " 930 ", 0, 2359, 930},
        {"the 64-bit limit", QJsonValue(kMax), 0, kMax, kMax},
        {"the 64-bit limit as text", "9223372036854775807", 0, kMax, kMax},
        {"the lowest 64-bit number", QJsonValue(kMin), kMin, kMax, kMin},
        {"one past 64 bits as text", "9223372036854775808", 0, kMax, std::nullopt},
        {"1e300", 1e300, kMin, kMax, std::nullopt},
        {"-1e300", -1e300, kMin, kMax, std::nullopt},
        {"1e300 as text", "1e300", kMin, kMax, std::nullopt},
        {"nan as text", "nan", kMin, kMax, std::nullopt},
        {"not a number", "x", kMin, kMax, std::nullopt},
        {"missing", QJsonValue(QJsonValue::Undefined), kMin, kMax, std::nullopt},
        {"null", QJsonValue(QJsonValue::Null), kMin, kMax, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that span 0 to the 64-bit limit are also read through numberId, which turns a
        // refused number into 0.
        EXPECT_EQ(ReplyValue::inRange(c.value, c.min, c.max), c.read);
        // An id held as a number: its 64-bit range, else 0.
        if (c.min == 0 && c.max == kMax)
            EXPECT_EQ(kerav::ReplyFields(QJsonObject{{"id", c.value}}).numberId("id"), c.read.value_or(0));
    }
}
