// The readers of share, question, answer, comment and praise records.
#include "net/provider/ShareConverter.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "net/provider/CommentConverter.h"
#include "support/FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::ServerProvider;
using kerav::test::FakeServer;

namespace {

// Wraps the file's top level, array or object, in a value as the readers take it. Text that does
// not parse gives an empty object, which the list readers then refuse.
QJsonValue shareFixture(const QString &name)
{
    const QJsonDocument doc =
        QJsonDocument::fromJson(FakeServer::readDataFile(QStringLiteral("net/") + name));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Asks for the base at the time of the call, so the expected addresses follow the same settings as
// the readers.
QString shareRest(const QString &path)
{
    return ServerURL::getServerURL() + path;
}

// Reads both data files afresh for each test: "shares" is already converted, while "records" stays
// raw JSON, so that each test runs the reader it is about.
class ShareConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user has to be set before the shares are read. The red packet's reader looks up the
        // current user's entry while converting, and a user set later would change nothing in the
        // finished records.
        auto me = std::make_shared<UserVo>();
        me->strUserID = QStringLiteral("1234");
        Common::setCurrentUserVo(me);
        // The readers' result is dereferenced unchecked, which works as long as the file's top
        // level is an array.
        shares = *getBlogListByJSONArray(shareFixture(QStringLiteral("share_list_full.json")));
        records = shareFixture(QStringLiteral("share_qa_answer.json")).toObject();
    }
    // The skin is global and one test sets the night skin. A reader running later would otherwise
    // write the night class into its bodies.
    void TearDown() override { SkinManage::setCurrentSkin(SkinManage::kDaySkin); }

    BlogList shares;
    QJsonObject records;
};

} // namespace

TEST_F(ShareConverterTest, OnlyArraysAreRead)
{
    // A single record is not taken as a list of one, and the text "[]" is not parsed. These inputs
    // give no list, which is something else than an empty list.
    const QJsonValue notArrays[] = {QJsonObject{{"id", 1}}, QJsonValue("[]"), QJsonValue(QJsonValue::Null),
                                    QJsonValue(QJsonValue::Undefined)};
    for (const QJsonValue &value : notArrays) {
        EXPECT_FALSE(getBlogListByJSONArray(value));
        EXPECT_FALSE(getQAListByJSONArray(value));
        EXPECT_FALSE(getAnswerListByJSONArray(value));
        EXPECT_FALSE(getCommentListByJSONArray(value));
        EXPECT_FALSE(getPraiseListByJSONArray(value));
    }
    // An empty array does give a list, so a caller can tell "nothing there" from "not a list".
    const QJsonArray empty;
    EXPECT_TRUE(getBlogListByJSONArray(empty)->isEmpty());
    EXPECT_TRUE(getQAListByJSONArray(empty)->isEmpty());
    EXPECT_TRUE(getAnswerListByJSONArray(empty)->isEmpty());
    EXPECT_TRUE(getCommentListByJSONArray(empty)->isEmpty());
    EXPECT_TRUE(getPraiseListByJSONArray(empty)->isEmpty());
}

