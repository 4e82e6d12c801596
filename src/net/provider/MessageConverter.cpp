/*
 * Reads message arrays into MessageVo trees. The public list reader calls readMessage for each
 * element, which fills the plain fields and hands each nested part, such as receivers, vote,
 * schedule, tags, lottery and attachments, to a small reader of its own. Optional single parts are
 * read only when the reply holds an object for them, while nested lists that are missing simply
 * come out empty. The schedule block is shared: it gives the schedule its text and is also
 * appended to the message body.
 */
#include "net/provider/MessageConverter.h"

#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav::ServerProvider {

// The one reader of a message's body as the server's HTML.
struct MessageBodies
{
    static ServerHtml of(const ReplyFields &in) { return in.html("streamContent"); }
};

namespace {

std::shared_ptr<ReceiverVo> readReceiver(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<ReceiverVo>();
    vo->strID = in.textAsSent("receiverId");
    vo->strName = in.textAsSent("receiverName");
    vo->strType = in.textAsSent("receiverType");
    vo->strCCType = in.textAsSent("ccType");
    return vo;
}

// Sorts the receivers into the message's three lists by their ccType, keeping the order within
// each list. The match is exact and case-sensitive, and a receiver with another code is put in no
// list: types T, C, T, X give two receivers, one CC and no BCC.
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
    const ReplyFields in(obj);
    auto vo = std::make_shared<VoteOptionVo>();
    vo->nOptionId = in.numberId("id");
    vo->strOptionName = in.text("content");
    vo->nCount = in.count("count");
    vo->strVoterName = in.text("voter");
    // No picture leaves the record's default.
    if (!in.text("downloadImageUri").isEmpty())
        vo->strImage = in.whole("downloadImageUri");
    vo->bAlreadyVote = in.flag("selected");
    return vo;
}

std::shared_ptr<VoteVo> readVote(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<VoteVo>();
    vo->strID = in.idOrNone("id");
    vo->nVoteType = in.integerNullAs("voteType", -1);
    vo->nVoteTotal = in.count("voteTotal");
    vo->nVotePersonTotal = in.count("numberPeople");
    vo->bAlreadVote = in.flag("voted");
    // A missing or non-array list converts to an empty array, so the vote then keeps no options
    // from the reply.
    for (const QJsonValue &item : in.value("voteOptionList").toArray())
        vo->aryVoteOption.append(readVoteOption(item.toObject()));
    return vo;
}

std::shared_ptr<ScheduleJoinStateVo> readJoinState(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<ScheduleJoinStateVo>();
    vo->strID = in.idOrNone("id");
    vo->strUserID = in.idOrNone("userId");
    // 3 is the fallback reply state handed to the reader, unlike the -1 used for most other
    // numbers here.
    vo->nReply = qint32(in.integerNullAs("reply", 3));
    vo->strUserName = in.text("userName");
    return vo;
}

std::shared_ptr<ScheduleVo> readSchedule(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<ScheduleVo>();
    vo->strId = in.idOrNone("id");
    vo->strStartTime = in.text("startTime");
    vo->lDuration = in.integerNullAs("duration", -1);
    vo->strAddress = in.text("place");
    // Built from the two fields just read, so it must follow them. The schedule keeps the block as
    // text, while readMessage builds the same block again as Html for the body.
    vo->strScheduleContent = scheduleContentBlock(vo->strStartTime, vo->strAddress).text();
    for (const QJsonValue &item : in.value("scheduleUserList").toArray())
        vo->aryUserJoinState.append(readJoinState(item.toObject()));
    return vo;
}

std::shared_ptr<TagVo> readTag(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<TagVo>();
    vo->strID = in.idUnlessMissing("id");
    vo->strTagName = in.text("tagName");
    vo->strTagType = in.text("orgFlag");
    return vo;
}

std::shared_ptr<LotteryVo> readLottery(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<LotteryVo>();
    vo->strLotteryID = in.idOrNone("id");
    vo->nLotterySumNum = in.countNullAs("numberPeople", -1);
    vo->bDrawLottery = in.isOne("finished");
    vo->strEndTime = in.text("endDate");
    vo->strWinOptionID = in.idUnlessMissing("lotteryOptionId");
    vo->bExpired = in.isOne("expired");
    // Options go through the public reader, so a prize inside a message and one read on its own
    // get the same fields.
    for (const QJsonValue &item : in.value("lotteryOptionVoList").toArray())
        vo->aryLotteryOption.append(getLotteryOptionByJSON(item.toObject()));
    return vo;
}

