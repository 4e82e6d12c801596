#pragma once

#include <QString>

namespace kerav {

// An invitation's entry in the calendar and its link to the invitation.
// Only the two ids are stored; the rest describes the entry to write.
class CalendarEventVo
{
public:
    QString strEVENT_ID;
    QString strSCHEDULE_ID;
    QString strDESCRIPTION;
    QString strMEMO1;
    QString strMEMO2;
    QString strTopic;
    QString strStreamContent;
    // "yyyy-MM-dd HH:mm:ss".
    QString strStartTime;
};

} // namespace kerav
