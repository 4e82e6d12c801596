#pragma once

#include <QByteArray>
#include <QFont>
#include <QJsonValue>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace kerav {

// How a measured text breaks its lines.
enum class LineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

// Text helpers, the measuring of text and the device's names.
namespace Common {

// The value itself, or "" for nothing and for the JSON null; other values
// (numbers, objects) pass unchanged.
QVariant checkStrValue(const QVariant &value);
QJsonValue checkStrValue(const QJsonValue &value);
QString checkStrValue(const QString &value);
// The text when it is not empty, else a null text.
QString replaceLineBreak(const QString &text);
// Answers the default text; the key only documents the message.
QString localStr(const QString &key, const QString &value);
QString doSimpleHtmlText(const QString &html);
QString htmlTextToPlainText(const QString &html);
// True when the text begins with the candidate, case ignored.
bool IsSubString(const QString &text, const QString &subString);
QString getKey(int index);
// MD5 of the UTF-8 bytes, 32 upper-case hex digits.
QString getMD5Value(const QString &text);
QString dataToHexString(const QByteArray &data);
// Outside text fit for a log line: control characters (C0, DEL, C1), line
// and paragraph separators and bidirectional controls written as escapes
// ("\n", "\t", "\r", "\x1b", "\u202e"), so that nothing in it breaks the line
// or drives the terminal.
QString logText(const QString &text);

// ---- Measuring and fonts ----------------------------------------------------
QSizeF getStringSize(const QString &text, const QFont &font, const QSizeF &bound);
QSizeF getStringSize(const QString &text, const QFont &font, const QSizeF &bound, LineBreakMode mode);
QFont fontWithName(const QString &name, double size);
// A number as users read it: whole numbers in full (1234567), fractions in
// their shortest form (2.5), never with an exponent.
QString plainNumber(double value);

// ---- The app and the device -------------------------------------------------
QString getAppVersion();
// "<model>,<system name>:<system version>", sent as the login's "model".
QString getDevicePlatform();
// Display name of a phone hardware model code.
QString getDeviceModelName(const QString &code);
// The machine's model from the DMI folder ("" when unreadable).
QString readMachineModel(const QString &dmiDir = QStringLiteral("/sys/class/dmi/id"));

} // namespace Common

} // namespace kerav
