#pragma once

#include <QJsonParseError>
#include <QtGlobal>

#include <optional>

namespace kerav {

// The checks a JSON text passes before Qt's parser reads it. Qt's parser
// takes raw control characters and unknown escapes inside strings, and
// numbers such as "1." and ".5"; JSON does not. The same pass notes whether
// a string holds a byte order mark and whether a number may be too wide.
namespace JsonScan {

struct Result
{
    QJsonParseError::ParseError error = QJsonParseError::NoError;
    bool marksInStrings = false;
    // A run of kLongDigitRun digits or more outside strings: a whole number
    // that may lie beyond 64 bits.
    bool longDigitRuns = false;
};

constexpr int kLongDigitRun = 19;

// The checks token by token: the reference.
Result scanTokens(const char *data, qsizetype size);
// The answer for a text that passes, 64 bytes at a time; none for a text
// that fails (it leaves the error to scanTokens).
std::optional<Result> scanBlocks(const char *data, qsizetype size);
// scanBlocks, and scanTokens for a text that fails.
Result scan(const char *data, qsizetype size);

} // namespace JsonScan

} // namespace kerav
