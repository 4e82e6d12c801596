#include "activity/ActivityText.h"

#include "core/CommonDate.h"

namespace kerav::ActivityText {

QString dateTime(const QString &dateTime, const QString &pattern)
{
    QString text = Common::getDateTimeStringFromString(dateTime, pattern);
    // The date fields are digits and the patterns' own words are Chinese, so
    // the only Latin AM or PM is the marker.
    text.replace(QLatin1String("AM"), QStringLiteral("上午"));
    text.replace(QLatin1String("PM"), QStringLiteral("下午"));
    return text;
}

} // namespace kerav::ActivityText
