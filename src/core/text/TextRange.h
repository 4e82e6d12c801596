#pragma once

#include <QtGlobal>

namespace kerav {

// A run of characters in a text: where it starts and how many it covers.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

} // namespace kerav