TEST_F(ShareConverterTest, AFullShare)
{
    // In the file's order: a full share, one with hardly any values, one with odd values, and an
    // element that is no object. Later tests reach them by these positions.
    ASSERT_EQ(shares.size(), 4);
    const BlogVo &s = *shares[0];
    // This is 2^53 + 1. Read through a double it would end in 992 and name another share.
    EXPECT_EQ(s.streamId, "9007199254740993"); // beyond a double's exact range
    EXPECT_EQ(s.strTitle, "周末骑行");
    EXPECT_EQ(s.strText, "第一段 二");
    EXPECT_TRUE(s.bCollection);
    EXPECT_EQ(s.nCollectCount, 12);
    EXPECT_EQ(s.nComefrom, 2);
    EXPECT_EQ(s.nBlogType, 0);
    EXPECT_EQ(s.strBlogType, "vote");
    EXPECT_EQ(s.orgId, "31");
    EXPECT_EQ(s.strRefID, "r-77");
    EXPECT_EQ(s.strCreateDate, "2016-05-01 08:30:00");
    EXPECT_EQ(s.strUpdateDate, "2016-05-02 09:00:00");
    EXPECT_EQ(s.strPictureUrl, shareRest("upload/cover-mid.jpg"));
    // A relative path gets the REST base, and an address with a scheme stays as it is, even in
    // capitals. The fourth picture comes out as an empty string and keeps its place, so positions
    // still match the server's list.
    EXPECT_EQ(s.aryPictureUrl, (QStringList{shareRest("upload/a-mid.jpg"), "HTTP://cdn.example.com/b-mid.jpg",
                                            shareRest("upload/c.jpg"), ""}));
    EXPECT_EQ(s.aryVideoUrl, (QStringList{shareRest("video/v1.mp4"), "https://cdn.example.com/v2.mp4"}));
    EXPECT_EQ(s.nBadge, 3);
    EXPECT_DOUBLE_EQ(s.fIntegral, 1234.5);
    EXPECT_EQ(s.nUpIntegral, 20);
    EXPECT_EQ(s.nDownIntegral, 5);
    EXPECT_EQ(s.nActivityJoinRank, 10);
    EXPECT_EQ(s.strCreateBy, "1001");
    EXPECT_EQ(s.strUpdateBy, "1002");
    EXPECT_EQ(s.strCreateByName, "张三");
    EXPECT_EQ(s.strUpdateByName, "李四");
    EXPECT_EQ(s.nPraiseCount, 7);
    EXPECT_EQ(s.nCommentCount, 2);
    EXPECT_EQ(s.vestImg, shareRest("avatar/1001.png"));
    EXPECT_EQ(s.strStartTime, "2016-05-03 08:00:00");
    EXPECT_EQ(s.strEndTime, "2016-05-04 18:00:00");
    EXPECT_EQ(s.nHotValue, 88);
    EXPECT_EQ(s.nIndex, 1);
    EXPECT_EQ(s.strShareLink, "https://example.com/ride");
    EXPECT_EQ(s.strLinkTitle, "骑行路线");
    EXPECT_EQ(s.nContestNum, 4);
    EXPECT_EQ(s.nSurveyFlag, 0);
    EXPECT_EQ(s.nSignupMemberNum, 8);
    EXPECT_EQ(s.nTotalMemberNum, 30);
    EXPECT_TRUE(s.bOverDue);
    EXPECT_EQ(s.strMentionID, "4455");

    ASSERT_EQ(s.aryComment.size(), 1);
    EXPECT_EQ(s.aryComment[0]->strID, "501");
    // The comment carries the share's own id, which again must survive without loss of its last
    // digit.
    EXPECT_EQ(s.aryComment[0]->strBlogID, "9007199254740993");
    EXPECT_EQ(s.aryComment[0]->strMentionID, "9");

    ASSERT_EQ(s.aryMeetingField.size(), 2);
    EXPECT_EQ(s.aryMeetingField[0]->strID, "61");
    EXPECT_EQ(s.aryMeetingField[0]->strName, "姓名");
    EXPECT_EQ(s.aryMeetingField[0]->nMaxLength, 20);
    EXPECT_EQ(s.aryMeetingField[1]->nMaxLength, 100);
    EXPECT_TRUE(s.aryMeetingField[1]->strValue.isNull());

    ASSERT_EQ(s.aryTagList.size(), 2);
    EXPECT_EQ(s.aryTagList[0]->strID, "71");
    EXPECT_EQ(s.aryTagList[0]->strTagName, "运动");
    EXPECT_EQ(s.aryTagList[0]->strTagType, "O");
    // The second tag lacks its values. The comparison with "" would also accept a null string, so
    // the line below it pins down that the id is empty but not null.
    EXPECT_EQ(s.aryTagList[1]->strID, "");
    EXPECT_FALSE(s.aryTagList[1]->strID.isNull());
    EXPECT_EQ(s.aryTagList[1]->strTagName, "");
    EXPECT_EQ(s.aryTagList[1]->strTagType, "");
    EXPECT_TRUE(s.aryTagList[1]->strSearchType.isNull());

    ASSERT_EQ(s.aryAttachmentList.size(), 2);
    EXPECT_EQ(s.aryAttachmentList[0]->strID, "81");
    EXPECT_EQ(s.aryAttachmentList[0]->strAttachmentName, "路线.pdf");
    EXPECT_EQ(s.aryAttachmentList[0]->strAttachmentURL, shareRest("files/route.pdf"));
    // Above the range of 32 bits, so the size must pass through as a 64-bit number.
    EXPECT_EQ(s.aryAttachmentList[0]->lAttachmentSize, 5000000000LL);
    EXPECT_EQ(s.aryAttachmentList[1]->strAttachmentURL, "http://files.example.com/a.doc");
    EXPECT_EQ(s.aryAttachmentList[1]->lAttachmentSize, 0);

    // These are left as constructed by this reader, even for a full record.
    EXPECT_EQ(s.scheduleVo, nullptr);
    EXPECT_TRUE(s.imgContent.isNull());
    EXPECT_TRUE(s.aryMaxPictureUrl.isEmpty());
}

