#pragma once

#include <QString>

namespace kerav {

// Texts the activity screens share.
namespace ActivityText {

// A "yyyy-MM-dd HH:mm:ss" time written in pattern, whose "a" reads "上午" or
// "下午"; empty for empty or unreadable input.
QString dateTime(const QString &dateTime, const QString &pattern);

// What opening an activity without an id says.
inline QString noIdText()
{
    return QStringLiteral("数据异常，请求失败");
}

} // namespace ActivityText

} // namespace kerav
