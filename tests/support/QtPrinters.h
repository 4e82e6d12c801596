#pragma once

// How GoogleTest prints Qt's text in a failure: as the text, where it would
// otherwise list its bytes. Every test program's precompiled header includes
// this, so that every comparison of theirs prints the same way.
#include <QString>

#include <cstdio>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *os << '\\' << c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(byte));
            *os << escaped;
        } else {
            *os << c;
        }
    }
    *os << '"';
}
QT_END_NAMESPACE