TEST_F(ShareConverterTest, VoteLotteryAndRedPacket)
{
    const BlogVo &s = *shares[0];
    // Each nested record is a pointer that may be null, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(s.voteVo);
    const VoteVo &vote = *s.voteVo;
    EXPECT_EQ(vote.strID, "91");
    EXPECT_EQ(vote.nVoteType, 1);
    EXPECT_EQ(vote.nMinOption, 1);
    EXPECT_EQ(vote.nMaxOption, 2);
    EXPECT_EQ(vote.nVoteTotal, 15);
    EXPECT_EQ(vote.nVotePersonTotal, 9);
    EXPECT_TRUE(vote.bAlreadVote);
    EXPECT_FALSE(vote.bOverdue);
    EXPECT_EQ(vote.nContentType, 1); // the second option has a picture
    ASSERT_EQ(vote.aryVoteOption.size(), 2);
    EXPECT_EQ(vote.aryVoteOption[0]->nOptionId, 911);
    EXPECT_EQ(vote.aryVoteOption[0]->strOptionName, "山路");
    EXPECT_EQ(vote.aryVoteOption[0]->nCount, 10);
    EXPECT_EQ(vote.aryVoteOption[0]->strVoterName, "张三,李四");
    EXPECT_TRUE(vote.aryVoteOption[0]->bAlreadyVote);
    // An option without a picture has a null address. Its neighbour has one, and that alone is
    // enough to set the vote's nContentType to 1.
    EXPECT_TRUE(vote.aryVoteOption[0]->strImage.isNull());
    EXPECT_EQ(vote.aryVoteOption[1]->nOptionId, 912);
    EXPECT_EQ(vote.aryVoteOption[1]->strImage, shareRest("vote/river.jpg"));
    EXPECT_FALSE(vote.aryVoteOption[1]->bAlreadyVote);

    ASSERT_TRUE(s.lotteryVo);
    const LotteryVo &draw = *s.lotteryVo;
    EXPECT_EQ(draw.strLotteryID, "95");
    EXPECT_EQ(draw.nLotterySumNum, 40);
    EXPECT_TRUE(draw.bDrawLottery);
    EXPECT_EQ(draw.nConsumeIntegral, 10);
    EXPECT_EQ(draw.strEndTime, "2016-06-01 00:00:00");
    EXPECT_EQ(draw.strImageBK, "/lottery/bg.jpg"); // full size, not made absolute
    // The winning option is given by id. It matches the entry in the history and not a position in
    // the options.
    EXPECT_EQ(draw.strWinOptionID, "951");
    EXPECT_FALSE(draw.bExpired);
    ASSERT_EQ(draw.aryHistory.size(), 1);
    EXPECT_EQ(draw.aryHistory[0]->strLotteryOptionID, "951");
    EXPECT_EQ(draw.aryHistory[0]->strLotteryName, "头盔");
    EXPECT_EQ(draw.aryHistory[0]->strDateTime, "2016-05-05 10:00:00");
    ASSERT_EQ(draw.aryLotteryOption.size(), 2);
    EXPECT_EQ(draw.aryLotteryOption[0]->nLotteryNum, 3);
    EXPECT_EQ(draw.aryLotteryOption[0]->nLotteryLeftNum, 1);
    EXPECT_EQ(draw.aryLotteryOption[0]->strLotteryImgUrl, shareRest("lottery/helmet.jpg"));
    EXPECT_EQ(draw.aryLotteryOption[0]->strWinLotteryName, "王五");
    EXPECT_EQ(draw.aryLotteryOption[1]->strLotteryImgUrl, "");

    ASSERT_TRUE(s.redPacketVo);
    const RedPacketVo &packet = *s.redPacketVo;
    EXPECT_EQ(packet.strID, "97");
    EXPECT_EQ(packet.strRemark, "骑行快乐");
    EXPECT_EQ(packet.nIntegralTotal, 100);
    EXPECT_EQ(packet.nIntegralRemain, 40);
    EXPECT_EQ(packet.nNum, 3);
    // The match is made with user 1234 from SetUp. The entry's amount and time are copied into the
    // packet itself.
    EXPECT_EQ(packet.nGetIntegral, 20); // the current user's first entry
    EXPECT_EQ(packet.strGetDateTime, "2016-05-05 12:00:00");
}

