#pragma once

#include <QString>

namespace kerav {

// The points red packet attached to a share, with the current user's part.
class RedPacketVo
{
public:
    QString strID;
    // The giver's remark.
    QString strRemark;
    qint64 nIntegralTotal = 0;
    qint64 nIntegralRemain = 0;
    // Shares of the packet taken so far.
    qint64 nNum = 0;
    // Points the current user took and when; the time stays null when the
    // user took none.
    qint64 nGetIntegral = 0;
    QString strGetDateTime;
};

} // namespace kerav
