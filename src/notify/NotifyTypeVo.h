#pragma once

#include <QString>

namespace kerav {

// One category row of the message centre.
class NotifyTypeVo
{
public:
    // A NotifyMainType.
    qint64 notifyMainType = 0;
    QString strNoticeImage;
    QString strNotifyTypeName;
    // The unread count as text.
    QString strNotifyNum;
};

} // namespace kerav
