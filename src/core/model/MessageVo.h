#pragma once

#include "core/Html.h"
#include "core/model/AttachmentVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/ReceiverVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/TagVo.h"
#include "core/model/VoteVo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kerav {

// An internal message (the server's "stream"), read from the server or being
// composed. A new record has null texts, empty lists, no vote, invitation or
// prize draw, numbers 0 and flags false.
class MessageVo
{
public:
    QString strID;
    QString strTitle;
    // The thread the message belongs to.
    QString strTitleID;
    // The HTML body (a web address for a work order), with the invitation's
    // time and place block at its end when it carries one.
    ServerHtml strHtmlContent;
    // The plain body.
    QString strTextContent;
    // What a composer sends as the body ("streamContent"): the typed text,
    // and for a forward the message it quotes.
    Html sentBody;
    // "M" a message, "D" a draft, "N" a notice.
    QString strMsgType;
    // 1 composed in the app, 15 a work order; -1 when the server sends null.
    qint32 nComeFromType = 0;
    QList<std::shared_ptr<ReceiverVo>> aryReceiverList;
    QList<std::shared_ptr<ReceiverVo>> aryCCList;
    QList<std::shared_ptr<ReceiverVo>> aryBCCList;
    // The forwarded message (sent as "parentId").
    QString strParentID;
    QString strParentText;
    QString strParentAuthorID;
    // Letters of what it carries: "A" attachments, "B" an invitation, "C" a
    // vote, "E" a prize draw, "W" a work order.
    QString strContentType;
    QString strCreateDate;
    QString strAuthorID;
    QString strAuthorName;
    QString strAuthorHeadImg;
    // 1 deleted; -1 when the server sends null.
    qint32 nDeleteFlag = 0;
    std::shared_ptr<VoteVo> voteVo;
    std::shared_ptr<ScheduleVo> scheduleVo;
    std::shared_ptr<LotteryVo> lotteryVo;
    // The message replied to (sent as "returnId").
    QString strReturnID;
    QList<std::shared_ptr<AttachmentVo>> aryAttachmentList;
    // Local paths of the pictures chosen in a composer.
    QStringList aryImageList;
    QList<std::shared_ptr<TagVo>> aryTagList;
    // 1 unread, 2 unread since edited, 3 replied or forwarded; other values
    // read. -1 when the server sends null.
    qint32 nUnreader = 0;
    qint32 nSendAllPeople = 0;
    // Mail addresses of the To, CC and BCC fields.
    QStringList aryReceiveEmail;
    QStringList aryCCEmail;
    QStringList aryBCEmail;
    // The user has starred it.
    bool bHasStarTag = false;
};

} // namespace kerav
