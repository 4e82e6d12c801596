#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::ServerProvider {

// GET "mobile/lottery/<draw id>": draws a prize of a message's prize draw.
// data: std::shared_ptr<LotteryOptionVo>, the prize won ("-1" as its id when
// nothing was won).
void drawLotteryAction(const QString &lotteryID, WriteBlock result);

} // namespace kerav::ServerProvider
