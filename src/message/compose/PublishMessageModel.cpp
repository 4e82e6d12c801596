#include "message/compose/PublishMessageModel.h"

#include "core/BusinessCommon.h"
#include "core/PublishBody.h"
#include "core/model/UserVo.h"

#include <QFile>

namespace kerav {

namespace {

const QString kBlockHeading =
    QStringLiteral("<br><br><span style=\"font-size:16px;font-weight: bold;\">%1</span>");

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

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
    m_previous = (fromType == 1 || fromType == 2) ? previous : nullptr;
    if (!m_previous)
        return;
    if (fromType == 1) {
        auto author = std::make_shared<UserVo>();
        author->strUserID = m_previous->strAuthorID;
        author->strUserName = m_previous->strAuthorName;
        setInitialReceivers({}, {author});
        setSubject(QStringLiteral("Re:%1").arg(m_previous->strTitle));
    } else {
        setSubject(QStringLiteral("Fw:%1").arg(m_previous->strTitle));
    }
}

bool PublishMessageModel::addPicture(const QString &path)
{
    if (!canAddPicture())
        return false;
    m_pictures.append(path);
    emit picturesChanged();
    return true;
}

void PublishMessageModel::removePicture(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    QFile::remove(m_pictures.takeAt(index));
    emit picturesChanged();
}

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

QString PublishMessageModel::composedBody() const
{
    if (isForward())
        return forwardBody(body(), *m_previous);
    return MessageComposeModel::composedBody();
}

int PublishMessageModel::percent(qint64 count, qint64 total)
{
    if (total == 0)
        return 0;
    return int(count * 100 / total);
}

QString PublishMessageModel::forwardAuthorLine(const MessageVo &forwarded)
{
    return QStringLiteral(" - 转自:%1 ").arg(forwarded.strAuthorName);
}

QString PublishMessageModel::forwardPreview(const MessageVo &forwarded)
{
    QString text = forwarded.strTextContent;
    if (text.size() > kPreviewLength)
        text = QStringLiteral("%1 ...").arg(text.left(kPreviewLength));
    if (const auto &vote = forwarded.voteVo) {
        text += QStringLiteral("\n\n 投票信息:");
        int i = 1;
        for (const auto &option : vote->aryVoteOption) {
            text += QStringLiteral("\n %1. %2").arg(i++).arg(option->strOptionName);
            text += QStringLiteral("\n投票详情:  (%1 票 / %2%)")
                        .arg(option->nCount)
                        .arg(percent(option->nCount, vote->nVoteTotal));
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

QString PublishMessageModel::voteBlock(const VoteVo &vote)
{
    QString html = kBlockHeading.arg(QStringLiteral("投票信息:"));
    int i = 1;
    for (const auto &option : vote.aryVoteOption) {
        html += QStringLiteral("<br>&nbsp;%1.&nbsp;%2").arg(i++).arg(escaped(option->strOptionName));
        html += QStringLiteral("<br>投票详情:  (%1 票 / %2%)")
                    .arg(option->nCount)
                    .arg(percent(option->nCount, vote.nVoteTotal));
        if (!option->strImage.isEmpty())
            html +=
                QStringLiteral("<br><img src=\"%1\" style=\"height:120px\">").arg(escaped(option->strImage));
    }
    html += QStringLiteral("<br>总投票数&nbsp;%1").arg(vote.nVoteTotal);
    return html;
}

QString PublishMessageModel::scheduleBlock(const ScheduleVo &schedule)
{
    QString html = kBlockHeading.arg(QStringLiteral("邀请信息:"));
    html += QStringLiteral("<br>开始时间:&nbsp;%1").arg(escaped(schedule.strStartTime));
    html += QStringLiteral("<br>地点:&nbsp;%1").arg(escaped(schedule.strAddress));
    html += QStringLiteral("<br>确认参加:&nbsp;%1").arg(escaped(members(schedule, 1)));
    html += QStringLiteral("<br>不能参加:&nbsp;%1").arg(escaped(members(schedule, 2)));
    html += QStringLiteral("<br>暂时待定:&nbsp;%1").arg(escaped(members(schedule, 3)));
    return html;
}

QString PublishMessageModel::forwardBody(const QString &typed, const MessageVo &forwarded)
{
    // One concatenation, not arg(): a "%1" typed or forwarded stays as it is.
    QString html =
        PublishBody::typedHtml(typed) + QStringLiteral("<br><br><br><hr>") + forwarded.strHtmlContent;
    if (forwarded.voteVo)
        html += voteBlock(*forwarded.voteVo);
    else if (forwarded.scheduleVo)
        html += scheduleBlock(*forwarded.scheduleVo);
    return html;
}

QString PublishMessageModel::sendKey() const
{
    return MessageComposeModel::sendKey() + QLatin1Char('/') + (m_previous ? m_previous->strID : QString());
}

} // namespace kerav
