#pragma once

#include "core/model/LotteryOptionVo.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// A prize draw carried by a message or a share.
class LotteryVo
{
public:
    QString strLotteryID;
    qint64 nLotterySumNum = 0; // -1 when the server sends null
    QString strEndTime;
    bool bDrawLottery = false; // the user has drawn already
    QString strWinOptionID;
    QList<std::shared_ptr<LotteryOptionVo>> aryLotteryOption;
    QList<std::shared_ptr<LotteryOptionVo>> aryHistory; // shares only
    QString strImageBK;                                 // shares only
    bool bExpired = false;
    QImage imgWinOption;
    qint64 nConsumeIntegral = 0; // shares only
};

} // namespace kerav
