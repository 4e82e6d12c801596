// The chat calls against the fake server.
#include "support/NetTest.h"

#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/SendChatVo.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Gives a one-to-one session with just the peer's two ids set; the other fields keep their
// defaults, so a test sets switches such as bTopMsg itself. Passing {} as nodeID leaves a null
// string, which stands for a peer whose node id is not known.
std::shared_ptr<ChatObjectVo> single(const QString &userID, const QString &nodeID)
{
    auto s = std::make_shared<ChatObjectVo>();
    s->nType = ChatSessionTypeSingle;
    s->strVestID = userID;
    s->strVestNodeID = nodeID;
    return s;
}

// The two ids travel under different keys: group("5", "team-5") is expected in request bodies as
// "refId" 5 and "id" team-5. Both arguments are strings, so swapping them compiles and shows up
// only in the bodies.
std::shared_ptr<ChatObjectVo> group(const QString &groupID, const QString &nodeID)
{
    auto s = std::make_shared<ChatObjectVo>();
    s->nType = ChatSessionTypeGroup;
    s->strGroupID = groupID;
    s->strGroupNodeID = nodeID;
    return s;
}

} // namespace

// Gives each test a logged-in user, a company and a chat session id before its body runs. The
// expected URLs, bodies and session keys below depend on these values, so changing one here means
// changing them there.
class ChatCallsTest : public NetTest
{
protected:
    // The order matters: logIn() has to come before the company id is written, because that line
    // goes straight through the current user's pointer.
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        // Comes back as "orgId" "3" in the group bodies; the one-to-one bodies carry no company.
        Common::getCurrentUserVo()->strCompanyID = "3";
        Common::setChatSessionID("chat-9");
    }

    // Answers one chat call whose path is scripted with reply.
    InfoAnswers call(const QString &method, const QString &path, const Reply &reply,
                     const std::function<void(ServerResultBlock)> &start)
    {
        // Scripted before start() runs, so the reply is in place when the request arrives.
        server->on(method, path, reply);
        InfoAnswers a;
        start(a.block());
        // EXPECT and not ASSERT: a gtest ASSERT leaves with a plain return, which does not compile
        // in a function that returns a value.
        EXPECT_TRUE(a.wait());
        // wait() alone would pass for a call that answers twice; the count pins one answer for
        // each call.
        EXPECT_EQ(a.count, 1);
        return a;
    }

    // Takes the newest request to the path, so a loop that calls one path again reads its own
    // body. With no request, or a body that is not an object, it gives an empty object, and the
    // comparison fails with a readable difference instead of last() running on an empty list.
    QJsonObject lastBody(const QString &path) const
    {
        const auto reqs = server->requestsTo(path);
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }

    // Writes four bytes under the temporary folder and returns the full path. WriteOnly truncates,
    // so a file left by an earlier run does no harm, and the QFile destructor closes the file on
    // return, before an upload opens it. The last part of the path is what the bodies are expected
    // to carry as "fileName".
    static QString file(const QString &name)
    {
        const QString path = QDir(AppFolders::tmp()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
        return path;
    }
};

