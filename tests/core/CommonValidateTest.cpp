/*
 * Checks four text validators of Common against tables that pair a text with the expected answer.
 * Each test walks its table and prints the text on a mismatch, so one failing row does not hide
 * the rest. A null QString is tried apart from the tables, because an empty literal only gives an
 * empty string that is not null.
 */
#include "core/CommonValidate.h"

#include <gtest/gtest.h>

namespace kerav {
namespace {

struct Case
{
    const char *text;
    bool valid;
};

// Eleven digits are needed, and the second one matters: 13, 15, 17 and 18 pass while 12 and 16
// fail. The row with a trailing newline catches a pattern ending in $, which can match before a
// final newline.
TEST(CommonValidateTest, Mobile)
{
    const Case cases[] = {
        {"13912345678", true},  {"15012345678", true},    {"17012345678", true},   {"18912345678", true},
        {"12912345678", false}, {"16912345678", false},   {"1391234567", false},   {"139123456789", false},
        {"1391234567a", false}, {"13912345678\n", false}, {" 13912345678", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Common::validateMobile(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_FALSE(Common::validateMobile(QString()));
}

// The last label takes two to four letters here: cn and info pass, c and museum fail.
TEST(CommonValidateTest, Email)
{
    const Case cases[] = {
        {"a.b_c%d+e-f@example.com", true},
        {"x@mail.example.info", true},
        {"x@y.cn", true},
        {"x@y.c", false},
        {"x@y.museum", false},
        {"@y.com", false},
        {"x@.com", false},
        {"x y@z.com", false},
        {"x@z.com ", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Common::validateEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_FALSE(Common::validateEmail(QString()));
}

// Lengths of 15 and 18 pass, with x or X allowed at the end. The check digit is not verified: the
// same 17 digits pass with both x and 1.
TEST(CommonValidateTest, IdentityCard)
{
    const Case cases[] = {
        {"11010519491231002x", true},  {"11010519491231002X", true},
        {"110105194912310021", true},  {"110105491231002", true},
        {"11010549123100X", true},     {"1101051949123100X", false},
        {"1101054912310", false},      {"1101051949123100211", false},
        {"x10105194912310021", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Common::validateIdentityCard(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_FALSE(Common::validateIdentityCard(QString()));
}

// Only the scheme prefix counts, in either case; nothing needs to follow it.
TEST(CommonValidateTest, URL)
{
    const Case cases[] = {
        {"http://a", true},     {"HTTPS://anything at all", true},
        {"hTtP://", true},      {"https//x", false},
        {"ftp://x.org", false}, {" http://x", false},
        {"httpss://x", false},  {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Common::validateURL(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_FALSE(Common::validateURL(QString()));
}

} // namespace
} // namespace kerav