std::shared_ptr<AttachmentVo> readAttachment(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<AttachmentVo>();
    vo->strID = in.idUnlessMissing("id");
    vo->strAttachmentName = in.text("resourceName");
    vo->strAttachmentURL = in.whole("resourceUri");
    vo->lAttachmentSize = in.byteSize("size");
    return vo;
}

// Reads one message with all its parts. Deleted messages are read too, since the caller filters on
// nDeleteFlag afterwards.
std::shared_ptr<MessageVo> readMessage(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto msg = std::make_shared<MessageVo>();
    msg->strID = in.idUnlessMissing("id");
    msg->strTitle = in.text("titleName");
    msg->strTitleID = in.id("titleId");
    msg->strHtmlContent = MessageBodies::of(in);
    msg->strTextContent = in.text("streamText");
    msg->strMsgType = in.text("streamType");
    msg->nComeFromType = qint32(in.integerNullAs("streamComefrom", -1));
    msg->strCreateDate = in.text("createDate");
    msg->strAuthorID = in.idUnlessMissing("createBy");
    msg->bHasStarTag = in.isOne("starTag");
    msg->strAuthorName = in.text("userNickname");
    msg->strAuthorHeadImg = in.whole("userImgUrl");
    fileReceivers(*msg, in.value("streamReadShipList"));
    msg->nDeleteFlag = qint32(in.integerNullAs("delFlag", -1));
    // Read before the mark is tested, because the mark may replace it: 0 with an actionMark
    // becomes 3, 1 with a mark stays 1, and without a mark the value stands as read.
    msg->nUnreader = qint32(in.integerNullAs("unreader", -1));
    // A reply or forward mark shows unless the message is still unread.
    if (!in.text("actionMark").isEmpty() && msg->nUnreader != 1)
        msg->nUnreader = 3;
    msg->strContentType = in.text("annexation");
    const QJsonValue vote = in.value("vote");
    // The test keeps voteVo untouched when there is no vote; toObject() on a missing value would
    // give an empty object and so a blank vote record. The schedule and lottery below follow the
    // same rule.
    if (vote.isObject())
        msg->voteVo = readVote(vote.toObject());
    const QJsonValue schedule = in.value("schedule");
    if (schedule.isObject()) {
        // The block is appended to the body, so strHtmlContent must be set before this step. It is
        // rebuilt from the start time and address instead of reusing strScheduleContent, which
        // holds the text form.
        msg->scheduleVo = readSchedule(schedule.toObject());
        msg->strHtmlContent +=
            scheduleContentBlock(msg->scheduleVo->strStartTime, msg->scheduleVo->strAddress);
    }
    for (const QJsonValue &item : in.value("tagVoList").toArray())
        msg->aryTagList.append(readTag(item.toObject()));
    const QJsonValue lottery = in.value("lotteryVo");
    if (lottery.isObject())
        msg->lotteryVo = readLottery(lottery.toObject());
    for (const QJsonValue &item : in.value("attaList").toArray())
        msg->aryAttachmentList.append(readAttachment(item.toObject()));
    return msg;
}

} // namespace

Html scheduleContentBlock(const QString &startTime, const QString &place)
{
    // The values fill the placeholders by position, %1 the time and %2 the place. A change here
    // shows both in the schedule's own text and at the end of the message body.
    return Html::markup("<br><hr/><br>时间：%1<br><br> 地点：%2<br>", {startTime, place});
}

std::shared_ptr<LotteryOptionVo> getLotteryOptionByJSON(const QJsonObject &obj)
{
    const ReplyFields in(obj);
    auto vo = std::make_shared<LotteryOptionVo>();
    vo->strLotteryOptionID = in.id("id");
    vo->strLotteryName = in.textAsSent("content");
    vo->nLotteryNum = in.count("numberPeople");
    vo->nLotteryLeftNum = in.integer("surplus");
    vo->strLotteryImgUrl = in.whole("downloadImageUri");
    vo->strWinLotteryName = in.text("userNames");
    // Not part of the reply; each option starts out unexpanded.
    vo->bExpansion = false;
    return vo;
}

std::optional<MessageList> getMessageListByJSONArray(const QJsonValue &value)
{
    // Must come before toArray(), which would turn an object into an empty array and make it look
    // like a list without messages.
    if (value.isObject())
        return std::nullopt;
    MessageList list;
    for (const QJsonValue &item : value.toArray()) {
        auto msg = readMessage(item.toObject());
        // Only 1 removes a message, so the fallback -1 keeps it: flags 0, 1 and -1 give two
        // messages, in their original order. The list can therefore be shorter than the array.
        if (msg->nDeleteFlag != 1)
            list.append(msg);
    }
    return list;
}

} // namespace kerav::ServerProvider
