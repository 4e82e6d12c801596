#pragma once

#include <QString>

namespace kerav {

// One user who praised a post.
class PraiseVo
{
public:
    // The user's id.
    QString strID;
    QString orgId;
    QString strAliasName;
    // The user's position.
    QString strTitle;
    // Absolute avatar address.
    QString imageUrl;
    QString phoneNumber;
};

} // namespace kerav
