#pragma once

#include <QString>

namespace kerav {

class MeetingBookVo;

// The booking form's rule and what it writes into the request.
namespace MeetingBookingForm {

// "完成" needs a topic, a name and a phone (blanks count).
bool canFinish(const QString &topic, const QString &name, const QString &phone);
void write(MeetingBookVo &book, const QString &topic, const QString &name, const QString &phone,
           const QString &remark);

} // namespace MeetingBookingForm

} // namespace kerav
