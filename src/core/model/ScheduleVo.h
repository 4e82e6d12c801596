#pragma once

#include "core/model/ScheduleJoinStateVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The invitation a message may carry.
class ScheduleVo
{
public:
    QString strId;
    QString strStartTime;
    qint64 lDuration = 0; // -1 when the server sends null
    QString strAddress;
    QList<std::shared_ptr<ScheduleJoinStateVo>> aryUserJoinState;
    // The HTML block with the time and place that follows the message body.
    QString strScheduleContent;
};

} // namespace kerav
