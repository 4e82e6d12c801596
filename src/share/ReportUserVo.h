#pragma once

#include <QString>

namespace kerav {

// A report of a user for one of their posts.
class ReportUserVo
{
public:
    // The reported user (the post's author) and the post.
    QString strReportUserID;
    QString strReportRefID;
    // "Q" for a question, "B" for every other post.
    QString strReportRefType;
    // Key of the chosen reason of the dictionary "REPORT_REASON".
    QString strReasonID;
    // Free text of a reason; sent only when not empty.
    QString strReason;
};

} // namespace kerav
