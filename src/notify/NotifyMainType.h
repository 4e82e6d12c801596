#pragma once

#include <QtGlobal>

namespace kerav {

// The server's remind categories ("type").
enum NotifyMainType : qint64 {
    // The chat row of the message centre; never asked of the service.
    NotifyMainTypeChat = 0,
    NotifyMainTypeNotice = 11,
    NotifyMainTypeComment = 12,
    NotifyMainTypeReward = 14,
    NotifyMainTypePrivateMessage = 15,
    // Football-guessing reminds; no list of its own.
    NotifyMainTypeGuessing = 45,
};

} // namespace kerav
