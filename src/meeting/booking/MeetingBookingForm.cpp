#include "meeting/booking/MeetingBookingForm.h"

#include "meeting/MeetingRecords.h"

#include <algorithm>

namespace kerav {

namespace MeetingBookingForm {

bool canFinish(const QString &topic, const QString &name, const QString &phone)
{
    return !topic.isEmpty() && !name.isEmpty() && !phone.isEmpty();
}

QString topicRefusal(const QString &topic)
{
    const bool blank = std::all_of(topic.begin(), topic.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Format;
    });
    return blank ? QStringLiteral("主题不能为空") : QString();
}

void write(MeetingBookVo &book, const QString &topic, const QString &name, const QString &phone,
           const QString &remark)
{
    book.strTitle = topic;
    book.strUserName = name;
    book.strContact = phone;
    book.strRemark = remark.isNull() ? QString(QLatin1String("")) : remark;
}

} // namespace MeetingBookingForm

} // namespace kerav
