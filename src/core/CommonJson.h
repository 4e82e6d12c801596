#pragma once

#include <QByteArray>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>

namespace kerav {

// Reading JSON texts, with the repair the server's texts sometimes need.
namespace Common {

// The JSON value of the text (a bare number or string is a value), parsed
// once more after a repair of control characters and backslashes when the
// first parse fails. Undefined when both fail.
QJsonValue getObjectFromJSONString(const QString &text);
QJsonValue getObjectFromJSONData(const QByteArray &data);
// One strict parse of the bytes (raw control characters and unknown escapes
// inside strings fail, and so do numbers such as "1." and ".5"); a bare
// value at the top counts. Undefined when it fails. A whole number beyond
// 64 bits comes out as its text, not rounded through a double.
QJsonValue parseJSONValue(const QByteArray &bytes, QJsonParseError *error = nullptr);
// The repair applied before the second parse.
QString repairJSONText(QString text);

} // namespace Common

} // namespace kerav
