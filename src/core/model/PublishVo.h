#pragma once

#include "core/Html.h"
#include "core/model/VoteVo.h"
#include "core/text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

namespace kerav {

// A share, vote share, question or answer on its way to the server. Made
// fresh for each attempt to publish; the publishing call rewrites the body.
class PublishVo
{
public:
    // The question an answer belongs to.
    QString strRefID;
    QString streamTitle;
    // The body as sent: what was typed as text (Html::typed), with the
    // pictures' tags once they are uploaded (see PublishBody).
    Html streamContent;
    // A copy of the body with its picture attachments.
    std::shared_ptr<QTextDocument> attriContent;
    // The run of each picture in attriContent and its local file, in text order.
    QList<TextRange> aryAttriRange;
    QStringList imgList;
    // Ids of the chosen tags and of the mentioned users.
    QStringList aryTag;
    QStringList aryAT;
    // Local video file; null when there is none.
    QString strVideoPath;
    std::shared_ptr<VoteVo> voteVo;
    // The share and question composers set 2.
    qint32 streamComefrom = 0;
    qint32 isDraft = 0;
    QString strShareLink;
};

} // namespace kerav
