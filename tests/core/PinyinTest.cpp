/*
 * Checks the conversion of Chinese text to pinyin from two sides: the text functions that callers
 * use, and the tables beneath them. The text tests compare full readings, initials and section
 * letters with fixed answers, including characters that have no reading. The table tests query
 * FindLetter by four-digit GB2312 code and scan the section letters. The last test joins both
 * sides, using ICU to turn a UTF-16 character into its GB2312 code and comparing the two readings.
 */
#include "core/text/ChineseToPinyin.h"
#include "core/text/PinyinTables.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <set>
#include <string>

using namespace kerav;

namespace {

// A code is row * 100 + position, and a GB2312 row has positions 1 to 94. So 3294 and 3301 can be
// characters, while 3295 to 3300 cannot.
bool isCharacterCode(int code)
{
    return code % 100 >= 1 && code % 100 <= 94;
}

struct WalkCase
{
    // The text is UTF-8; the two expected results are plain ASCII.
    const char *text;
    const char *full;
    const char *initials;
};

} // namespace

TEST(ChineseToPinyinTest, WalksNamesIntoFullPinyinAndInitials)
{
    // ASCII passes through, with letters made upper case. The block that moves starts at 0x60, so
    // the backtick becomes 0x40, '@', while '_' at 0x5F stays as it is.
    const WalkCase cases[] = {
        {"王五", "WANGWU", "WW"},
        {"abc王", "ABCWANG", "ABCW"},
        {"李小明", "LIXIAOMING", "LXM"},
        {"吕", "LU", "L"},
        {"二", "", ""}, // a hole loses its syllable in both
        {"张三2号", "ZHANGSAN2HAO", "ZS2H"},
        {"a-Z_9 .", "A-Z_9 .", "A-Z_9 ."},
        {"`{|}~", "@[\\]^", "@[\\]^"}, // the upper ASCII block moves down by 32
        {"王，五", "WANGWU", "WW"},    // full-width punctuation has no reading
    };
    for (const WalkCase &c : cases) {
        const QStringList result = ChineseToPinyin::getQPAndJPFromChiniseString(QString::fromUtf8(c.text));
        // The size is asserted first because the next lines index the list: entry 0 is the full
        // reading, entry 1 the initials.
        ASSERT_EQ(result.size(), 2) << c.text;
        EXPECT_EQ(result[0], QString::fromLatin1(c.full)) << c.text;
        EXPECT_EQ(result[1], QString::fromLatin1(c.initials)) << c.text;
        // The function for the full reading alone must agree with entry 0 of the pair.
        EXPECT_EQ(ChineseToPinyin::pinyinFromChiniseString(QString::fromUtf8(c.text)),
                  QString::fromLatin1(c.full));
    }
}

TEST(ChineseToPinyinTest, LongTextsReadAsTheirParts)
{
    // Past what the walk keeps on the stack, with readings of every length.
    for (const int times : {1, 7, 40, 300}) {
        // One round is five UTF-16 units and gives 13 letters in full and 3 initials, as 二 and 镕
        // add nothing. At 300 rounds, 1500 units become 3900 and 900 letters.
        QString text, full, initials;
        for (int i = 0; i < times; ++i) {
            text += QStringLiteral("庄二x镕双");
            full += QStringLiteral("ZHUANGXSHUANG");
            initials += QStringLiteral("ZXS");
        }
        EXPECT_EQ(ChineseToPinyin::getQPAndJPFromChiniseString(text), QStringList({full, initials})) << times;
        EXPECT_EQ(ChineseToPinyin::pinyinFromChiniseString(text), full) << times;
    }
}

TEST(ChineseToPinyinTest, CharactersOutsideGb2312LeaveNoStrayCharacters)
{
    // 镕 is a two-byte GBK character, 𠀀 and 😀 four-byte GB18030 ones whose
    // bytes include ASCII digits.
    const WalkCase cases[] = {
        {"朱镕基", "ZHUJI", "ZJ"}, {"王𠀀五", "WANGWU", "WW"}, {"李😀明", "LIMING", "LM"}, {"𠀀", "", ""},
        {"A镕", "A", "A"},
    };
    for (const WalkCase &c : cases) {
        const QStringList result = ChineseToPinyin::getQPAndJPFromChiniseString(QString::fromUtf8(c.text));
        // A text whose characters all lack a reading, such as 𠀀 alone, still gives two entries,
        // both empty.
        ASSERT_EQ(result.size(), 2) << c.text;
        EXPECT_EQ(result[0], QString::fromLatin1(c.full)) << c.text;
        EXPECT_EQ(result[1], QString::fromLatin1(c.initials)) << c.text;
    }
    // An unpaired surrogate adds nothing either.
    const QString broken = QStringLiteral("王") + QChar(0xD800) + QStringLiteral("五");
    EXPECT_EQ(ChineseToPinyin::getQPAndJPFromChiniseString(broken), QStringList({"WANGWU", "WW"}));
}

