#pragma once

// How GoogleTest prints Qt's values in a failure: text as the text, an
// address, a size, a point and a rectangle as Qt's debug stream writes them,
// where GoogleTest would otherwise list their bytes. Every test program's
// precompiled header includes this, so that every comparison of theirs
// prints the same way.
#include <QDebug>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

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

namespace kerav_printers {
template <typename T> void debugTo(const T &value, std::ostream *os)
{
    QString text;
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}
} // namespace kerav_printers

inline void PrintTo(const QUrl &url, std::ostream *os)
{
    kerav_printers::debugTo(url, os);
}
inline void PrintTo(const QSize &size, std::ostream *os)
{
    kerav_printers::debugTo(size, os);
}
inline void PrintTo(const QSizeF &size, std::ostream *os)
{
    kerav_printers::debugTo(size, os);
}
inline void PrintTo(const QPoint &point, std::ostream *os)
{
    kerav_printers::debugTo(point, os);
}
inline void PrintTo(const QPointF &point, std::ostream *os)
{
    kerav_printers::debugTo(point, os);
}
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    kerav_printers::debugTo(rect, os);
}
inline void PrintTo(const QRectF &rect, std::ostream *os)
{
    kerav_printers::debugTo(rect, os);
}
QT_END_NAMESPACE
