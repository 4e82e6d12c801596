// The fixed readers of reply members.
#include "net/ReplyValue.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using kerav::ReplyValue;

TEST(ReplyValue, ReadersAndTheirDefaults)
{
    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    struct Case
    {
        const char *name;
        QJsonValue in;
        QString text, numberText;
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
        EXPECT_FALSE(ReplyValue::text(c.in).isNull());
        EXPECT_EQ(ReplyValue::numberText(c.in), c.numberText);
        EXPECT_EQ(ReplyValue::integer(c.in), c.integer);
        EXPECT_DOUBLE_EQ(ReplyValue::real(c.in), c.real);
    }
    EXPECT_EQ(ReplyValue::integer(missing, -1), -1);
}

TEST(ReplyValue, PageFlag)
{
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{}), QVariant(false));
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{{"lastPage", QJsonValue::Null}}), QVariant(false));
    EXPECT_EQ(ReplyValue::pageFlag(QJsonObject{{"lastPage", true}}), QVariant(true));
}
