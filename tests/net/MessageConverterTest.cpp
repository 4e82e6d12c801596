// The message converter, on the message list fixture.
#include "net/provider/MessageConverter.h"
#include "net/ServerURL.h"
#include "support/FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::ServerProvider;

namespace {

QJsonObject messageFixture()
{
    return QJsonDocument::fromJson(test::FakeServer::readDataFile("net/message_list.json")).object();
}

// Reads and converts the fixture afresh on each call, so no test sees objects another one has
// touched. If the converter gives no list, the failure is recorded here and an empty list is
// returned, since a function with a return value cannot use ASSERT.
MessageList convertFixture()
{
    const auto list = getMessageListByJSONArray(messageFixture().value("content"));
    EXPECT_TRUE(list.has_value());
    return list.value_or(MessageList());
}

// The address expected for a path that the fixture gives relative to the server. Full addresses
// are expected unchanged and are written out in the tests.
QString messageRest(const QString &path)
{
    return ServerURL::getServerURL() + path;
}

} // namespace

// The caller can tell "this is no list" from "a list with nothing in it". The list calls depend on
// that: a reply without "content" leaves their data invalid, while an empty array gives valid,
// empty data.
TEST(MessageConverter, ObjectGivesNoneAndEmptyArrayGivesEmpty)
{
    EXPECT_FALSE(getMessageListByJSONArray(QJsonObject{{"id", 1}}).has_value());
    const auto empty = getMessageListByJSONArray(QJsonArray{});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(MessageConverter, DeletedMessagesAreLeftOut)
{
    const MessageList list = convertFixture();
    // The other tests use positions in this list, counted after the deleted message has been
    // dropped: 0 is the full message, 1 the one with missing keys, 2 the one with nulls, and 3 is
    // message 601. A change to the fixture that shifts them breaks those tests too.
    ASSERT_EQ(list.size(), 5);
    for (const auto &msg : list)
        EXPECT_NE(msg->strID, "600");
    EXPECT_EQ(list[3]->strID, "601");
}

TEST(MessageConverter, FullMessage)
{
    // The list is a temporary, but msg is a copy of the shared pointer and keeps the message alive
    // after the list is gone.
    const auto msg = convertFixture().at(0);
    EXPECT_EQ(msg->strID, "501");
    EXPECT_EQ(msg->strTitle, "周会通知");
    EXPECT_EQ(msg->strTitleID, "12");
    EXPECT_EQ(msg->strTextContent, "请准时参加");
    EXPECT_EQ(msg->strMsgType, "M");
    EXPECT_EQ(msg->nComeFromType, 1);
    EXPECT_EQ(msg->strCreateDate, "2016-02-28 10:00:00");
    EXPECT_EQ(msg->strAuthorID, "77");
    EXPECT_TRUE(msg->bHasStarTag);
    EXPECT_EQ(msg->strAuthorName, "王五");
    EXPECT_EQ(msg->strAuthorHeadImg, messageRest("upload/head/77.png"));
    EXPECT_EQ(msg->nDeleteFlag, 0);
    EXPECT_EQ(msg->strContentType, "ABCE");
    // Composer-only fields stay unset.
    EXPECT_TRUE(msg->strParentID.isNull());
    EXPECT_TRUE(msg->strReturnID.isNull());
    EXPECT_TRUE(msg->aryImageList.isEmpty());
}

// The server sends one mixed list, and the converter sorts it into three while keeping the order
// within each: 88 stays ahead of 91 among the receivers. The sizes are asserted first because the
// lines after them index into the lists.
TEST(MessageConverter, ReceiversAreFiledByCcType)
{
    const MessageList list = convertFixture();
    const auto msg = list.at(0);
    ASSERT_EQ(msg->aryReceiverList.size(), 2);
    EXPECT_EQ(msg->aryReceiverList[0]->strID, "88");
    EXPECT_EQ(msg->aryReceiverList[0]->strName, "赵六");
    EXPECT_EQ(msg->aryReceiverList[0]->strType, "U");
    EXPECT_EQ(msg->aryReceiverList[1]->strID, "91");
    ASSERT_EQ(msg->aryCCList.size(), 1);
    EXPECT_EQ(msg->aryCCList[0]->strType, "S");
    EXPECT_EQ(msg->aryCCList[0]->strName, "研发部");
    ASSERT_EQ(msg->aryBCCList.size(), 1);
    EXPECT_EQ(msg->aryBCCList[0]->strID, "89");
    // Missing or null lists still give three empty lists.
    for (int i : {1, 2}) {
        EXPECT_TRUE(list[i]->aryReceiverList.isEmpty());
        EXPECT_TRUE(list[i]->aryCCList.isEmpty());
        EXPECT_TRUE(list[i]->aryBCCList.isEmpty());
    }
}

TEST(MessageConverter, MissingAndNullTakeTheirOwnDefaults)
{
    const MessageList list = convertFixture();
    const auto missing = list.at(1);
    const auto null = list.at(2);
    // A missing number and a null one are different: missing gives 0, null gives -1. Code that
    // tests such a field for 0 will therefore not match a null.
    struct Case
    {
        const char *name;
        qint32 got;
        qint32 want;
    } ints[] = {
        {"streamComefrom missing", missing->nComeFromType, 0},
        {"streamComefrom null", null->nComeFromType, -1},
        {"delFlag missing", missing->nDeleteFlag, 0},
        {"delFlag null", null->nDeleteFlag, -1},
        {"unreader missing", missing->nUnreader, 0},
        {"unreader null", null->nUnreader, -1},
    };
    for (const auto &c : ints) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
    // Ids: a missing key leaves the field unset, a null gives "".
    EXPECT_TRUE(missing->strID.isNull());
    // QString treats null and empty as equal when compared, so this line alone would also pass for
    // an unset field. The isNull check after it is what proves the difference.
    EXPECT_EQ(null->strID, "");
    EXPECT_FALSE(null->strID.isNull());
    EXPECT_TRUE(missing->strAuthorID.isNull());
    EXPECT_EQ(null->strAuthorID, "");
    EXPECT_FALSE(null->strAuthorID.isNull());
    // Thread id and texts are "" either way.
    for (const auto &msg : {missing, null}) {
        EXPECT_EQ(msg->strTitleID, "");
        EXPECT_FALSE(msg->strTitleID.isNull());
        EXPECT_EQ(msg->strTitle, "");
        EXPECT_EQ(msg->strHtmlContent, "");
        EXPECT_EQ(msg->strAuthorHeadImg, "");
        EXPECT_FALSE(msg->bHasStarTag);
        EXPECT_EQ(msg->voteVo, nullptr);
        EXPECT_EQ(msg->scheduleVo, nullptr);
        EXPECT_EQ(msg->lotteryVo, nullptr);
        EXPECT_TRUE(msg->aryTagList.isEmpty());
        EXPECT_TRUE(msg->aryAttachmentList.isEmpty());
    }
}

// A mark turns the state into 3, whether "unreader" was 2 or null, but leaves 1 as it is. An empty
// mark changes nothing, so the null of message 2 keeps its usual -1.
TEST(MessageConverter, ActionMarkMarksRepliedUnlessUnread)
{
    const MessageList list = convertFixture();
    struct Case
    {
        const char *name;
        int index;
        qint32 unreader;
    } cases[] = {
        {"unreader 2 with a mark", 0, 3},
        {"unreader null, empty mark", 2, -1},
        {"unreader 1 with a mark", 3, 1},
        {"unreader null with a mark", 4, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.at(c.index)->nUnreader, c.unreader);
    }
}

// The options show three outcomes for a picture: an empty one leaves strImage unset, a relative
// path gets the server's address in front, and a full address is kept as it is. The last option
// also shows the defaults 0 and "" for its id and name.
TEST(MessageConverter, VoteAndOptions)
{
    const auto vote = convertFixture().at(0)->voteVo;
    ASSERT_NE(vote, nullptr);
    EXPECT_EQ(vote->strID, "9");
    EXPECT_EQ(vote->nVoteType, -1);
    EXPECT_EQ(vote->nVoteTotal, 5);
    EXPECT_EQ(vote->nVotePersonTotal, 3);
    EXPECT_TRUE(vote->bAlreadVote);
    ASSERT_EQ(vote->aryVoteOption.size(), 3);
    const auto &o = vote->aryVoteOption;
    EXPECT_EQ(o[0]->nOptionId, 1);
    EXPECT_EQ(o[0]->strOptionName, "周一");
    EXPECT_EQ(o[0]->nCount, 2);
    EXPECT_EQ(o[0]->strVoterName, "张三");
    EXPECT_TRUE(o[0]->strImage.isNull()); // an empty picture leaves it unset
    EXPECT_FALSE(o[0]->bAlreadyVote);
    EXPECT_EQ(o[1]->nCount, 0);
    EXPECT_EQ(o[1]->strImage, messageRest("vote/2.png"));
    EXPECT_EQ(o[1]->strVoterName, "");
    EXPECT_TRUE(o[1]->bAlreadyVote);
    EXPECT_EQ(o[2]->nOptionId, 0);
    EXPECT_EQ(o[2]->strOptionName, "");
    EXPECT_EQ(o[2]->strImage, "http://cdn.example.com/3.png");
}

TEST(MessageConverter, ScheduleBlockIsEscapedAndEndsTheBody)
{
    const MessageList list = convertFixture();
    const auto msg = list.at(0);
    const auto schedule = msg->scheduleVo;
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->strId, "31");
    EXPECT_EQ(schedule->strStartTime, "2016-03-01 09:00:00");
    EXPECT_EQ(schedule->lDuration, -1);
    // The address field keeps the raw text, angle brackets, ampersand and quotes included. Only
    // the block built from it is escaped, so anything else that puts this field into HTML has to
    // escape it itself.
    EXPECT_EQ(schedule->strAddress, "A101 <b>会议室</b> & \"东\"");
    const QString block =
        "<br><hr/><br>时间：2016-03-01 09:00:00<br><br> 地点：A101 &lt;b&gt;会议室&lt;/b&gt; "
        "&amp; &quot;东&quot;<br>";
    EXPECT_EQ(schedule->strScheduleContent, block);
    // The message's body is its own markup followed directly by the block. The body's tags are
    // kept as they are; the escaping applies to the address inside the block.
    EXPECT_EQ(msg->strHtmlContent, "<p>请准时参加</p>" + block);

    ASSERT_EQ(schedule->aryUserJoinState.size(), 3);
    EXPECT_EQ(schedule->aryUserJoinState[0]->strUserID, "88");
    // The reply state has its own default for null: it gives 3, not the -1 seen for the message's
    // numbers, while a missing key gives 0.
    EXPECT_EQ(schedule->aryUserJoinState[0]->nReply, 3); // null
    EXPECT_EQ(schedule->aryUserJoinState[1]->nReply, 0); // missing
    EXPECT_EQ(schedule->aryUserJoinState[2]->nReply, 1);
    EXPECT_EQ(schedule->aryUserJoinState[2]->strUserName, "孙八");

    // Without a place or a time the block still comes, empty.
    const auto bare = list.at(3)->scheduleVo;
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->strScheduleContent, "<br><hr/><br>时间：<br><br> 地点：<br>");
    EXPECT_EQ(bare->lDuration, 0);
    EXPECT_TRUE(bare->aryUserJoinState.isEmpty());
    // The newline in the text is kept here, unlike in the result of the thread call, where it
    // becomes a break.
    EXPECT_EQ(list.at(3)->strHtmlContent, "a\nb" + bare->strScheduleContent);
}

