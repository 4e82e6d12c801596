#include "net/provider/MessageConverter.h"

#include "net/ReplyMember.h"
#include "net/ReplyValue.h"

#include <QJsonArray>

namespace kerav::ServerProvider {

namespace {

QJsonValue member(const QJsonObject &obj, const char *key)
{
    return obj.value(QLatin1String(key));
}

std::shared_ptr<ReceiverVo> readReceiver(const QJsonObject &obj)
{
    auto vo = std::make_shared<ReceiverVo>();
    vo->strID = ReplyMember::asSent(member(obj, "receiverId"));
    vo->strName = ReplyMember::asSent(member(obj, "receiverName"));
    vo->strType = ReplyMember::asSent(member(obj, "receiverType"));
    vo->strCCType = ReplyMember::asSent(member(obj, "ccType"));
    return vo;
}

void fileReceivers(MessageVo &msg, const QJsonValue &list)
{
    for (const QJsonValue &item : list.toArray()) {
        auto receiver = readReceiver(item.toObject());
        if (receiver->strCCType == QLatin1String("T"))
            msg.aryReceiverList.append(receiver);
        else if (receiver->strCCType == QLatin1String("C"))
            msg.aryCCList.append(receiver);
        else if (receiver->strCCType == QLatin1String("B"))
            msg.aryBCCList.append(receiver);
    }
}

std::shared_ptr<VoteOptionVo> readVoteOption(const QJsonObject &obj)
{
    auto vo = std::make_shared<VoteOptionVo>();
    vo->nOptionId = ReplyValue::integer(member(obj, "id"));
    vo->strOptionName = ReplyValue::text(member(obj, "content"));
    vo->nCount = ReplyValue::integer(member(obj, "count"));
    vo->strVoterName = ReplyValue::text(member(obj, "voter"));
    ReplyMember::wholeIfSet(vo->strImage, member(obj, "downloadImageUri"));
    vo->bAlreadyVote = ReplyMember::boolean(member(obj, "selected"));
    return vo;
}

std::shared_ptr<VoteVo> readVote(const QJsonObject &obj)
{
    auto vo = std::make_shared<VoteVo>();
    vo->strID = ReplyMember::numberText(member(obj, "id"));
    vo->nVoteType = ReplyMember::integerNull(member(obj, "voteType"), -1);
    vo->nVoteTotal = ReplyValue::integer(member(obj, "voteTotal"));
    vo->nVotePersonTotal = ReplyValue::integer(member(obj, "numberPeople"));
    vo->bAlreadVote = ReplyMember::boolean(member(obj, "voted"));
    for (const QJsonValue &item : member(obj, "voteOptionList").toArray())
        vo->aryVoteOption.append(readVoteOption(item.toObject()));
    return vo;
}

std::shared_ptr<ScheduleJoinStateVo> readJoinState(const QJsonObject &obj)
{
    auto vo = std::make_shared<ScheduleJoinStateVo>();
    vo->strID = ReplyMember::numberText(member(obj, "id"));
    vo->strUserID = ReplyMember::numberText(member(obj, "userId"));
    vo->nReply = qint32(ReplyMember::integerNull(member(obj, "reply"), 3));
    vo->strUserName = ReplyValue::text(member(obj, "userName"));
    return vo;
}

std::shared_ptr<ScheduleVo> readSchedule(const QJsonObject &obj)
{
    auto vo = std::make_shared<ScheduleVo>();
    vo->strId = ReplyMember::numberText(member(obj, "id"));
    vo->strStartTime = ReplyValue::text(member(obj, "startTime"));
    vo->lDuration = ReplyMember::integerNull(member(obj, "duration"), -1);
    vo->strAddress = ReplyValue::text(member(obj, "place"));
    vo->strScheduleContent = scheduleContentBlock(vo->strStartTime, vo->strAddress);
    for (const QJsonValue &item : member(obj, "scheduleUserList").toArray())
        vo->aryUserJoinState.append(readJoinState(item.toObject()));
    return vo;
}

std::shared_ptr<TagVo> readTag(const QJsonObject &obj)
{
    auto vo = std::make_shared<TagVo>();
    vo->strID = ReplyMember::numberTextNullEmpty(member(obj, "id"));
    vo->strTagName = ReplyValue::text(member(obj, "tagName"));
    vo->strTagType = ReplyValue::text(member(obj, "orgFlag"));
    return vo;
}

std::shared_ptr<LotteryVo> readLottery(const QJsonObject &obj)
{
    auto vo = std::make_shared<LotteryVo>();
    vo->strLotteryID = ReplyMember::numberText(member(obj, "id"));
    vo->nLotterySumNum = ReplyMember::integerNull(member(obj, "numberPeople"), -1);
    vo->bDrawLottery = ReplyMember::flag1(member(obj, "finished"));
    vo->strEndTime = ReplyValue::text(member(obj, "endDate"));
    vo->strWinOptionID = ReplyMember::numberTextNullEmpty(member(obj, "lotteryOptionId"));
    vo->bExpired = ReplyMember::flag1(member(obj, "expired"));
    for (const QJsonValue &item : member(obj, "lotteryOptionVoList").toArray())
        vo->aryLotteryOption.append(getLotteryOptionByJSON(item.toObject()));
    return vo;
}

std::shared_ptr<AttachmentVo> readAttachment(const QJsonObject &obj)
{
    auto vo = std::make_shared<AttachmentVo>();
    vo->strID = ReplyMember::numberTextNullEmpty(member(obj, "id"));
    vo->strAttachmentName = ReplyValue::text(member(obj, "resourceName"));
    vo->strAttachmentURL = ReplyMember::whole(member(obj, "resourceUri"));
    vo->lAttachmentSize = ReplyValue::integer(member(obj, "size"));
    return vo;
}

std::shared_ptr<MessageVo> readMessage(const QJsonObject &obj)
{
    auto msg = std::make_shared<MessageVo>();
    msg->strID = ReplyMember::numberTextNullEmpty(member(obj, "id"));
    msg->strTitle = ReplyValue::text(member(obj, "titleName"));
    msg->strTitleID = ReplyValue::numberText(member(obj, "titleId"));
    msg->strHtmlContent = ReplyValue::text(member(obj, "streamContent"));
    msg->strTextContent = ReplyValue::text(member(obj, "streamText"));
    msg->strMsgType = ReplyValue::text(member(obj, "streamType"));
    msg->nComeFromType = qint32(ReplyMember::integerNull(member(obj, "streamComefrom"), -1));
    msg->strCreateDate = ReplyValue::text(member(obj, "createDate"));
    msg->strAuthorID = ReplyMember::numberTextNullEmpty(member(obj, "createBy"));
    msg->bHasStarTag = ReplyMember::flag1(member(obj, "starTag"));
    msg->strAuthorName = ReplyValue::text(member(obj, "userNickname"));
    msg->strAuthorHeadImg = ReplyMember::whole(member(obj, "userImgUrl"));
    fileReceivers(*msg, member(obj, "streamReadShipList"));
    msg->nDeleteFlag = qint32(ReplyMember::integerNull(member(obj, "delFlag"), -1));
    msg->nUnreader = qint32(ReplyMember::integerNull(member(obj, "unreader"), -1));
    // A reply or forward mark shows unless the message is still unread.
    if (!ReplyValue::text(member(obj, "actionMark")).isEmpty() && msg->nUnreader != 1)
        msg->nUnreader = 3;
    msg->strContentType = ReplyValue::text(member(obj, "annexation"));
    const QJsonValue vote = member(obj, "vote");
    if (vote.isObject())
        msg->voteVo = readVote(vote.toObject());
    const QJsonValue schedule = member(obj, "schedule");
    if (schedule.isObject()) {
        msg->scheduleVo = readSchedule(schedule.toObject());
        msg->strHtmlContent += msg->scheduleVo->strScheduleContent;
    }
    for (const QJsonValue &item : member(obj, "tagVoList").toArray())
        msg->aryTagList.append(readTag(item.toObject()));
    const QJsonValue lottery = member(obj, "lotteryVo");
    if (lottery.isObject())
        msg->lotteryVo = readLottery(lottery.toObject());
    for (const QJsonValue &item : member(obj, "attaList").toArray())
        msg->aryAttachmentList.append(readAttachment(item.toObject()));
    return msg;
}

} // namespace

QString scheduleContentBlock(const QString &startTime, const QString &place)
{
    return QStringLiteral("<br><hr/><br>时间：%1<br><br> 地点：%2<br>")
        .arg(startTime.toHtmlEscaped(), place.toHtmlEscaped());
}

std::shared_ptr<LotteryOptionVo> getLotteryOptionByJSON(const QJsonObject &obj)
{
    auto vo = std::make_shared<LotteryOptionVo>();
    vo->strLotteryOptionID = ReplyValue::numberText(member(obj, "id"));
    vo->strLotteryName = ReplyMember::asSent(member(obj, "content"));
    vo->nLotteryNum = ReplyValue::integer(member(obj, "numberPeople"));
    vo->nLotteryLeftNum = ReplyValue::integer(member(obj, "surplus"));
    vo->strLotteryImgUrl = ReplyValue::text(member(obj, "downloadImageUri"));
    ReplyMember::wholeIfSet(vo->strLotteryImgUrl, member(obj, "downloadImageUri"));
    vo->strWinLotteryName = ReplyValue::text(member(obj, "userNames"));
    vo->bExpansion = false;
    return vo;
}

std::optional<MessageList> getMessageListByJSONArray(const QJsonValue &value)
{
    if (value.isObject())
        return std::nullopt;
    MessageList list;
    for (const QJsonValue &item : value.toArray()) {
        auto msg = readMessage(item.toObject());
        if (msg->nDeleteFlag != 1)
            list.append(msg);
    }
    return list;
}

} // namespace kerav::ServerProvider
