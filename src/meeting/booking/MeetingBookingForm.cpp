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
    // Besides spaces and format marks, the fillers that draw nothing: the
    // Hangul fillers and the blank braille pattern.
    const bool blank = std::all_of(topic.begin(), topic.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return c.isSpace() || c.category() == QChar::Other_Format || u == 0x115f || u == 0x1160 ||
               u == 0x3164 || u == 0xffa0 || u == 0x2800;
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
