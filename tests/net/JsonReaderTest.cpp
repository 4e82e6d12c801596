// The request layer's JSON reader: fragments and the one repair.
#include "net/VNetworkFramework.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ctime>

using kerav::VNetworkFramework;

TEST(JsonReader, ReadsDocumentsFragmentsAndRepairs)
{
    // Where a first parse fails, the expected values show the repair: a raw tab becomes four
    // spaces, a CR vanishes, a backslash becomes a slash. CR LF still gives nothing, because the
    // line feed that remains is not allowed inside a string. With one bad escape the good ones
    // change as well, so \n and \q become /n and /q.
    struct Case
    {
        const char *name;
        QByteArray data;
        QJsonValue expected; // undefined: nothing comes out
    } cases[] = {
        {"object", R"({"a":1})", QJsonObject{{"a", 1}}},
        {"array with spaces", "  [1, 2] ", QJsonArray{1, 2}},
        {"bare number", "12", 12},
        {"bare string", R"("x")", "x"},
        {"bare true", "true", true},
        {"empty", "", QJsonValue(QJsonValue::Undefined)},
        {"two values", "1,2", QJsonValue(QJsonValue::Undefined)},
        {"sneaky close", "1],[2", QJsonValue(QJsonValue::Undefined)},
        {"plain text", "hello world", QJsonValue(QJsonValue::Undefined)},
        {"raw tab in a string", "{\"a\":\"x\ty\"}", QJsonObject{{"a", "x    y"}}},
        {"raw CR removed", "{\"a\":\"x\r\ny\"}", QJsonValue(QJsonValue::Undefined)},
        {"CR only", "{\"a\":\"x\ry\"}", QJsonObject{{"a", "xy"}}},
        {"bad escape becomes slash", R"({"p":"C:\q"})", QJsonObject{{"p", "C:/q"}}},
        {"repair reaches every escape", "{\"p\":\"a\\nb\\q\"}", QJsonObject{{"p", "a/nb/q"}}},
        {"0x1A", "{\"a\":\"x\x1Ay\"}", QJsonObject{{"a", "x_y"}}},
        {"not UTF-8", "{\"a\":\"\xff\t\"}", QJsonValue(QJsonValue::Undefined)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonValue got = VNetworkFramework::getObjectFromJSONData(c.data);
        // A document holds only an array or an object, so the value is wrapped to print a bare one
        // too; an undefined value prints as null.
        EXPECT_EQ(got, c.expected)
            << QJsonDocument(QJsonArray{got}).toJson(QJsonDocument::Compact).toStdString();
    }
}

TEST(JsonReader, ValidEscapesSurviveWhenTheFirstParseSucceeds)
{
    // In the raw literal \n is two characters, a valid escape. Had the repair run, the result
    // would be "x/ny".
    const QJsonValue got = VNetworkFramework::getObjectFromJSONData(R"({"a":"x\ny"})");
    EXPECT_EQ(got.toObject().value("a").toString(), "x\ny");
}

namespace {
// CPU time of the calling thread: other work on a busy machine does not
// count.
qint64 threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

TEST(JsonReader, TwoMegabytesOfTabsAreRepairedWellUnderASecond)
{
    // Replacing the tabs in place took seconds here.
    const QByteArray body = "[\"" + QByteArray(2 * 1024 * 1024, '\t') + "\"]";
    // Taken after the body is built, so only the reader's own work is measured.
    const qint64 start = threadCpuMs();
    const QJsonValue got = VNetworkFramework::getObjectFromJSONData(body);
    const qint64 ms = threadCpuMs() - start;
    ASSERT_TRUE(got.isArray());
    // Each of the 2 Mi tabs becomes four spaces, which gives 8 Mi characters and shows that none
    // was skipped.
    EXPECT_EQ(got.toArray().at(0).toString().size(), 8 * 1024 * 1024);
    EXPECT_LT(ms, 1000);
}
