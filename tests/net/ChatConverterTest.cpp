// The chat readers, on the chat fixtures.
#include "net/provider/ChatConverter.h"
#include "core/CommonFile.h"
#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "support/FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::ServerProvider;

namespace {

// Gives the fixture as the readers receive a reply, either a list or an object. Text that does not
// parse ends up as an empty object, so a broken fixture shows as a failed size check and not as a
// parse error.
QJsonValue fixture(const QString &name)
{
    const QJsonDocument doc = QJsonDocument::fromJson(test::FakeServer::readDataFile("net/" + name));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// The whole URL expected for a path the server sends relative to itself. Addresses that already
// start with http are expected unchanged and do not go through here.
QString rest(const QString &path)
{
    return ServerURL::getServerURL() + path;
}

// Replaces the process-wide current user, which stays set after the test ends. The session tests
// therefore each set the user they need first, and do not rely on the order in which they run.
void logInAs(const QString &userID)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = userID;
    Common::setCurrentUserVo(user);
}

} // namespace

// Covers one record of each kind. The content type decides which fields are filled: picture
// addresses for pictures, file fields for files and voice clips; those that do not apply stay
// null.
TEST(ChatConverter, MessagesByContentType)
{
    // The chat type is passed in and stamped on each message.
    const ChatContentList list = getChatListByJSONArray(fixture("chat_history.json"), ChatSessionTypeGroup);
    ASSERT_EQ(list.size(), 6);
    for (const auto &m : list)
        EXPECT_EQ(m->nChatType, ChatSessionTypeGroup);

    const auto &text = list[0];
    EXPECT_EQ(text->strCId, "m1");
    EXPECT_EQ(text->strVestId, "123"); // a number becomes its text
    EXPECT_EQ(text->strVestNodeId, "node-123");
    EXPECT_EQ(text->strName, "王五");
    EXPECT_EQ(text->strHeadImg, rest("head/123.png"));
    EXPECT_EQ(text->strChatTime, "2016-03-01 09:00:00");
    EXPECT_EQ(text->strContent, "你好[微笑]");
    // Milliseconds since 1970: this is 01:00 UTC on 1 March 2016, or 09:00 at UTC+8, the hour
    // shown in the text above.
    EXPECT_EQ(text->nChatTime, 1456794000000ULL);
    EXPECT_EQ(text->nContentType, ChatContentTypeText);

    const auto &picture = list[1];
    EXPECT_EQ(picture->strVestId, "u-77"); // a text stays as it is
    EXPECT_EQ(picture->nChatTime, 0u);     // null
    EXPECT_EQ(picture->strHeadImg, "");
    EXPECT_EQ(picture->strImgURL, rest("chat/p.jpg"));
    // The small picture is the middle size.
    EXPECT_EQ(picture->strSmallImgURL, rest("chat/p-mid.jpg"));
    EXPECT_TRUE(picture->strFileURL.isNull());
    EXPECT_TRUE(picture->strFileName.isNull());
    EXPECT_TRUE(picture->strFileID.isNull());

    const auto &file = list[2];
    EXPECT_TRUE(file->strContent.isNull()); // an empty text gives none
    // Already a full address, so the server's own is not put in front.
    EXPECT_EQ(file->strFileURL, "http://files.example.com/a.pdf");
    EXPECT_EQ(file->strFileName, "a.pdf");
    EXPECT_EQ(file->strFileID, "66");
    EXPECT_EQ(file->lFileSize, 123456u);
    EXPECT_TRUE(file->strImgURL.isNull());

    const auto &voice = list[3];
    EXPECT_EQ(voice->nContentType, ChatContentTypeAudio);
    EXPECT_EQ(voice->strContent, "7"); // its seconds, not the text
    EXPECT_EQ(voice->strFileURL, rest("voice/9.amr"));
    EXPECT_EQ(voice->strFileName, "9.amr");
    EXPECT_EQ(voice->strFileID, "9");
    EXPECT_FALSE(voice->bAudioPlaying);

    // A voice clip without a file still gives its length, but its address stays null, so null is
    // the sign that there is nothing to play.
    const auto &emptyVoice = list[4];
    EXPECT_EQ(emptyVoice->strContent, "3");
    EXPECT_TRUE(emptyVoice->strFileURL.isNull());
    // A null QString equals "" too, so this and the next line accept either.
    EXPECT_EQ(emptyVoice->strFileName, "");
    EXPECT_EQ(emptyVoice->strFileID, "");

    const auto &untyped = list[5];
    // A missing type reads as -1, not as 0, which would make the record a text message; no picture
    // or file fields are filled for it.
    EXPECT_EQ(untyped->nContentType, -1);
    EXPECT_TRUE(untyped->strVestId.isNull());
    EXPECT_TRUE(untyped->strImgURL.isNull());
    EXPECT_TRUE(untyped->strFileURL.isNull());

    // An object where a list is expected gives no messages, even if it looks like one.
    EXPECT_TRUE(getChatListByJSONArray(QJsonObject{{"id", "x"}}, 1).isEmpty());
}

