#pragma once

#include <QJsonValue>
#include <QString>

namespace kerav {

// Readers of reply members for the converters that tell a missing member
// (undefined) from the JSON null: a missing member gives the field's empty
// value (a null text, 0, false), a null the default the reader names. They
// complete ReplyValue, whose readers treat both alike.
class ReplyMember
{
public:
    ReplyMember() = delete;

    // There, and not the JSON null.
    static bool present(const QJsonValue &value);
    // A text as it comes; anything else (missing, null, a number) null.
    static QString asSent(const QJsonValue &value);
    // The value's text (an id sent as a number as its decimal text); null
    // when missing or null.
    static QString numberText(const QJsonValue &value);
    // As numberText, but "" for the JSON null.
    static QString numberTextNullEmpty(const QJsonValue &value);
    // The integer; 0 when missing, nullValue for the JSON null.
    static qint64 integerNull(const QJsonValue &value, qint64 nullValue);
    // True when the value read as an integer is 1.
    static bool flag1(const QJsonValue &value);
    // True for true, a non-zero number or a text reading so ("1", "true",
    // "yes"); false when missing or null.
    static bool boolean(const QJsonValue &value);
    // The text made a whole address under the REST base ("" stays "").
    static QString whole(const QJsonValue &value);
    // The text made whole when it is not empty; field is left alone otherwise.
    static void wholeIfSet(QString &field, const QJsonValue &value);
};

} // namespace kerav
