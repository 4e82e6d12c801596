/*
 * Turns the shared form into a new message, a reply or a forward. start() fixes the type and keeps
 * the source message; prepare(), composedBody() and sendKey() later read both to fill what is
 * sent. A forward is rendered twice from the same source: as shortened plain text for the preview
 * on screen, and as full HTML for the outgoing body. Pictures are held as file paths, and
 * picturesChanged follows each change to the list.
 */
#include "message/compose/PublishMessageModel.h"

#include "core/BusinessCommon.h"
#include "core/Html.h"
#include "core/model/UserVo.h"
#include "message/MessageTexts.h"

#include <QFile>

namespace kerav {

namespace {

// A block's heading: "%1" the heading's text.
Html blockHeading(const QString &heading)
{
    return Html::markup("<br><br><span style=\"font-size:16px;font-weight: bold;\">%1</span>", {heading});
}

// The reply codes follow the callers' labels: 1 is attending, 2 not attending, 3 undecided.
QString members(const ScheduleVo &schedule, int reply)
{
    return BusinessCommon::getScheduleMemberByType(reply, schedule.aryUserJoinState);
}

} // namespace

PublishMessageModel::PublishMessageModel(QObject *parent) : MessageComposeModel(parent)
{}

void PublishMessageModel::start(int fromType, const std::shared_ptr<MessageVo> &previous)
{
    setPublishType(fromType);
    // Only a reply (1) or a forward (2) keeps a source; for other types it is dropped even when
    // given. A null source leaves the form without receiver or subject, and the later steps treat
    // it like a new message.
    m_previous = (fromType == 1 || fromType == 2) ? previous : nullptr;
    if (!m_previous)
        return;
    if (fromType == 1) {
        auto author = std::make_shared<UserVo>();
        author->strUserID = m_previous->strAuthorID;
        author->strUserName = m_previous->strAuthorName;
        setInitialReceivers({}, {author});
        // The prefix is added without looking at the title: "Plan" becomes "Re:Plan", and a reply
        // to that becomes "Re:Re:Plan".
        startWithSubject(QStringLiteral("Re:%1").arg(m_previous->strTitle));
    } else {
        startWithSubject(QStringLiteral("Fw:%1").arg(m_previous->strTitle));
    }
}

bool PublishMessageModel::addPicture(const QString &path)
{
    if (!canAddPicture())
        return false;
    // From here on the file belongs to the strip, and removePicture() will delete it.
    m_pictures.append(path);
    emit picturesChanged();
    return true;
}

void PublishMessageModel::removePicture(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    // takeAt() closes the gap, so later pictures move down by one and indexes taken earlier no
    // longer fit. The signal comes last, when listeners can read the new list.
    QFile::remove(m_pictures.takeAt(index));
    emit picturesChanged();
}

// Pictures go with every type. A reply also takes over the source's title id and names the source
// in strReturnID, while a forward names it only in strParentID.
void PublishMessageModel::prepare(MessageVo &message) const
{
    message.aryImageList = m_pictures;
    if (!m_previous)
        return;
    if (publishType() == 1) {
        message.strTitleID = m_previous->strTitleID;
        message.strReturnID = m_previous->strID;
    } else if (publishType() == 2) {
        message.strParentID = m_previous->strID;
    }
}

Html PublishMessageModel::composedBody() const
{
    // isForward() also checks that a source exists, which makes the dereference valid. A reply
    // uses the plain body and quotes nothing.
    if (isForward())
        return forwardBody(body(), *m_previous);
    return MessageComposeModel::composedBody();
}

QString PublishMessageModel::forwardAuthorLine(const MessageVo &forwarded)
{
    return QStringLiteral(" - 转自:%1 ").arg(forwarded.strAuthorName);
}

QString PublishMessageModel::forwardPreview(const MessageVo &forwarded)
{
    QString text = forwarded.strTextContent;
    // Only the text is cut, before the summary is added, so a long message cannot push the vote or
    // invitation out. 150 characters stay whole; 151 become the first 150 and " ...".
    if (text.size() > kPreviewLength)
        text = QStringLiteral("%1 ...").arg(text.left(kPreviewLength));
    if (const auto &vote = forwarded.voteVo) {
        text += QStringLiteral("\n\n 投票信息:");
        const QList<int> shares = MessageTexts::voteShares(*vote);
        for (int i = 0; i < vote->aryVoteOption.size(); ++i) {
            const auto &option = vote->aryVoteOption.at(i);
            // The name is filled in last, so a "%1" inside it stays as written.
            text += QStringLiteral("\n %1. %2").arg(i + 1).arg(option->strOptionName);
            // The final percent sign has no digit after it, so arg() leaves it alone: 3 votes and
            // a share of 25 give "(3 票 / 25%)".
            text += QStringLiteral("\n投票详情:  (%1 票 / %2%)").arg(option->nCount).arg(shares.at(i));
        }
        text += QStringLiteral("\n总投票数 %1").arg(vote->nVoteTotal);
    } else if (const auto &schedule = forwarded.scheduleVo) {
        text += QStringLiteral("\n\n邀请信息: ");
        text += QStringLiteral("\n开始时间: %1").arg(schedule->strStartTime);
        text += QStringLiteral("\n地点: %1").arg(schedule->strAddress);
        text += QStringLiteral("\n确认参加: %1").arg(members(*schedule, 1));
        text += QStringLiteral("\n不能参加: %1").arg(members(*schedule, 2));
        text += QStringLiteral("\n暂时待定: %1").arg(members(*schedule, 3));
    }
    return text;
}

// Gives the same lines as the preview's vote summary, plus each option's picture where it has one.
// Shares are matched to options by position.
Html PublishMessageModel::voteBlock(const VoteVo &vote)
{
    Html html = blockHeading(QStringLiteral("投票信息:"));
    const QList<int> shares = MessageTexts::voteShares(vote);
    for (int i = 0; i < vote.aryVoteOption.size(); ++i) {
        const auto &option = vote.aryVoteOption.at(i);
        html += Html::markup("<br>&nbsp;%1.&nbsp;%2", {QString::number(i + 1), option->strOptionName});
        html += Html::markup("<br>投票详情:  (%1 票 / %2%)",
                             {QString::number(option->nCount), QString::number(shares.at(i))});
        if (!option->strImage.isEmpty())
            html += Html::markup("<br><img src=\"%1\" style=\"height:120px\">", {option->strImage});
    }
    html += Html::markup("<br>总投票数&nbsp;%1", {QString::number(vote.nVoteTotal)});
    return html;
}

// Lists the same fields in the same order as forwardPreview(), so a change to one belongs in the
// other too.
Html PublishMessageModel::scheduleBlock(const ScheduleVo &schedule)
{
    Html html = blockHeading(QStringLiteral("邀请信息:"));
    html += Html::markup("<br>开始时间:&nbsp;%1", {schedule.strStartTime});
    html += Html::markup("<br>地点:&nbsp;%1", {schedule.strAddress});
    html += Html::markup("<br>确认参加:&nbsp;%1", {members(schedule, 1)});
    html += Html::markup("<br>不能参加:&nbsp;%1", {members(schedule, 2)});
    html += Html::markup("<br>暂时待定:&nbsp;%1", {members(schedule, 3)});
    return html;
}

Html PublishMessageModel::forwardBody(const QString &typed, const MessageVo &forwarded)
{
    // The forwarded body is the server's own HTML, quoted as it came.
    Html html =
        Html::typed(typed) + Html::markup("<br><br><br><hr>") + Html::fromServer(forwarded.strHtmlContent);
    // At most one block is added, and a vote comes before an invitation, as in the preview.
    if (forwarded.voteVo)
        html += voteBlock(*forwarded.voteVo);
    else if (forwarded.scheduleVo)
        html += scheduleBlock(*forwarded.scheduleVo);
    return html;
}

// Adds the source's id so that forms started from different messages get different keys: a base
// key K gives "K/42" for source 42 and "K/" without a source.
QString PublishMessageModel::sendKey() const
{
    return MessageComposeModel::sendKey() + QLatin1Char('/') + (m_previous ? m_previous->strID : QString());
}

} // namespace kerav
