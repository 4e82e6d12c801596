/*
 * Checks the JSON scanner by running its two passes side by side: the token pass serves as the
 * reference, and the block pass must either give the same answer or decline. Fixed tables first
 * pin down what the token pass answers, then each text is moved through many offsets, because a
 * block pass can go wrong where an escape, number or mark straddles an edge. A last test compares
 * the passes on randomly damaged documents.
 */
#include "core/JsonScan.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace kerav {
namespace {

// Makes a failing text readable in the log. Backslashes are written as \x5C too, so an escape in
// the output always stands for a raw byte.
std::string printable(const QByteArray &text)
{
    std::string out;
    for (const char c : text) {
        // char may be signed; without the cast 0xEF would be negative, count as a control
        // character and print as more than two hex digits.
        const auto u = uchar(c);
        if (u < 0x20 || u >= 0x7F || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The block pass settles exactly the texts that pass the token pass, with
// the same answer, and scan answers as the token pass does.
void expectSameAnswer(const QByteArray &text)
{
    const JsonScan::Result tokens = JsonScan::scanTokens(text.constData(), text.size());
    // An empty optional means that the block pass does not settle the text. That is right only
    // when the token pass finds an error, and scan must then still report that error.
    const std::optional<JsonScan::Result> blocks = JsonScan::scanBlocks(text.constData(), text.size());
    const JsonScan::Result scanned = JsonScan::scan(text.constData(), text.size());
    if (tokens.error == QJsonParseError::NoError) {
        // ASSERT leaves this function on failure, which keeps the lines below from reading an
        // empty optional.
        ASSERT_TRUE(blocks.has_value()) << printable(text);
        EXPECT_EQ(blocks->marksInStrings, tokens.marksInStrings) << printable(text);
        EXPECT_EQ(blocks->longDigitRuns, tokens.longDigitRuns) << printable(text);
    } else {
        ASSERT_FALSE(blocks.has_value()) << printable(text);
    }
    // All three fields are compared even for a text with an error, so scan must also note the
    // marks and digit runs as the token pass does.
    EXPECT_EQ(scanned.error, tokens.error) << printable(text);
    EXPECT_EQ(scanned.marksInStrings, tokens.marksInStrings) << printable(text);
    EXPECT_EQ(scanned.longDigitRuns, tokens.longDigitRuns) << printable(text);
}

// The scan is looser than the JSON grammar: it judges strings, escapes and the characters around
// points, signs and exponents. Texts such as "01 1-2" and "1E5e5" therefore count as free of
// errors.
TEST(JsonScanTest, BlocksAnswerAsTokensWhereverTheTextFalls)
{
    using E = QJsonParseError;
    const struct
    {
        const char *text;
        E::ParseError error;
        bool marks;
    } cases[] = {
        // Escapes, and quotes after even and odd runs of backslashes.
        {R"("a\"b")", E::NoError, false},
        {R"("a\\")", E::NoError, false},
        {R"("a\\\"b")", E::NoError, false},
        {R"("a\\\\" 1.)", E::IllegalNumber, false},
        {R"("\/\b\f\n\r\t\u00e9\uABCDx")", E::NoError, false},
        {R"("\u00g9")", E::IllegalEscapeSequence, false},
        {R"("\u00e")", E::IllegalEscapeSequence, false},
        {R"("\q")", E::IllegalEscapeSequence, false},
        {"\"\\", E::IllegalEscapeSequence, false},
        {"\"\\u12", E::IllegalEscapeSequence, false},
        {"\"abc", E::UnterminatedString, false},
        {R"("\")", E::UnterminatedString, false},
        // Outside a string a backslash is plain text.
        {R"(\"a")", E::NoError, false},
        {R"([1,\\"x"])", E::NoError, false},
        {R"(\"a)", E::UnterminatedString, false},
        // Raw control characters.
        {"\"a\tb\"", E::IllegalEscapeSequence, false},
        {"\"a\x01\"", E::IllegalEscapeSequence, false},
        {"[1,\t2\r\n]", E::NoError, false},
        // Byte order marks count inside strings only, and whole.
        {"\"\xEF\xBB\xBF\"", E::NoError, true},
        {"\"\xEF\xBB\" \xEF\xBB\xBF", E::NoError, false},
        {"\"\xEF\xBC\x81\"", E::NoError, false},
        {"\"\xEF", E::UnterminatedString, false},
        {"\"\xEF\xBB\xBF\t\"", E::IllegalEscapeSequence, true},
        {"\"\\\"\xEF\xBB\xBF\"", E::NoError, true},
        // Numbers.
        {"1.2.3", E::IllegalNumber, false},
        {"1e5.3", E::IllegalNumber, false},
        {"[-]", E::IllegalNumber, false},
        {"--1", E::IllegalNumber, false},
        {"1e+", E::IllegalNumber, false},
        {"1e", E::IllegalNumber, false},
        {"tru1e", E::IllegalNumber, false},
        {"1.", E::IllegalNumber, false},
        {".5", E::IllegalNumber, false},
        {"-.5", E::IllegalNumber, false},
        {"x.5", E::IllegalNumber, false},
        {"1.e5", E::IllegalNumber, false},
        {"[1,-0.5e-3,1E+2,-0]", E::NoError, false},
        {"1E5e5", E::NoError, false},
        {"01 1-2 5+3 e5 +1", E::NoError, false},
        {"[true,false,null,1.5e3]", E::NoError, false},
        {"true.", E::IllegalNumber, false},
        {"\"1.\" \".5\" \"-\"", E::NoError, false},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890.",
         E::IllegalNumber, false},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890.5e-7", E::NoError,
         false},
        // The first error in the text is the one answered.
        {"\"\t\" 1.", E::IllegalEscapeSequence, false},
        {"1. \"\t\"", E::IllegalNumber, false},
        {"", E::NoError, false},
    };
    for (const auto &c : cases) {
        const QByteArray text(c.text);
        // The expected answers are tied to the token pass on the bare text; every shifted form
        // below is then measured against that pass.
        const JsonScan::Result tokens = JsonScan::scanTokens(text.constData(), text.size());
        EXPECT_EQ(tokens.error, c.error) << printable(text);
        EXPECT_EQ(tokens.marksInStrings, c.marks) << printable(text);
        // At every offset in a block, across the edge of the next one, and
        // inside a long string.
        for (int before = 0; before <= 130; ++before) {
            // The text ends the data here, so its tail falls in a last block that may be partly
            // filled. The next line adds spaces after it, so that the same text is followed by
            // more data.
            expectSameAnswer(QByteArray(before, ' ') + text);
            expectSameAnswer(QByteArray(before, ' ') + text + QByteArray(200 - before, ' '));
            expectSameAnswer("[\"" + QByteArray(before, 'a') + "\"," + text + "]");
            // Digits glued to the front can change the answer: ".5" is an error but "7.5" is not.
            // Only agreement between the passes is asked here, not the error from the table.
            expectSameAnswer(QByteArray(before, '7') + text);
        }
    }
}

// Runs of 19 digits or more outside strings are noted, wherever they fall in
// the blocks; digits in strings are not.
TEST(JsonScanTest, LongDigitRunsOutsideStringsAreNoted)
{
    const struct
    {
        const char *text;
        bool longRuns;
    } cases[] = {
        {"1234567890123456789", true},
        {"123456789012345678", false},
        {"[-9223372036854775808]", true},
        {"{\"id\":12345678901234567890}", true},
        {"[1.2345678901234567890,1e0000000000000000001]", true},
        {"0123456789012345678", true},
        {"[123456789,0123456789,1e12345678]", false},
        {"\"12345678901234567890\"", false},
        {"[\"a\\\"12345678901234567890\",1]", false},
        {"[\"x\",1,\""
         "1234567890123456789012345678901234567890123456789012345678901234567890\"]",
         false},
        {"[1234567890123456789012345678901234567890123456789012345678901234567890]", true},
        {"[1234567890\"x\"123456789]", false},
    };
    for (const auto &c : cases) {
        for (int before = 0; before <= 130; ++before) {
            // The second form puts a string of changing length first, so the scanner has to leave
            // the string state correctly before it counts digits.
            for (const QByteArray &text :
                 {QByteArray(before, ' ') + c.text, "[\"" + QByteArray(before, 'a') + "\"," + c.text + "]"}) {
                expectSameAnswer(text);
                const JsonScan::Result scanned = JsonScan::scan(text.constData(), text.size());
                ASSERT_EQ(scanned.error, QJsonParseError::NoError) << printable(text);
                EXPECT_EQ(scanned.longDigitRuns, c.longRuns) << printable(text);
            }
        }
    }
}

// Texts near valid documents, with the bytes that matter put in, taken out
// and swapped at random.
TEST(JsonScanTest, BlocksAnswerAsTokensOnMutatedDocuments)
{
    const QByteArray documents[] = {
        R"({"id":100012,"title":"分享标题 \"一\"","n":[-1.5e3,0,0.25,-0],"ok":true,"no":false})",
        R"([{"s":"C:\\Temp\\x","u":"\u00e9\uFEFF","p":"/a\/b"},null,{"e":1E+2,"f":2e-2}])",
        "{\"m\":\"\xEF\xBB\xBF\xEF\xBC\x81\",\"k\":[1,2,3],\"t\":\"第二段\\n\\t\"}",
        "\"" + QByteArray(70, 'x') + "\\\"" + QByteArray(60, 'y') + "\"",
    };
    // Quotes, backslashes, number characters, control characters and the three bytes of the byte
    // order mark, each drawn singly, so marks also get broken or half built.
    const QByteArray alphabet = "\"\\.-+eEu0123456789abf \t\n{}[],:/\x01\xEF\xBB\xBF";
    // The seed is fixed and the standard defines this generator's output, so a failure comes back
    // on the next run.
    std::mt19937 random(20260214);
    // Gives 0 to n - 1. n must be above zero, which is why positions are drawn from the size plus
    // one: the text may have become empty.
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    for (int round = 0; round < 6000; ++round) {
        QByteArray text = documents[below(std::size(documents))];
        // About one round in three doubles the text, which brings a second document to other
        // offsets.
        if (below(3) == 0)
            text = text + ',' + text;
        for (int edits = 1 + below(4); edits > 0; --edits) {
            // The position may equal the size. That is valid for inserting at the end, while
            // removing and replacing skip it.
            const qsizetype at = below(text.size() + 1);
            const char c = alphabet.at(below(alphabet.size()));
            switch (below(4)) {
            case 0:
                text.insert(at, c);
                break;
            case 1:
                if (at < text.size())
                    text.remove(at, 1);
                break;
            case 2:
                if (at < text.size())
                    text[at] = c;
                break;
            default:
                // Up to 79 spaces push the rest of the text to another place in its block, or
                // split a token in two.
                text.insert(at, QByteArray(below(80), ' '));
                break;
            }
        }
        expectSameAnswer(text);
        // A failed ASSERT only leaves expectSameAnswer, so the loop has to stop itself; otherwise
        // one fault could be reported for thousands of texts.
        if (::testing::Test::HasFailure())
            return;
    }
    // The undamaged documents must pass, so that the random edits start from texts the scanner
    // accepts and reach both outcomes.
    for (const QByteArray &document : documents) {
        const JsonScan::Result result = JsonScan::scanTokens(document.constData(), document.size());
        EXPECT_EQ(result.error, QJsonParseError::NoError) << printable(document);
    }
}

} // namespace
} // namespace kerav
