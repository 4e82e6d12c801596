#pragma once

#include "core/model/DepartmentVo.h"
#include "core/model/SuggestionRoleVo.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace kerav {

// A person of the company. A new record has null texts, empty lists, numbers
// 0 and flags false; the server conversion fills texts with "" where the
// reply lacks them.
class UserVo
{
public:
    // Business id (decimal digits) and node id on the chat server.
    QString strUserID;
    QString strUserNodeID;
    // The login account (also the push alias and the re-login account).
    QString strLoginAccount;
    // Display name (nickname); source of strQP and strJP.
    QString strUserName;
    QString strRealName;
    // Typed during registration only.
    QString strPassword;
    // Absolute avatar addresses and the cover picture's address.
    QString strHeadImageURL;
    QString strMaxHeadImageURL;
    QString strCoverImageURL;
    // The downloaded avatar, kept to avoid downloading it again.
    QImage imgHeadBuffer;
    // Avatar path as the server gives it (usually relative).
    QString strPartImageURL;
    QString strCompanyID;
    QString strCompanyName;
    QString strDepartmentId;
    QString strDepartmentName;
    QString strSignature;
    QString strQQ;
    QString strPhoneNumber;
    // 0 female, 1 male, 2 not given.
    qint64 gender = 0;
    QString strBirthday;
    // Job title.
    QString strPosition;
    QString strEmail;
    QString strAddress;
    QString strRemark;
    // The server's first letter of the name, upper case.
    QString strFirstLetter;
    qint32 nArticleCount = 0;
    qint32 nShareCount = 0;
    qint32 nQACount = 0;
    qint64 nAttentionCount = 0;
    qint64 nFansCount = 0;
    // Points, points earned through the badge, the day's points.
    double fIntegrationCount = 0;
    double fBadgeIntegral = 0;
    double fIntegralDaily = 0;
    // 1 to 9 a badge (1 moderator); any other value none.
    qint64 nBadge = 0;
    bool bViewPhone = false;
    bool bViewFavorite = false;
    // Pinyin initials and full pinyin of the display name, upper case.
    QString strJP;
    QString strQP;
    QString strReceiveMessage;
    QString strSecID;
    // 0 active, anything else locked.
    qint32 nRecordStatus = 0;
    // Chosen in a picker; locked in a picker (shown chosen, cannot be unchosen).
    bool bChecked = false;
    bool bCanNotCheck = false;
    bool bTempChecked = false;
    // The logged-in user follows this user.
    bool bAttentioned = false;
    // SMS code typed during registration or password reset.
    QString strIdentifyCode;
    // A new avatar at strHeadImgPath goes with a profile update.
    bool bHasHeadImg = false;
    QString strHeadImgPath;
    // This member founded the group chat.
    bool bGroupFounder = false;
    QString strLastChat;
    QString strLastChatTime;
    QList<std::shared_ptr<DepartmentVo>> aryDepartmentList;
    QList<std::shared_ptr<SuggestionRoleVo>> arySuggestionRole;
    // The meeting being signed up for and the answers to its custom fields.
    QString strMeetingID;
    QVariantList aryCustomField;
    // Today's sign-in is done.
    bool bDaySign = false;
    // Place in a ranking and its up or down movement.
    qint64 nIndex = 0;
    QString strRankingState;
    // Why the user is recommended.
    QString strRecommendDes;
};

} // namespace kerav