TEST_F(ChatCallsTest, EveryURLEndsWithTheSessionSuffix)
{
    using namespace ServerProvider;
    // The lambdas below copy this shared pointer, so the session lives as long as the case table.
    const auto s = single("77", "node-77");
    struct Case
    {
        // path is the percent-encoded form expected on the wire, without the suffix: the message
        // id "m 1" has to appear as m%201.
        QString method;
        QString path;
        std::function<void(ServerResultBlock)> start;
    } cases[] = {
        {"GET", "/api/historySession", [](auto r) { getHistoryChatSessionList(r); }},
        {"GET", "/api/findMyGroup", [](auto r) { getJoinedChatGroupList(r); }},
        {"GET", "/api/smessage/m%201", [](auto r) { getChatContentByCId("m 1", r); }},
        {"GET", "/api/gmessage/m2", [](auto r) { getGroupChatContentByCId("m2", r); }},
        {"POST", "/api/findSMessage", [](auto r) { getSingleHistoryChatList("77", 0, 1, r); }},
        {"POST", "/api/stick", [s](auto r) { setTopChat(*s, written(r)); }},
        {"POST", "/api/exitGroup", [](auto r) { selfExitChatGroup("team-5", written(r)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Drops what the earlier cases sent, so the size check below counts this case's requests
        // alone.
        server->clearRequests();
        // The server is scripted with the decoded path, so "/api/smessage/m%201" is registered as
        // "/api/smessage/m 1". For the paths without a percent sign decoding changes nothing.
        server->on(c.method, QUrl::fromPercentEncoding(c.path.toUtf8()), Reply::json(QJsonArray{}));
        InfoAnswers a;
        c.start(a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess);
        // ASSERT, since first() must not run on an empty list.
        ASSERT_EQ(server->requests().size(), 1);
        const auto req = server->requests().first();
        EXPECT_EQ(req.method, c.method);
        if (c.path == "/api/findMyGroup") {
            // The suffix follows "?name=" directly.
            EXPECT_EQ(req.rawPath, "/api/findMyGroup");
            EXPECT_EQ(req.rawQuery, "name=;nsid=chat-9");
        } else {
            // Elsewhere the suffix is part of the path itself, which is why the query has to stay
            // empty.
            EXPECT_EQ(req.rawPath, c.path + ";nsid=chat-9");
            EXPECT_EQ(req.rawQuery, "");
        }
    }
}

// The answer has two parts: the sessions in data and their keys in data2, in the same order. A
// one-to-one key is "vest_" and the peer's id, a group key is "group_" and the group's node id.
TEST_F(ChatCallsTest, SessionListGivesSessionsAndKeys)
{
    const InfoAnswers a = call("GET", "/api/historySession", Reply::dataFile("net/chat_sessions.json"),
                               [](auto r) { ServerProvider::getHistoryChatSessionList(r); });
    ASSERT_TRUE(a.info->bSuccess);
    const auto sessions = listOf<ChatObjectVo>(a.info->data);
    ASSERT_EQ(sessions.size(), 4);
    EXPECT_EQ(sessions[0]->strNAME, "王五");
    // The first key depends on who is logged in: the reader names the other side of the chat, and
    // with no current user the same fixture gives "vest_1234" there.
    EXPECT_EQ(a.info->data2.toStringList(), QStringList({"vest_77", "vest_88", "group_team-5", "vest_99"}));
}

// Page one gives back the time of its last record, and later pages send that time as "startDate",
// so the paging stays tied to one moment while new messages come in.
TEST_F(ChatCallsTest, HistoryPagesCountBackFromPageOne)
{
    const InfoAnswers first = call("POST", "/api/findSMessage", Reply::dataFile("net/chat_history.json"),
                                   [](auto r) { ServerProvider::getSingleHistoryChatList("77", 999, 1, r); });
    ASSERT_TRUE(first.info->bSuccess);
    // The 999 passed as start date is missing from the body: page one leaves the date out whatever
    // the caller gives.
    EXPECT_EQ(lastBody("/api/findSMessage"), (QJsonObject{{"refId", "77"}, {"pageNum", 1}}));
    const auto list = listOf<ChatContentVo>(first.info->data);
    ASSERT_EQ(list.size(), 6);
    // The chat type follows from the call that was made, so the same records asked for through the
    // group call would be marked as group messages.
    EXPECT_EQ(list[0]->nChatType, ChatSessionTypeSingle);
    EXPECT_EQ(first.info->data2.toULongLong(), 1456794005000ULL); // the last record's time

    const InfoAnswers third =
        call("POST", "/api/findSMessage", Reply::dataFile("net/chat_history.json"),
             [](auto r) { ServerProvider::getSingleHistoryChatList("77", 1456794005000LL, 3, r); });
    // The date is the one page one gave back, and from a later page it does go out.
    EXPECT_EQ(lastBody("/api/findSMessage"),
              (QJsonObject{{"refId", "77"}, {"startDate", 1456794005000LL}, {"pageNum", 3}}));
    // The reply is the same fixture as for page one, yet no time is given: only page one reports
    // it. A caller has to keep the first value and not overwrite it with this 0.
    EXPECT_EQ(third.info->data2.toULongLong(), 0u);

    const InfoAnswers empty = call("POST", "/api/findGMessage", Reply::json(QJsonArray{}), [](auto r) {
        ServerProvider::getGroupHistoryChatList(*group("5", "team-5"), 0, 1, r);
    });
    // An empty page is a success, not an error; with no last record to take a time from, data2 is
    // 0.
    EXPECT_TRUE(empty.info->bSuccess);
    EXPECT_TRUE(listOf<ChatContentVo>(empty.info->data).isEmpty());
    EXPECT_EQ(empty.info->data2.toULongLong(), 0u);
    // A group needs both its ids and the company, where a one-to-one chat sends the peer's id
    // alone.
    EXPECT_EQ(lastBody("/api/findGMessage"),
              (QJsonObject{{"refId", "5"}, {"id", "team-5"}, {"pageNum", 1}, {"orgId", "3"}}));

    // A reply that is not a list reads as an empty page.
    const InfoAnswers odd = call("POST", "/api/findGMessage", Reply::json(QJsonObject{{"x", 1}}), [](auto r) {
        ServerProvider::getGroupHistoryChatList(*group("5", "team-5"), 0, 1, r);
    });
    EXPECT_TRUE(odd.info->bSuccess);
    EXPECT_TRUE(listOf<ChatContentVo>(odd.info->data).isEmpty());
    EXPECT_EQ(odd.info->data2.toULongLong(), 0u);
}

TEST_F(ChatCallsTest, OneMessageIsReadFromTheReplyObject)
{
    const InfoAnswers a = call("GET", "/api/gmessage/m9",
                               Reply::json(QJsonObject{{"id", "m9"}, {"contentText", "全文"}, {"type", 0}}),
                               [](auto r) { ServerProvider::getGroupChatContentByCId("m9", r); });
    const auto msg = recordOf<ChatContentVo>(a.info->data);
    // Stops here when no message was read, since the lines below go through the pointer.
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->strContent, "全文");
    // The "type" 0 in the reply is the content type, text; that this is a group message comes from
    // the call used.
    EXPECT_EQ(msg->nChatType, ChatSessionTypeGroup);

    const InfoAnswers none = call("GET", "/api/smessage/m0", Reply::json(QJsonArray{}),
                                  [](auto r) { ServerProvider::getChatContentByCId("m0", r); });
    // A reply that is not an object still counts as a success but leaves data invalid, so a caller
    // has to check for a message as well as for bSuccess.
    EXPECT_TRUE(none.info->bSuccess);
    EXPECT_FALSE(none.info->data.isValid());
}

// Checks which ids each call sends for a one-to-one chat and for a group, and how the switches
// become "add" or "remove". The switch calls read the session's present state and ask for the
// opposite.
TEST_F(ChatCallsTest, SessionKeysAndSwitches)
{
    using namespace ServerProvider;
    auto s = single("77", "node-77");
    s->bEnablePush = true;
    // Not on top now, so setTopChat() is expected to send "add"; the group below is on top and
    // gets "remove".
    s->bTopMsg = false;
    auto g = group("5", "team-5");
    g->bEnablePush = false;
    g->bTopMsg = true;
    // Without a user id the body must leave "refId" out altogether, not send it empty.
    auto unknownPeer = single(QString(), "node-1");
    struct Case
    {
        QString path;
        std::function<void(ServerResultBlock)> start;
        // Compared as a whole, so a surplus key fails the case just as a missing one does.
        QJsonObject body;
    } cases[] = {
        {"/api/clearChatRecord",
         [s](auto r) { clearChatHistory(*s, written(r)); },
         {{"type", "U"}, {"refId", "77"}, {"id", "node-77"}}},
        {"/api/clearChatRecord",
         [g](auto r) { clearChatHistory(*g, written(r)); },
         {{"type", "G"}, {"orgId", "3"}, {"refId", "5"}, {"id", "team-5"}}},
        // Notices on: the chat goes onto the black list, which mutes it.
        {"/api/pushBlackList",
         [s](auto r) { setPushSwitch(*s, written(r)); },
         {{"type", "U"}, {"refId", "77"}, {"id", "node-77"}, {"set", "add"}}},
        {"/api/pushBlackList",
         [g](auto r) { setPushSwitch(*g, written(r)); },
         {{"type", "G"}, {"orgId", "3"}, {"refId", "5"}, {"id", "team-5"}, {"set", "remove"}}},
        {"/api/stick",
         [s](auto r) { setTopChat(*s, written(r)); },
         {{"type", "U"}, {"refId", "77"}, {"id", "node-77"}, {"set", "add"}}},
        {"/api/stick",
         [g](auto r) { setTopChat(*g, written(r)); },
         {{"type", "G"}, {"orgId", "3"}, {"refId", "5"}, {"id", "team-5"}, {"set", "remove"}}},
        {"/api/getWhisperSet",
         [unknownPeer](auto r) { getChatSingleInfo(*unknownPeer, r); },
         {{"id", "node-1"}}},
        {"/api/getGroup",
         [g](auto r) { getChatGroupInfo(*g, r); },
         {{"refId", "5"}, {"id", "team-5"}, {"orgId", "3"}}},
        {"/api/removeHistorySession",
         [s](auto r) { deleteChatSingleSession(*s, written(r)); },
         {{"id", "node-77"}, {"isGroup", false}}},
        {"/api/removeHistorySession",
         [g](auto r) { deleteChatSingleSession(*g, written(r)); },
         {{"id", "team-5"}, {"isGroup", true}}},
        {"/api/renameGroup",
         [g](auto r) { renameChatDiscussion(*g, "新名", written(r)); },
         {{"id", "team-5"}, {"name", "新名"}}},
        {"/api/reject",
         [](auto r) { deleteChatGroupMember("88", "team-5", written(r)); },
         {{"refId", "88"}, {"id", "team-5"}}},
        {"/api/exitGroup", [](auto r) { selfExitChatGroup("team-5", written(r)); }, {{"id", "team-5"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Several cases share a path and nothing is cleared between them; this works because
        // lastBody() reads the newest request.
        const InfoAnswers a = call("POST", c.path, Reply::json(QJsonObject{}), c.start);
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_EQ(lastBody(c.path), c.body);
    }
}

TEST_F(ChatCallsTest, SettingsReplies)
{
    // The session is a temporary that is gone once the call returns, so getChatSingleInfo() must
    // not hold on to the reference while it waits for the reply.
    const InfoAnswers one =
        call("POST", "/api/getWhisperSet", Reply::json(QJsonObject{{"_id", "node-77"}, {"nickName", "王五"}}),
             [](auto r) { ServerProvider::getChatSingleInfo(*single("77", {}), r); });
    const auto info = recordOf<ChatObjectVo>(one.info->data);
    ASSERT_NE(info, nullptr);
    // The reply carries no "refId": the user id is taken over from the session passed in, while
    // the node id, which that session lacks, comes from "_id".
    EXPECT_EQ(info->strVestID, "77");
    EXPECT_EQ(info->strVestNodeID, "node-77");

    const InfoAnswers groupInfo =
        call("POST", "/api/getGroup", Reply::dataFile("net/chat_group_info.json"),
             [](auto r) { ServerProvider::getChatGroupInfo(*group("5", "team-5"), r); });
    const auto g = recordOf<ChatObjectVo>(groupInfo.info->data);
    ASSERT_NE(g, nullptr);
    // ASSERT guards the index below, where the founder is expected in first place.
    ASSERT_EQ(g->aryMember.size(), 4);
    EXPECT_TRUE(g->aryMember[0]->bGroupFounder);

    const InfoAnswers joined =
        call("GET", "/api/findMyGroup", Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}}}),
             [](auto r) { ServerProvider::getJoinedChatGroupList(r); });
    ASSERT_EQ(listOf<GroupVo>(joined.info->data).size(), 1);
}

// One call both creates a discussion and adds people to an existing one. The "id" in the body
// decides which, and it is sent only when the chat is a discussion and has a node id; in the other
// cases a new one is asked for.
TEST_F(ChatCallsTest, DiscussionMembersAndId)
{
    auto discussion = group("6", "d-6");
    discussion->bDiscussion = true;
    auto team = group("5", "team-5");
    auto noNode = group("6", "");
    noNode->bDiscussion = true;
    // People go out as type "U" with their user id, groups as type "G" with the group id and the
    // user's company. The order is that of the chosen list.
    const QJsonArray members{QJsonObject{{"type", "U"}, {"refId", "77"}},
                             QJsonObject{{"type", "U"}, {"refId", "88"}},
                             QJsonObject{{"type", "G"}, {"refId", "5"}, {"orgId", "3"}}};
    const QList<std::shared_ptr<ChatObjectVo>> chosen{single("77", {}), single("88", {}), group("5", {})};
    struct Case
    {
        const char *name;
        std::shared_ptr<ChatObjectVo> chat;
        bool sendsId;
    } cases[] = {
        {"new", nullptr, false},
        {"existing discussion", discussion, true},
        {"a chat that is not a discussion", team, false},
        {"a discussion without node id", noNode, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const InfoAnswers a =
            call("POST", "/api/invite", Reply::json(QJsonObject{{"refId", 6}, {"_id", "d-6"}}),
                 [&](auto r) { ServerProvider::createOrUpdateChatDiscussion(chosen, c.chat, written(r)); });
        const QJsonObject body = lastBody("/api/invite");
        EXPECT_EQ(body.value("members").toArray(), members);
        // Looks for the key and not its value, so an empty "id" sent for the discussion without
        // node id would fail.
        EXPECT_EQ(body.contains("id"), c.sendsId);
        if (c.sendsId) {
            EXPECT_EQ(body.value("id").toString(), "d-6");
        }
        const auto made = recordOf<GroupVo>(a.info->data);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->strGroupNodeID, "d-6");
    }
    const InfoAnswers none = call("POST", "/api/invite", Reply::json(QJsonObject{}), [](auto r) {
        ServerProvider::createOrUpdateChatDiscussion({}, nullptr, written(r));
    });
    EXPECT_TRUE(none.info->bSuccess);
    // With nobody chosen "members" is still sent, as an empty list.
    EXPECT_EQ(lastBody("/api/invite"), (QJsonObject{{"members", QJsonArray{}}}));
}

TEST_F(ChatCallsTest, SendingTextPictureAndVoice)
{
    // Two replies serve three uploads: the picture gets the first, the voice clip the second, and
    // the file is answered with the second again, which is why both cases further down expect id
    // 502.
    server->on("POST", rest("upload"),
               QList<Reply>{
                   Reply::json(QJsonArray{QJsonObject{{"id", 501},
                                                      {"sign", "image"},
                                                      {"img", "img/p.jpg"},
                                                      {"img-mid", "img/p-mid.jpg"},
                                                      {"img-min", "img/p-min.jpg"}}}),
                   Reply::json(QJsonArray{QJsonObject{{"id", 502}, {"sign", "voice"}, {"img", "a/9.amr"}}})});
    server->on("POST", "/api/smessage", Reply::json(QJsonObject{}));
    server->on("POST", "/api/gmessage", Reply::json(QJsonObject{}));

    // The content is left unset on purpose, to see what the call makes of a null text.
    auto text = std::make_shared<SendChatVo>();
    text->nContentType = ChatContentTypeText;
    text->strOtherVestID = "77";
    InfoAnswers t;
    ServerProvider::sendSingleChat(text, written(t.block()));
    ASSERT_TRUE(t.wait());
    EXPECT_TRUE(t.info->bSuccess);
    EXPECT_FALSE(t.info->data.isValid());
    EXPECT_EQ(text->strStreamContent, "");
    // Needed beside the line above, because a null QString also equals "". The call writes the
    // empty text back into the caller's object.
    EXPECT_FALSE(text->strStreamContent.isNull());
    // The type goes out as text, "0", and "to" is absent because no node id was set.
    EXPECT_EQ(lastBody("/api/smessage"), (QJsonObject{{"toUserId", "77"}, {"type", "0"}, {"content", ""}}));
    EXPECT_EQ(server->countOf(rest("upload")), 0);

    auto picture = std::make_shared<SendChatVo>();
    picture->nContentType = ChatContentTypeImage;
    picture->strTeamID = "5";
    picture->strTeamNodeID = "team-5";
    // Set to show that a group message ignores it: no "toUserId" may appear in the body.
    picture->strOtherVestID = "77";
    picture->strFilePath = file("photo.jpg");
    InfoAnswers p;
    ServerProvider::sendGroupChat(picture, written(p.block()));
    ASSERT_TRUE(p.wait());
    EXPECT_TRUE(p.info->bSuccess);
    EXPECT_FALSE(p.info->data.isValid());
    // A picture sends its three sizes as a list, full, middle, smallest, and no "fileId"; the call
    // then answers without data. "fileName" is the local name without its folder.
    EXPECT_EQ(lastBody("/api/gmessage"),
              (QJsonObject{{"filePath", QJsonArray{"img/p.jpg", "img/p-mid.jpg", "img/p-min.jpg"}},
                           {"fileName", "photo.jpg"},
                           {"toTeamId", "5"},
                           {"to", "team-5"},
                           {"type", "1"},
                           {"content", ""}}));

    // Voice clips and files send one path and their id, which answers.
    struct Case
    {
        ChatContentType type;
        QString name, content;
    } cases[] = {{ChatContentTypeAudio, "20160301090000.amr", "4"}, {ChatContentTypeFile, "plan.pdf", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        auto sent = std::make_shared<SendChatVo>();
        sent->nContentType = c.type;
        sent->strOtherVestID = "77";
        sent->strOtherVestNodeID = "node-77";
        sent->strStreamContent = c.content;
        sent->strFilePath = file(c.name);
        InfoAnswers v;
        ServerProvider::sendSingleChat(sent, written(v.block()));
        ASSERT_TRUE(v.wait());
        EXPECT_TRUE(v.info->bSuccess);
        EXPECT_EQ(v.info->data.toString(), "502");
        // Here "filePath" is a single text, and the name stays the local one even though the
        // upload stored the file as a/9.amr. The numeric upload id 502 has become text.
        EXPECT_EQ(lastBody("/api/smessage"), (QJsonObject{{"filePath", "a/9.amr"},
                                                          {"fileName", c.name},
                                                          {"fileId", "502"},
                                                          {"toUserId", "77"},
                                                          {"to", "node-77"},
                                                          {"type", QString::number(c.type)},
                                                          {"content", c.content}}));
    }
    const auto uploads = server->requestsTo(rest("upload"));
    // One upload each for the picture, the voice clip and the file; the text message added none.
    ASSERT_EQ(uploads.size(), 3);
    EXPECT_EQ(uploads[1].parts.size(), 1);
    EXPECT_EQ(uploads[1].parts[0].name, "file0");
}

// A message is sent only after its upload succeeded. When the upload fails, the caller gets a
// single failed answer with an error text, and the message request must not go out.
TEST_F(ChatCallsTest, AFailedUploadSendsNothing)
{
    server->on("POST", rest("upload"), Reply::text("down", 500));
    auto voice = std::make_shared<SendChatVo>();
    voice->nContentType = ChatContentTypeAudio;
    voice->strFilePath = file("v.amr");
    InfoAnswers a;
    ServerProvider::sendSingleChat(voice, written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_FALSE(a.info->strErrorMsg.isEmpty());
    EXPECT_EQ(server->countOf("/api/smessage"), 0);
}