TEST_F(ShareConverterTest, MissingAndNullValuesTakeTheirDefaults)
{
    const BlogVo &bare = *shares[1];
    // The sign-up kind is also kept as a number in nBlogType, which is 0 for the full share above.
    EXPECT_EQ(bare.strBlogType, "activity"); // sign-up kind 1 wins over "blog"
    EXPECT_EQ(bare.nBlogType, 1);
    // A missing id reads as empty but not null, whereas a missing mention id further down stays
    // null. Code that tests isNull must know which of the two it has.
    EXPECT_EQ(bare.streamId, "");
    EXPECT_FALSE(bare.streamId.isNull());
    EXPECT_EQ(bare.nIndex, 2);
    // Defaults differ by field: the two integral values and the join rank fall back to -1, the
    // survey flag and the member counts to 1. A missing member count thus looks just like a real
    // count of one.
    EXPECT_EQ(bare.nUpIntegral, -1);
    EXPECT_EQ(bare.nDownIntegral, -1);
    EXPECT_EQ(bare.nActivityJoinRank, -1);
    EXPECT_EQ(bare.nSurveyFlag, 1);
    EXPECT_EQ(bare.nSignupMemberNum, 1);
    EXPECT_EQ(bare.nTotalMemberNum, 1);
    // An absent address must not turn into the bare REST base, which would be a valid URL for no
    // picture.
    EXPECT_EQ(bare.strPictureUrl, "");
    EXPECT_EQ(bare.vestImg, "");
    EXPECT_TRUE(bare.aryPictureUrl.isEmpty());
    EXPECT_TRUE(bare.aryVideoUrl.isEmpty());
    EXPECT_TRUE(bare.aryMeetingField.isEmpty());
    EXPECT_TRUE(bare.aryTagList.isEmpty());
    EXPECT_TRUE(bare.aryAttachmentList.isEmpty());
    EXPECT_TRUE(bare.aryComment.isEmpty());
    EXPECT_TRUE(bare.strMentionID.isNull());
    // Absent parts give null pointers and not empty records, so a null check tells whether a share
    // has a vote, a draw or a packet.
    EXPECT_EQ(bare.voteVo, nullptr);
    EXPECT_EQ(bare.lotteryVo, nullptr);
    EXPECT_EQ(bare.redPacketVo, nullptr);

    // Values present but of an unexpected type or null, as opposed to the missing ones above.
    const BlogVo &odd = *shares[2];
    EXPECT_EQ(odd.streamId, "s-3");
    EXPECT_TRUE(odd.bCollection); // "1" as text
    EXPECT_FALSE(odd.bOverDue);
    EXPECT_TRUE(odd.strMentionID.isNull());
    // Negative numbers pass through and are not clamped to 0.
    EXPECT_EQ(odd.nHotValue, -3);
    EXPECT_EQ(odd.nIndex, 3);
    EXPECT_TRUE(odd.aryPictureUrl.isEmpty());
    EXPECT_TRUE(odd.aryMeetingField.isEmpty());
    ASSERT_TRUE(odd.voteVo);
    // A null here gives -1, while a missing key gives 0, as the last lines of this test show. The
    // total of the lottery behaves the same way.
    EXPECT_EQ(odd.voteVo->nVoteType, -1);
    EXPECT_FALSE(odd.voteVo->bAlreadVote);
    EXPECT_EQ(odd.voteVo->nVotePersonTotal, 4);
    EXPECT_EQ(odd.voteVo->nContentType, 2);
    ASSERT_TRUE(odd.lotteryVo);
    EXPECT_EQ(odd.lotteryVo->nLotterySumNum, -1);
    EXPECT_EQ(odd.lotteryVo->strImageBK, "");
    ASSERT_TRUE(odd.redPacketVo);
    EXPECT_EQ(odd.redPacketVo->nGetIntegral, 0); // no packet share taken: the list is not read
    EXPECT_TRUE(odd.redPacketVo->strGetDateTime.isNull());

    // An element that is no object still yields a share, empty but with position 4. Dropping it
    // would shift the positions of the shares behind it.
    const BlogVo &notObject = *shares[3];
    EXPECT_EQ(notObject.streamId, "");
    EXPECT_EQ(notObject.nIndex, 4);

    // An empty object is enough to create the nested record, so the pointers below are set
    // although there is nothing to read.
    const auto vote0 = getBlogListByJSONArray(QJsonArray{QJsonObject{{"vote", QJsonObject{}}}});
    EXPECT_EQ(vote0->first()->voteVo->nVoteType, 0); // missing, unlike null
    const auto draw0 = getBlogListByJSONArray(QJsonArray{QJsonObject{{"lotteryVo", QJsonObject{}}}});
    EXPECT_EQ(draw0->first()->lotteryVo->nLotterySumNum, 0);
}

