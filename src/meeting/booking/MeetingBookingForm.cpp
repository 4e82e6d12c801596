#include "meeting/booking/MeetingBookingForm.h"

#include "meeting/MeetingRecords.h"

namespace kerav {

namespace MeetingBookingForm {

bool canFinish(const QString &topic, const QString &name, const QString &phone)
{
    return !topic.isEmpty() && !name.isEmpty() && !phone.isEmpty();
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
