#pragma once

#include <QString>

namespace kerav {

// One remind of the notification centre, or one push switch (then only
// notifySubType, title and nPush are filled). A null text is absent.
class NotifyVo
{
public:
    QString strID;
    // Who caused the remind.
    QString strFromUserID;
    QString strFromUserName;
    // The remind's text as the list shows it; the next two are kept, not shown.
    QString strDescription;
    QString strAssistContent;
    QString strLinkHtml;
    // Whole address of the sender's head picture.
    QString strUserImgUrl;
    // 1 unread; any other value counts as read.
    qint64 nReadState = 0;
    // The share, question, user or suggestion the remind is about.
    QString strRefID;
    QString strCreateDate;
    // The comment a comment remind points at.
    QString strTitleID;
    // A push switch's label and state (1 on, 0 off).
    QString title;
    qint64 nPush = 0;
    qint32 count = 0;
    QString strBlogTitle;
    // Whole address of the share's picture, or "".
    QString strBlogPicture;
    // The remind's NotifyMainType and its sub-type (which also names a push
    // switch).
    qint64 notifyMainType = 0;
    qint64 notifySubType = 0;
};

} // namespace kerav
