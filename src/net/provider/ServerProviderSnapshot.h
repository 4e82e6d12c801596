#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::ServerProvider {

// POST "mobile/snapshot/snapshot": what the share sheet sends out for a
// post. resType 4 an answer (target: its question; answerID sent when not
// empty), 2 an activity, 1 a share of type "S", anything else a post ("B").
// data: std::shared_ptr<ShareInfoVo>.
void getShareInformation(const QString &targetID, int resType, const QString &answerID,
                         ServerResultBlock result);

} // namespace kerav::ServerProvider
