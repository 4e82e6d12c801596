#pragma once

#include <QString>

namespace kerav {

// One points transaction of the points history.
class IntegrationDetailVo
{
public:
    QString strID;
    // Who gave the points.
    QString strFromID;
    QString strFromName;
    // Title of the post the transaction refers to.
    QString strTitle;
    // "yyyy-MM-dd HH:mm:ss".
    QString strDateTime;
    QString strFromType;
    // The amount; positive for a gain.
    double fNum = 0;
    QString strIntegralType;
    QString strIntegralTypeName;
};

} // namespace kerav