TEST_F(ShareConverterTest, KindIsReadWithTheTypeWord)
{
    // Word and kind are kept side by side. The word stays as sent, even if unknown, and the number
    // 3 becomes "3". Matching respects case, so "QA" gives Other. A sign-up value of 1 changes
    // both to activity, and 0 changes neither.
    struct Case
    {
        QJsonObject record;
        const char *word; // kept as the server sent it
        PostKind kind;
    };
    const Case cases[] = {
        {{{"type", "blog"}}, "blog", PostKind::Blog},
        {{{"type", "vote"}}, "vote", PostKind::Vote},
        {{{"type", "qa"}}, "qa", PostKind::Question},
        {{{"type", "answer"}}, "answer", PostKind::Answer},
        {{{"type", "activity"}}, "activity", PostKind::Activity},
        {{{"type", "blog"}, {"isSignup", 1}}, "activity", PostKind::Activity},
        {{{"type", "activity"}, {"isSignup", 0}}, "activity", PostKind::Activity},
        // A word the client does not know, a word in other case, or none:
        // a plain share without a badge, at the share calls.
        {{{"type", "poll"}}, "poll", PostKind::Other},
        {{{"type", "QA"}}, "QA", PostKind::Other},
        {{{"type", 3}}, "3", PostKind::Other},
        {{}, "", PostKind::Other},
    };
    for (const Case &c : cases) {
        const BlogList list = *getBlogListByJSONArray(QJsonArray{c.record});
        ASSERT_EQ(list.size(), 1);
        // The record itself is printed on failure, since the rows have no names and several share
        // a word.
        const QString record = QString::fromUtf8(QJsonDocument(c.record).toJson(QJsonDocument::Compact));
        EXPECT_EQ(list[0]->strBlogType, QString::fromUtf8(c.word)) << record.toStdString();
        EXPECT_EQ(list[0]->kind, c.kind) << record.toStdString();
    }

    // The other readers name their kind whatever "type" says.
    const QJsonArray other{QJsonObject{{"type", "blog"}}};
    // The record says "blog" on purpose: these readers must not let the data override what was
    // asked for.
    EXPECT_EQ(getQAListByJSONArray(other)->first()->kind, PostKind::Question);
    EXPECT_EQ(getAnswerListByJSONArray(other)->first()->kind, PostKind::Answer);
    EXPECT_EQ(getActivityListByJSONArray(other)->first()->kind, PostKind::Activity);
    // The search's plain shares carry no kind, as before.
    EXPECT_EQ(getPlainShareListByJSONArray(other).first()->kind, PostKind::Other);
}

