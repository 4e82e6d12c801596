#pragma once

#include <QString>

namespace kerav {

// One prize of a prize draw, or the answer to a draw ("-1" id: nothing won).
class LotteryOptionVo
{
public:
    QString strLotteryOptionID;
    QString strLotteryName;
    qint64 nLotteryNum = 0;
    qint64 nLotteryLeftNum = 0;
    QString strLotteryImgUrl;
    QString strWinLotteryName;
    bool bExpansion = false; // winner names unfolded on screen
    QString strDateTime;     // a share draw's winner row only
};

} // namespace kerav
