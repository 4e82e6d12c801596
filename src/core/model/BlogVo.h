#pragma once

#include "core/Html.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/AttachmentVo.h"
#include "core/model/CommentVo.h"
#include "core/model/FieldVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/PostKind.h"
#include "core/model/RedPacketVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteVo.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kerav {

// A share post, and everything that travels in its shape: vote shares,
// questions, answers and activities. Lists and screens share one record and
// write their changes (counts, praise, collection) into it.
class BlogVo
{
public:
    // ---- Identity and origin
    QString streamId;
    // The server's type word ("blog", "vote", "qa", "answer", "activity"),
    // kept to be handed back (routes, calls that pick their address by it);
    // unset means a plain share.
    QString strBlogType;
    // What the word names; every branch on a post's kind reads this.
    PostKind kind = PostKind::Other;
    // Sets the type word and the kind read from it.
    void setType(const QString &word)
    {
        strBlogType = word;
        kind = postKindOf(word);
    }
    // The server's sign-up kind ("isSignup"); 1 marks an activity.
    qint64 nBlogType = 0;
    // Where it was published from (the composer sends 2).
    qint64 nComefrom = 0;
    QString strRefID;
    QString orgId;
    // 1-based position in the reply it was read from.
    qint64 nIndex = 0;

    // ---- Author
    QString strCreateBy;
    QString strCreateByName;
    // Absolute avatar address.
    QString vestImg;
    double fIntegral = 0;
    qint64 nBadge = 0;

    // ---- Texts and times
    QString strTitle;
    // The body as HTML.
    ServerHtml strContent;
    // The body as plain text.
    QString strText;
    QString strCreateDate;
    QString strUpdateDate;
    QString strUpdateBy;
    QString strUpdateByName;
    qint64 nDelFlag = 0;
    qint64 isDraft = 0;

    // ---- Pictures and video (absolute addresses)
    QString strPictureUrl;
    // The listed pictures, whose file names carry "-mid.".
    QStringList aryPictureUrl;
    // [full-size, listed] per listed picture; built once by the photo viewer's
    // callers (BlogPictureHelper), empty until then.
    QList<QStringList> aryMaxPictureUrl;
    QStringList aryVideoUrl;
    QImage imgContent;

    // ---- Link
    QString strShareLink;
    QString strLinkTitle;

    // ---- Counts and the current user's relation
    qint64 nPraiseCount = 0;
    // Comments; for a question its answers.
    qint64 nCommentCount = 0;
    qint64 nCollectCount = 0;
    bool bCollection = false;
    // The current user's praise; null or empty when not praised.
    QString strMentionID;
    // 1 right after the current user praised it on the detail page.
    qint32 praiseState = 0;
    qint64 nHotValue = 0;
    qint64 nContestNum = 0;

    // ---- Question and answer
    QString strQuestionID;
    qint32 isSolution = 0;

    // ---- Attached records; null when the post has none
    std::shared_ptr<VoteVo> voteVo;
    std::shared_ptr<LotteryVo> lotteryVo;
    std::shared_ptr<RedPacketVo> redPacketVo;
    std::shared_ptr<ScheduleVo> scheduleVo;

    // ---- Activity
    QString strStartTime;
    QString strEndTime;
    // The first nActivityJoinRank sign-ups get nUpIntegral points, the others
    // nDownIntegral; -1 when the server gives none (no reward line).
    qint64 nActivityJoinRank = -1;
    qint64 nUpIntegral = -1;
    qint64 nDownIntegral = -1;
    // People signed up so far and places in all.
    qint64 nSignupMemberNum = 1;
    qint64 nTotalMemberNum = 1;
    bool bOverDue = false;
    // 1 when the current user has signed up; the share reader makes a
    // missing value 1, the activity reader leaves it 0.
    qint64 nSurveyFlag = 0;
    QList<std::shared_ptr<FieldVo>> aryMeetingField;
    QList<std::shared_ptr<ActivityProjectVo>> aryActivityProject;
    QList<std::shared_ptr<UserVo>> aryActivityUser;
    QString strActivityAddress;
    QString strActivityStartDateTime;
    qint64 nActivitySignupNum = 0;
    qint64 nProjectJoinNum = 0;

    // ---- Tags, files, comments
    QList<std::shared_ptr<TagVo>> aryTagList;
    QList<std::shared_ptr<AttachmentVo>> aryAttachmentList;
    // Comments the server embeds; the detail page loads its own.
    QList<std::shared_ptr<CommentVo>> aryComment;
};

} // namespace kerav