TEST(ChatConverter, SessionsShowThePeerAndGiveTheirKeys)
{
    // Has to come before the reading: the reader compares the sender of the last message with the
    // current user to find out which side is the peer.
    logInAs("1234");
    const ChatSessionList list = getChatSessionListByJSONArray(fixture("chat_sessions.json"));
    ASSERT_EQ(list.sessions.size(), 4);
    // Keys and sessions match by position. People are keyed by user id, groups by node id, hence
    // "team-5" and not "5".
    EXPECT_EQ(list.keys, QStringList({"vest_77", "vest_88", "group_team-5", "vest_99"}));

    // The user sent the last message: the peer is the "to" side.
    const auto &mine = list.sessions[0];
    EXPECT_EQ(mine->nType, ChatSessionTypeSingle);
    EXPECT_EQ(mine->strVestID, "77");
    EXPECT_EQ(mine->strVestNodeID, "node-77");
    EXPECT_EQ(mine->strNAME, "王五");
    EXPECT_EQ(mine->strIMGURL, rest("head/77.png"));
    EXPECT_EQ(mine->strQP, "WANGWU");
    EXPECT_EQ(mine->strJP, "WW");
    EXPECT_EQ(mine->strLastChatCon, "[语音]");
    EXPECT_EQ(mine->strLastChatTime, "09:00");
    EXPECT_TRUE(mine->bTopMsg);
    EXPECT_FALSE(mine->bReject);

    // The peer sent it: the "from" side; "isGroup" missing is one-to-one.
    const auto &theirs = list.sessions[1];
    EXPECT_EQ(theirs->nType, ChatSessionTypeSingle);
    EXPECT_EQ(theirs->strVestID, "88");
    EXPECT_EQ(theirs->strVestNodeID, "node-88");
    EXPECT_EQ(theirs->strNAME, "赵六");
    EXPECT_EQ(theirs->strIMGURL, "http://cdn.example.com/88.png");
    EXPECT_EQ(theirs->strLastChatCon, "图片");
    EXPECT_FALSE(theirs->bTopMsg);

    // A group session mixes two subjects: strVestID and strNAME hold a person, 88, while the
    // picture, the strQP and the strJP belong to the group, whose own name is in strGroupName.
    const auto &group = list.sessions[2];
    EXPECT_EQ(group->nType, ChatSessionTypeGroup);
    EXPECT_EQ(group->strGroupID, "5");
    EXPECT_EQ(group->strGroupNodeID, "team-5");
    EXPECT_EQ(group->strGroupName, "研发部");
    EXPECT_EQ(group->strIMGURL, rest("team/5.png"));
    EXPECT_EQ(group->strVestID, "88");
    EXPECT_EQ(group->strNAME, "赵六");
    EXPECT_EQ(group->strLastChatCon, "开会[微笑]");
    EXPECT_EQ(group->strQP, "YANFABU");
    EXPECT_EQ(group->strJP, "YFB");
    EXPECT_TRUE(group->bReject);

    const auto &nullGroup = list.sessions[3];
    EXPECT_EQ(nullGroup->nType, ChatSessionTypeSingle); // "isGroup" null
    EXPECT_EQ(nullGroup->strLastChatCon, "");
    EXPECT_EQ(nullGroup->strLastChatTime, "");
}