TEST_F(ShareConverterTest, NightSkinSwitchesTheBodyClass)
{
    // SetUp read this body under the day skin. Two places carry the class, so a replacement that
    // stops after the first would be noticed.
    const QString day = shares[0]->strContent;
    EXPECT_EQ(day.count("class=\"article-content\""), 2);
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    // The class is chosen while reading, so the file has to be read again after the switch. Shares
    // already read keep the class they got.
    const auto night = getBlogListByJSONArray(shareFixture(QStringLiteral("share_list_full.json")));
    // The closing quote belongs to the search text. Without it the day's class name would also
    // match inside the night's, and the count of 0 below could not hold.
    EXPECT_EQ(night->first()->strContent.text().count("class=\"article-content-night\""), 2);
    EXPECT_EQ(night->first()->strContent.text().count("class=\"article-content\""), 0);
    // Question bodies keep theirs.
    const auto question = getQAListByJSONArray(
        QJsonArray{QJsonObject{{"questionContent", "<div class=\"article-content\">q</div>"}}});
    EXPECT_EQ(question->first()->strContent, "<div class=\"article-content\">q</div>");
}

TEST_F(ShareConverterTest, AnotherUsersRedPacketLeavesTheShareEmpty)
{
    // With no user set, no entry can match. The packet is still read, and only the part for the
    // user's own share stays at 0 and null. SetUp sets the user again for the next test.
    Common::setCurrentUserVo(nullptr);
    const auto list = getBlogListByJSONArray(shareFixture(QStringLiteral("share_list_full.json")));
    EXPECT_EQ(list->first()->redPacketVo->nGetIntegral, 0);
    EXPECT_TRUE(list->first()->redPacketVo->strGetDateTime.isNull());
}

TEST_F(ShareConverterTest, Questions)
{
    // Questions come from their own key in the shared record file and go through their own reader.
    const auto list = getQAListByJSONArray(records.value("questions"));
    ASSERT_EQ(list->size(), 1);
    const BlogVo &q = *list->first();
    EXPECT_EQ(q.strBlogType, "qa"); // whatever "isSignup" says
    EXPECT_EQ(q.streamId, "301");
    EXPECT_EQ(q.strTitle, "怎么报销？");
    // One line feed, two results: "<br/>" in the body that is displayed, and a space in the plain
    // text, so that the words of two lines do not run together.
    EXPECT_EQ(q.strContent, "第一行<br/>第二行");
    EXPECT_EQ(q.strText, "第一行 第二行");
    EXPECT_TRUE(q.bCollection);
    EXPECT_EQ(q.nComefrom, 2);
    EXPECT_EQ(q.orgId, "31");
    EXPECT_EQ(q.isSolution, 1);
    EXPECT_EQ(q.vestImg, shareRest("avatar/9.png"));
    EXPECT_EQ(q.strCreateBy, "9");
    EXPECT_EQ(q.nBadge, 1);
    EXPECT_DOUBLE_EQ(q.fIntegral, 12.5);
    EXPECT_EQ(q.strCreateByName, "王五");
    EXPECT_EQ(q.nPraiseCount, 3);
    // Questions have no field of their own for this, so code showing a comment count shows the
    // number of answers here.
    EXPECT_EQ(q.nCommentCount, 6); // its answers
    EXPECT_EQ(q.nCollectCount, 4); // beside its 收藏 state
    // This reader fills neither the pictures nor the position. Unlike a share from a list, the
    // first question has 0 and not 1.
    EXPECT_TRUE(q.aryPictureUrl.isEmpty());
    EXPECT_EQ(q.nIndex, 0);
    EXPECT_EQ(q.nBlogType, 0);
}