TEST(MessageConverter, TagsLotteryAndAttachments)
{
    const auto msg = convertFixture().at(0);
    ASSERT_EQ(msg->aryTagList.size(), 2);
    // The first tag's id is empty but not null, so it has to pass both checks; equality with ""
    // alone would accept an unset id as well.
    EXPECT_EQ(msg->aryTagList[0]->strID, "");
    EXPECT_FALSE(msg->aryTagList[0]->strID.isNull());
    EXPECT_EQ(msg->aryTagList[0]->strTagName, "重要");
    EXPECT_EQ(msg->aryTagList[0]->strTagType, "1");
    EXPECT_EQ(msg->aryTagList[1]->strID, "4");
    EXPECT_EQ(msg->aryTagList[1]->strTagType, "");

    const auto lottery = msg->lotteryVo;
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->strLotteryID, "40");
    EXPECT_EQ(lottery->nLotterySumNum, -1);
    EXPECT_TRUE(lottery->bDrawLottery);
    EXPECT_FALSE(lottery->bExpired);
    EXPECT_EQ(lottery->strEndTime, "2016-04-01 18:00:00");
    EXPECT_EQ(lottery->strWinOptionID, ""); // null: present but empty
    EXPECT_FALSE(lottery->strWinOptionID.isNull());
    ASSERT_EQ(lottery->aryLotteryOption.size(), 2);
    const auto &first = lottery->aryLotteryOption[0];
    EXPECT_EQ(first->strLotteryOptionID, "41");
    EXPECT_EQ(first->strLotteryName, "一等奖");
    EXPECT_EQ(first->nLotteryNum, 1);
    EXPECT_EQ(first->nLotteryLeftNum, 0);
    EXPECT_EQ(first->strLotteryImgUrl, messageRest("lottery/1.png"));
    EXPECT_EQ(first->strWinLotteryName, "李四");
    const auto &second = lottery->aryLotteryOption[1];
    EXPECT_EQ(second->strLotteryOptionID, "");
    EXPECT_EQ(second->nLotteryLeftNum, 2);
    // Without a picture the address stays empty. The server's address must not be put in front of
    // nothing, or the option would point at the server itself.
    EXPECT_EQ(second->strLotteryImgUrl, "");
    EXPECT_EQ(second->strWinLotteryName, "");

    ASSERT_EQ(msg->aryAttachmentList.size(), 2);
    EXPECT_EQ(msg->aryAttachmentList[0]->strID, "8");
    EXPECT_EQ(msg->aryAttachmentList[0]->strAttachmentName, "议程.doc");
    EXPECT_EQ(msg->aryAttachmentList[0]->strAttachmentURL, messageRest("files/agenda.doc"));
    EXPECT_EQ(msg->aryAttachmentList[0]->lAttachmentSize, 0);
    EXPECT_EQ(msg->aryAttachmentList[1]->strID, "");
    // A full address is kept, while the relative path of the first attachment gets the server's
    // address in front.
    EXPECT_EQ(msg->aryAttachmentList[1]->strAttachmentURL, "https://cdn.example.com/p.png");
    EXPECT_EQ(msg->aryAttachmentList[1]->lAttachmentSize, 2048);
}