TEST(ChatConverter, WithNobodyLoggedInThePeerIsTheSender)
{
    Common::setCurrentUserVo(nullptr);
    const ChatSessionList list = getChatSessionListByJSONArray(fixture("chat_sessions.json"));
    // The same record gave peer 77 when user 1234 was logged in. Without a user to compare with,
    // the "from" side is taken, here 1234 himself, and the key changes with it.
    EXPECT_EQ(list.sessions.at(0)->strVestID, "1234");
    EXPECT_EQ(list.keys.at(0), "vest_1234");
}

TEST(ChatConverter, GroupInfoPutsTheFounderFirst)
{
    const auto group = getChatGroupInfoByJSON(fixture("chat_group_info.json"));
    EXPECT_EQ(group->nType, ChatSessionTypeGroup);
    EXPECT_EQ(group->strGroupID, "5");
    EXPECT_EQ(group->strGroupNodeID, "team-5");
    EXPECT_EQ(group->strGroupName, "研发部");
    // For a group these two hold the founder's ids, the same as those of the first member below.
    EXPECT_EQ(group->strVestID, "90");
    EXPECT_EQ(group->strVestNodeID, "node-90");
    EXPECT_EQ(group->strIMGURL, rest("team/5.png"));
    EXPECT_TRUE(group->bDiscussion);
    EXPECT_FALSE(group->bUnnaming);
    EXPECT_TRUE(group->bEnablePush);
    EXPECT_FALSE(group->bTopMsg);
    ASSERT_EQ(group->aryMember.size(), 4);
    QStringList order;
    for (const auto &m : group->aryMember) {
        // Collected here and compared as a whole afterwards, so a wrong order shows the full list
        // in the failure.
        order << m->strUserID;
        EXPECT_TRUE(m->bCanNotCheck);
        // Checks both directions: the founder has the flag and nobody else does.
        EXPECT_EQ(m->bGroupFounder, m->strUserID == "90");
    }
    EXPECT_EQ(order, QStringList({"90", "88", "89", "91"}));
    const auto &founder = group->aryMember[0];
    EXPECT_EQ(founder->strUserNodeID, "node-90");
    EXPECT_EQ(founder->strUserName, "孙八");
    EXPECT_EQ(founder->strHeadImageURL, "http://cdn.example.com/90.png");
    EXPECT_EQ(founder->strQP, "SUNBA");
    EXPECT_EQ(founder->strJP, "SB");
    // Member pictures follow the same rule as elsewhere: a relative path is made whole, a full
    // address is kept, and a member without one gets an empty text, not the bare server address.
    EXPECT_EQ(group->aryMember[1]->strHeadImageURL, rest("head/88.png"));
    EXPECT_EQ(group->aryMember[2]->strHeadImageURL, "");

    // A reply without members or ids still gives an object, never a null pointer, with an empty
    // member list.
    const auto none = getChatGroupInfoByJSON(QJsonObject{{"name", "x"}});
    EXPECT_TRUE(none->aryMember.isEmpty());
    EXPECT_TRUE(none->strGroupID.isNull());
}

TEST(ChatConverter, SingleInfoCarriesThePeerAsItsOneMember)
{
    // The reply below has no user id, so the reader takes it from this session, for the chat as
    // well as for its one member.
    ChatObjectVo session;
    session.strVestID = "77";
    const auto info = getChatSingleInfoByJSON(QJsonObject{{"_id", "node-77"},
                                                          {"nickName", "王五"},
                                                          {"profilePhoto", "h/77.png"},
                                                          {"enablePush", 1},
                                                          {"stick", false}},
                                              session);
    EXPECT_EQ(info->nType, ChatSessionTypeSingle);
    EXPECT_EQ(info->strVestID, "77");
    EXPECT_EQ(info->strVestNodeID, "node-77");
    // The reply holds the number 1 here and a real false for "stick"; both forms read as switches.
    EXPECT_TRUE(info->bEnablePush);
    EXPECT_FALSE(info->bTopMsg);
    ASSERT_EQ(info->aryMember.size(), 1);
    EXPECT_EQ(info->aryMember[0]->strUserID, "77");
    EXPECT_EQ(info->aryMember[0]->strUserNodeID, "node-77");
    EXPECT_EQ(info->aryMember[0]->strUserName, "王五");
    EXPECT_EQ(info->aryMember[0]->strHeadImageURL, rest("h/77.png"));
}

