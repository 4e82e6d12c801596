#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace kerav {

// The fixed readers of reply members, one per kind of value. A missing member
// (undefined) and the JSON null take the reader's default.
class ReplyValue
{
public:
    ReplyValue() = delete;

    // The value's text as it comes (a number as its decimal text); "".
    static QString text(const QJsonValue &value);
    // A JSON number as its decimal text (ids); "".
    static QString numberText(const QJsonValue &value);
    // From a number or a numeric text; fallback.
    static qint64 integer(const QJsonValue &value, qint64 fallback = 0);
    // A whole number the field can hold (an id, a time of day), from a number
    // or a numeric text inside [min, max] (a fraction cut toward zero);
    // nothing for anything else, a number beyond 64 bits ("1e300") too.
    static std::optional<qint64> inRange(const QJsonValue &value, qint64 min, qint64 max);
    // A count (core/Counts.h): from a number or a numeric text, held inside
    // [0, Counts::kMax]; fallback for anything else.
    static qint64 count(const QJsonValue &value, qint64 fallback = 0);
    // A size in bytes: from a number or a numeric text, held inside
    // [0, kMaxByteSize] (a size of -1 for "unknown" reads 0); 0 for anything else.
    static constexpr qint64 kMaxByteSize = qint64(1) << 40;
    static qint64 byteSize(const QJsonValue &value);
    // From a number or a numeric text; 0, also for what is no finite number
    // ("nan", "inf", 1e999).
    static double real(const QJsonValue &value);
    // A boolean, a number or numeric text that is not 0, or a text such as
    // "true" or "yes"; false.
    static bool boolean(const QJsonValue &value);
    // As numberText, but null (no text at all) for a missing member or null.
    static QString optionalNumberText(const QJsonValue &value);
    // "lastPage" of a page reply when present and not null, else false.
    static QVariant pageFlag(const QJsonObject &reply);
};

} // namespace kerav
