#pragma once

#include <QString>

namespace kerav {

// One invitee's reply to an invitation.
class ScheduleJoinStateVo
{
public:
    QString strID;
    QString strUserID;
    QString strUserName;
    // 1 will join, 2 will not join, 3 undecided (also when the server sends null).
    int nReply = 0;
};

} // namespace kerav