TEST(ChatConverter, DiscussionAndJoinedGroups)
{
    const auto discussion = getChatDiscussionByJSON(
        QJsonObject{{"refId", 6},
                    {"_id", "d-6"},
                    {"name", "讨论组"},
                    {"profilePhoto", "d/6.png"},
                    {"founder", "node-1"},
                    {"members", QJsonArray{QJsonObject{{"refId", 1}, {"_id", "node-1"}, {"nickName", "甲"}},
                                           QJsonObject{{"_id", "node-2"}, {"profilePhoto", "/h/2.png"}}}}});
    EXPECT_EQ(discussion->strGroupID, "6");
    EXPECT_EQ(discussion->strGroupNodeID, "d-6");
    EXPECT_EQ(discussion->strGroupImage, rest("d/6.png"));
    // The founder comes as plain text in this reply, and that text lands in the name while the id
    // stays empty.
    EXPECT_EQ(discussion->strCreatorID, "");
    EXPECT_EQ(discussion->strCreatorName, "node-1");
    // The member list is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(discussion->aryMemberVo.has_value());
    const auto &members = *discussion->aryMemberVo;
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0]->strUserID, "1");
    EXPECT_EQ(members[1]->strUserID, "");
    // The leading slash of "/h/2.png" is dropped, so the joined address has no doubled one.
    EXPECT_EQ(members[1]->strHeadImageURL, rest("h/2.png"));

    const GroupList joined = getJoinedChatGroupListByJSON(
        QJsonArray{QJsonObject{{"name", "研发部"}, {"_id", "team-5"}, {"profilePhoto", "team/5.png"}}});
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0]->strGroupName, "研发部");
    EXPECT_EQ(joined[0]->strGroupNodeID, "team-5");
    // Unlike the discussion's picture above, this one stays relative, so the two GroupVo sources
    // cannot be displayed alike.
    EXPECT_EQ(joined[0]->strGroupImage, "team/5.png"); // not made whole
    EXPECT_TRUE(getJoinedChatGroupListByJSON(QJsonObject{{"name", "x"}}).isEmpty());
}

// What the server leaves unknown or sends too wide reads as something the
// screens can show: a size of -1 as 0, a 20-digit sender as its digits.
TEST(ChatConverter, UnknownSizesAndWideIdsReadAsSent)
{
    // Read with the project's own parser because a double cannot hold these ids: 9007199254740993
    // is 2^53 + 1 and would come out as 9007199254740992.
    const QJsonValue reply = Common::parseJSONValue(R"([
        {"id": "f1", "fromUserId": 12345678901234567890, "type": 2, "fileName": "a.pdf", "fileLength": -1},
        {"id": "f2", "fromUserId": 9007199254740993, "type": 2, "fileName": "b.pdf", "fileLength": "1e300"}])");
    const ChatContentList list = getChatListByJSONArray(reply, ChatSessionTypeSingle);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->strVestId, "12345678901234567890");
    // Cast straight to an unsigned 64-bit number, -1 would show as a size of 18446744073709551615
    // bytes.
    EXPECT_EQ(list[0]->lFileSize, 0u);
    EXPECT_EQ(Common::getFileSizeFormatString(list[0]->lFileSize), "0 B");
    EXPECT_EQ(list[1]->strVestId, "9007199254740993");
    // The size "1e300" arrives as text and is far beyond 64 bits, so it is held at the upper limit
    // instead of overflowing.
    EXPECT_EQ(list[1]->lFileSize, quint64(ReplyValue::kMaxByteSize));
}