TEST(ChineseToPinyinTest, EmptyTextGivesNothing)
{
    // Empty input gives a list without entries, not two empty ones, so a caller has to check the
    // size before indexing.
    EXPECT_TRUE(ChineseToPinyin::getQPAndJPFromChiniseString(QString()).isEmpty());
    EXPECT_TRUE(ChineseToPinyin::getQPAndJPFromChiniseString(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(ChineseToPinyin::pinyinFromChiniseString(QString()).isNull());
    // A text without any reading is not nothing: it gives empty texts.
    const QString hole = ChineseToPinyin::pinyinFromChiniseString(QStringLiteral("二"));
    EXPECT_FALSE(hole.isNull());
    EXPECT_TRUE(hole.isEmpty());
}

TEST(ChineseToPinyinTest, SectionLetters)
{
    // Only the first character counts: "1王" goes under "#" although 王 has a letter. Latin letters
    // are raised to upper case, and a first character without a letter gives "#".
    const std::pair<const char *, const char *> cases[] = {
        {"", "#"},  {"王五", "W"}, {"abc", "A"}, {"Zoe", "Z"}, {"1王", "#"}, {"#1", "#"},
        {"😀", "#"}, {"ぁ", "#"},   {"吕", "L"},  {"一", "Y"},  {"丆", "N"},  {"龥", "Y"},
    };
    for (const auto &[text, letter] : cases)
        EXPECT_EQ(ChineseToPinyin::sortSectionTitle(QString::fromUtf8(text)), QString::fromLatin1(letter))
            << text;
    EXPECT_EQ(ChineseToPinyin::sortSectionTitle(QString()), QStringLiteral("#"));
}

TEST(PinyinTablesTest, FirstLevelRangesHaveTheirSyllables)
{
    struct Range
    {
        // Both ends belong to the range.
        int first, last;
        const char *syllable;
    };
    const Range ranges[] = {
        {1601, 1602, "A"},    {1603, 1615, "AI"},  {1616, 1624, "AN"},  {1728, 1731, "BEN"},
        {1732, 1737, "BENG"}, {1739, 1761, "BI"},  {2287, 2287, "EN"},  {2302, 2309, "FA"},
        {2380, 2380, "FO"},   {2381, 2381, "FOU"}, {3269, 3308, "LI"},  {3309, 3309, "LIA"},
        {3411, 3444, "LU"},   {3711, 3714, "NU"},  {3722, 3722, "O"},   {3894, 3902, "QIA"},
        {4784, 4807, "XIAO"}, {4809, 4828, "XIE"}, {5582, 5589, "ZUO"},
    };
    for (const Range &r : ranges) {
        for (int code = r.first; code <= r.last; ++code) {
            // A range may run over the end of a row: LI from 3269 to 3308 covers 3269 to 3294 and
            // 3301 to 3308, and the codes between are no characters.
            if (isCharacterCode(code)) {
                EXPECT_STREQ(FindLetter(code), r.syllable) << code;
            }
        }
        // The range is whole: its neighbours read otherwise.
        EXPECT_STRNE(FindLetter(r.first - 1), r.syllable) << r.first;
        // A neighbour may also be a hole: 1738 after BENG reads as empty, which differs too.
        EXPECT_STRNE(FindLetter(r.last + 1), r.syllable) << r.last;
    }
}

TEST(PinyinTablesTest, SecondLevelCodesHaveTheirSyllables)
{
    // Some readings here are a single letter, such as M, N and O.
    const std::pair<int, const char *> rows[] = {
        {5601, "CHU"}, {5603, "WU"},  {5604, "GAI"}, {5605, "NIAN"}, {6328, "M"},
        {6437, "N"},   {6424, "O"},   {6462, "O"},   {8790, "YAN"},  {8791, "XI"},
        {8792, "QIU"}, {8793, "HAN"}, {8794, "ZHA"},
    };
    for (const auto &[code, syllable] : rows)
        EXPECT_STREQ(FindLetter(code), syllable) << code;
}

TEST(PinyinTablesTest, HolesAndCodesOutsideTheTableAreEmpty)
{
    // The list mixes holes inside the rows, such as 2294 for 二, with codes between the two levels,
    // beyond the last row and below zero. FindLetter must accept them all and return an empty
    // string, not null, since EXPECT_STREQ treats those two as different.
    const int holes[] = {1738, 2053, 2101, 2288, 2289, 2290, 2291, 2292, 2293, 2294, 2301, 2433, 2434,  4808,
                         5602, 5613, 5615, 5628, -1,   0,    1600, 5590, 5595, 5600, 8795, 9000, 100000};
    for (int code : holes)
        EXPECT_STREQ(FindLetter(code), "") << code;
}

TEST(PinyinTablesTest, ReadingsAreLetterSyllablesAndSomeOccurInTheSecondLevelOnly)
{
    // Formerly garbled rows read as plain syllables now (ü written v).
    const std::pair<int, const char *> mended[] = {
        {6744, "LV"}, {7321, "LV"}, {7586, "LV"}, {7989, "LV"}, {8158, "LV"}, {7918, "LVE"}, {7704, "NV"},
        {7847, "NV"}, {8412, "NV"}, {6075, "CI"}, {6358, "CI"}, {7684, "CI"}, {8043, "CI"},  {8457, "CI"},
    };
    for (const auto &[code, syllable] : mended)
        EXPECT_STREQ(FindLetter(code), syllable) << code;

    // The star lets holes pass as empty text; a lower-case letter, a digit or an accent fails.
    const QRegularExpression plain(QStringLiteral("^[A-Z]*$"));
    std::set<std::string> firstLevel, secondLevel;
    // Starts empty, which sorts before every syllable, so the first comparison holds.
    std::string previous;
    for (int code = 1601; code <= 8794; ++code) {
        const std::string s = FindLetter(code);
        ASSERT_TRUE(plain.match(QString::fromStdString(s)).hasMatch()) << code << " " << s;
        if (s.empty())
            continue;
        // 5589 is the last ZUO code and closes the first level.
        if (code <= 5589) {
            // The first level is ordered by reading.
            EXPECT_LE(previous, s) << code;
            previous = s;
            firstLevel.insert(s);
        } else {
            secondLevel.insert(s);
        }
    }
    // These syllables must come from the second level alone. ER is among them, which fits the hole
    // at 二 in the first level.
    for (const char *s : {"ER", "COU", "GA", "CEN", "DIA", "NOU", "M", "N"}) {
        EXPECT_FALSE(firstLevel.count(s)) << s;
        EXPECT_TRUE(secondLevel.count(s)) << s;
    }
    // Counts holes at real character positions only, so the gaps between rows do not inflate the
    // number. 5602, 5613, 5615 and 5628 already make four.
    int secondLevelEmpty = 0;
    for (int code = 5601; code <= 8794; ++code)
        secondLevelEmpty += isCharacterCode(code) && !*FindLetter(code);
    EXPECT_GE(secondLevelEmpty, 4);
}

TEST(PinyinTablesTest, SectionLetterTable)
{
    // The length is given, so the array needs no terminator for this. 丆 is U+4E06, six after
    // U+4E00, and entry 6 is 'n', matching its section letter above.
    EXPECT_EQ(std::string(firstLetterArray, 11), "ydkqsxnwzss");
    for (int i = 0; i < kFirstLetterCount; ++i) {
        const char c = firstLetterArray[i];
        // No pinyin syllable begins with i, u or v; '#' marks a character without a letter.
        EXPECT_TRUE((c >= 'a' && c <= 'z' && c != 'i' && c != 'u' && c != 'v') || c == '#') << i;
    }
}

// Every character of the basic plane reads as its GB2312 code does: the text
// table by UTF-16 code agrees with the table by GB2312 code for each of them.
TEST(PinyinTablesTest, TheTableByUtf16CodeAgreesWithTheGb2312Codes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *gb = ucnv_open("GB2312", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    int mismatches = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        // Half of a surrogate pair is no character by itself.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char16_t unit = char16_t(c);
        char bytes[8];
        // ICU functions return at once when the status already holds a failure, so it is cleared
        // for every character, and the converter's state with it.
        status = U_ZERO_ERROR;
        ucnv_reset(gb);
        const int32_t n =
            ucnv_fromUChars(gb, bytes, sizeof bytes, reinterpret_cast<const UChar *>(&unit), 1, &status);
        // Stays empty for a character outside GB2312. For 王 the bytes are 0xCD 0xF5, which gives
        // (205 - 160) * 100 + (245 - 160) = 4585.
        std::string expected;
        // The converter's substitute is one byte; a GB2312 character is two.
        if (U_SUCCESS(status) && n == 2 && static_cast<unsigned char>(bytes[0]) >= 0xA1 &&
            static_cast<unsigned char>(bytes[1]) >= 0xA1)
            expected = FindLetter((static_cast<unsigned char>(bytes[0]) - 160) * 100 +
                                  (static_cast<unsigned char>(bytes[1]) - 160));
        const QString text = QString(QChar(unit));
        const QString full = ChineseToPinyin::pinyinFromChiniseString(text);
        // Every mismatch is counted, but only the first ten are printed, so a shifted table does
        // not flood the output.
        if (full.toStdString() != expected && ++mismatches <= 10)
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << ": " << full.toStdString() << " instead of "
                          << expected;
    }
    ucnv_close(gb);
    EXPECT_EQ(mismatches, 0);
}