TEST_F(ShareConverterTest, Answers)
{
    const auto list = getAnswerListByJSONArray(records.value("answers"));
    ASSERT_EQ(list->size(), 2);
    const BlogVo &a = *list->at(0);
    EXPECT_EQ(a.strBlogType, "answer");
    EXPECT_EQ(a.streamId, "401");
    // The answer keeps the id of its question, 301 here, beside its own. A missing one becomes "",
    // as the last line shows.
    EXPECT_EQ(a.strQuestionID, "301");
    EXPECT_EQ(a.strContent, "<p>找财务\n室</p>"); // answers keep their line feeds
    // Tags and the line feed both vanish without leaving a space, which differs from the
    // question's plain text above.
    EXPECT_EQ(a.strText, "找财务室");
    EXPECT_EQ(a.strCreateBy, "10");
    EXPECT_EQ(a.strCreateByName, "赵六");
    EXPECT_EQ(a.vestImg, "https://cdn.example.com/10.png");
    EXPECT_EQ(a.nBadge, 2);
    EXPECT_EQ(a.strPictureUrl, shareRest("upload/ans.jpg"));
    EXPECT_EQ(a.strCreateDate, "2016-05-06 10:00:00");
    EXPECT_EQ(a.nPraiseCount, 2);
    // The text "0" is kept as it came and not turned into null. The second answer has a null one,
    // so the two must not be treated alike.
    EXPECT_EQ(a.strMentionID, "0");
    EXPECT_TRUE(list->at(1)->strMentionID.isNull());
    EXPECT_EQ(list->at(1)->strQuestionID, "");
}

TEST_F(ShareConverterTest, CommentsAndPraises)
{
    const auto comments = getCommentListByJSONArray(records.value("comments"));
    ASSERT_EQ(comments->size(), 3);
    const CommentVo &c = *comments->at(0);
    EXPECT_EQ(c.strID, "501");
    EXPECT_EQ(c.strBlogID, "301");
    // The parent is described in full, by id, user id and name, so a reply can be shown without
    // looking up the comment it answers.
    EXPECT_EQ(c.strparentId, "499");
    EXPECT_EQ(c.strParentUserId, "8");
    EXPECT_EQ(c.strParentUserName, "钱七");
    EXPECT_EQ(c.strOrgId, "31");
    EXPECT_EQ(c.strMentionID, "123");
    EXPECT_EQ(c.nPraiseCount, 4);
    // The plain form holds faces and mentions as bracketed marks, the mention with name and user
    // id. The HTML form below it is a separate field and need not contain the same.
    EXPECT_EQ(c.strContent, "[微笑] 同意 [@张三 1001] ");
    EXPECT_EQ(c.strContentHtml, "<p>同意</p>");
    EXPECT_EQ(c.strUserName, "孙八");
    EXPECT_EQ(c.strUserImage, shareRest("avatar/11.png"));
    EXPECT_EQ(c.strUserID, "11");
    EXPECT_DOUBLE_EQ(c.fIntegral, 66.6);
    EXPECT_EQ(c.strDeleteDate, "");
    EXPECT_EQ(c.praiseState, 0);
    // The remaining two records must give usable comments with default values, not be skipped: the
    // list keeps its length of 3.
    for (qsizetype i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(comments->at(i)->strID, "");
        EXPECT_TRUE(comments->at(i)->strMentionID.isNull());
        EXPECT_EQ(comments->at(i)->nPraiseCount, 0);
        EXPECT_EQ(comments->at(i)->strUserImage, "");
    }

    const auto praises = getPraiseListByJSONArray(records.value("praises"));
    // The second record is incomplete but still makes an entry, so the number of entries matches
    // the server's.
    ASSERT_EQ(praises->size(), 2);
    EXPECT_EQ(praises->at(0)->strID, "11");
    EXPECT_EQ(praises->at(0)->strAliasName, "孙八");
    EXPECT_EQ(praises->at(0)->imageUrl, shareRest("avatar/11.png"));
    EXPECT_EQ(praises->at(0)->orgId, "31");
    EXPECT_EQ(praises->at(0)->strTitle, "经理");
    EXPECT_EQ(praises->at(0)->phoneNumber, "13800138000");
    EXPECT_EQ(praises->at(1)->strID, "");
    // As with tags, "" and null compare equal, so it takes this extra check to fix the id as empty
    // and not null.
    EXPECT_FALSE(praises->at(1)->strID.isNull());
    EXPECT_EQ(praises->at(1)->imageUrl, "");
    EXPECT_EQ(praises->at(1)->strAliasName, "");
}
