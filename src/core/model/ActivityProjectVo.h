#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kerav {

// One dated occurrence of an activity, with its own place and sign-up.
class ActivityProjectVo
{
public:
    QString strID;
    // The activity that owns the project and the user who created it.
    QString strBlogID;
    QString strCreateID;
    QString strProjectName;
    QString strProjectDesc;
    bool bShow = false;
    QString strCreateDate;
    // Set by no reader.
    QString strMaxImageURL;
    QString strMinImageURL;
    QString strStartDateTime;
    QVariantList aryMemberList;
    // Sign-up deadline.
    QString strEndDateTime;
    QString strActivityStartTime;
    QString strActivityEndTime;
    QString strAddress;
    qint64 nSignupCount = 0;
    // 1 sign-up ended, 2 not yet started, 3 open.
    qint64 nStatus = 0;
    // 1 when the current user has signed up.
    qint64 nSelfSignup = 0;
    // The current user's own sign-up; null when the reply carries none.
    QString strRealName;
    QString strPhoneNumber;
    QString strDepartmentName;
};

} // namespace kerav
