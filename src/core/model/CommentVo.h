#pragma once

#include <QString>

namespace kerav {

// One comment on a share, a vote, an answer or an activity.
class CommentVo
{
public:
    QString strID;
    // The post it belongs to.
    QString strBlogID;
    QString strOrgId;
    // The comment this one answers, and that comment's author.
    QString strparentId;
    QString strParentUserId;
    QString strParentUserName;
    // The text as shown (face codes and mention tokens included).
    QString strContent;
    QString strContentHtml;
    QString strUserName;
    QString strUserID;
    qint64 nBadge = 0;
    // The author's points.
    double fIntegral = 0;
    QString strCreateDate;
    QString strDeleteDate;
    // Absolute avatar address.
    QString strUserImage;
    // The current user's praise of the comment; null when not praised.
    QString strMentionID;
    qint64 nPraiseCount = 0;
    qint32 delFlag = 0;
    // 1 right after the current user praised it on the open detail page,
    // until the row's animation ends.
    qint32 praiseState = 0;
};

} // namespace kerav
