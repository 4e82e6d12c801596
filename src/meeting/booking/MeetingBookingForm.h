#pragma once

#include <QString>

namespace kerav {

class MeetingBookVo;

// The booking form's rule and what it writes into the request.
namespace MeetingBookingForm {

// "完成" needs a topic, a name and a phone (blanks count: the tap tells why
// a topic of blanks does not go).
bool canFinish(const QString &topic, const QString &name, const QString &phone);
// "主题不能为空" for a topic of blanks only (spaces, invisible marks, blank
// fillers such as U+3164 and U+2800), else "".
QString topicRefusal(const QString &topic);
void write(MeetingBookVo &book, const QString &topic, const QString &name, const QString &phone,
           const QString &remark);

} // namespace MeetingBookingForm

} // namespace kerav
