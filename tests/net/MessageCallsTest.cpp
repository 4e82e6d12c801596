// The message calls against the fake server.
#include "support/NetTest.h"

#include "core/model/MessageVo.h"
#include "net/NetworkAccess.h"
#include "net/provider/ServerProviderMessage.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Builds one element of the array that the fake upload endpoint answers with. The three addresses
// derive from the name: uploadedImage(301, "a.png") gives "img/a.png", "img/mid-a.png" and
// "img/min-a.png". The publish test below finds the id again in imgList and the plain "img"
// address in the vote options' imageUrl.
QJsonObject uploadedImage(int id, const QString &name)
{
    return QJsonObject{{"id", id},
                       {"sign", "image"},
                       {"img", "img/" + name},
                       {"img-mid", "img/mid-" + name},
                       {"img-min", "img/min-" + name}};
}

} // namespace

// Each test scripts the fake server's replies with server->on, makes a ServerProvider call whose
// answer lands in an InfoAnswers, waits for it, and then compares both the answer and the requests
// the server recorded. The server and the logged-in session come from NetTest; the helpers here
// prepare files to upload and read the recorded requests back.
class MessageCallsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        // Publishing reads the company from the current user, so this value must come back as
        // orgId "3" in the body that PublishWithoutUploadsSendsTheBodyAtOnce expects.
        Common::getCurrentUserVo()->strCompanyID = "3";
    }

    // A file under tmp with that name.
    static QString picture(const QString &name)
    {
        // The file is flushed and closed when f goes out of scope, so the bytes are on disk before
        // the returned path is used. The open is checked with EXPECT because ASSERT needs a
        // function that returns void. A second call with the same name overwrites the file, which
        // lets a looped test ask for "p.png" in each round.
        const QString path = QDir(AppFolders::tmp()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("png");
        return path;
    }

    // Gives the JSON of the newest request to that path, so a loop can look at its latest call
    // without clearing the earlier ones. With no request at all it gives an empty object, and the
    // comparison with a filled expected body then fails instead of the test reading past an empty
    // list.
    QJsonObject lastBody(const QString &path) const
    {
        const auto reqs = server->requestsTo(path);
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }

    // The part file names of each upload, in order.
    QList<QStringList> uploads() const
    {
        // One inner list per request keeps apart what was sent together and what was sent alone:
        // three pictures in one upload give a single list of "file0=...", "file1=..." and
        // "file2=...", while three separate uploads would give three lists that each hold a
        // "file0".
        QList<QStringList> out;
        for (const auto &req : server->requestsTo(rest("upload"))) {
            QStringList names;
            for (const auto &part : req.parts)
                names << part.name + "=" + part.fileName;
            out << names;
        }
        return out;
    }

    // Publishes and waits until the block has been called, so the caller can look at the recorded
    // requests straight away. It fits the tests where an answer is due; where the block must stay
    // silent, publishMsg is called directly, as the wait here would fail.
    InfoAnswers publish(const std::shared_ptr<MessageVo> &msg, int type)
    {
        InfoAnswers a;
        ServerProvider::publishMsg(msg, type, written(a.block()));
        EXPECT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        return a;
    }
};

// Types 0 to 3 carry the filter as the last path segment, and an empty filter adds no segment.
// Types 5 and 6 share one path and differ in the body: type 5 sends the filter as "annexation" and
// leaves the key out when it is empty, while type 6 is given "C" and sends no trace of it. JSON
// equality tells strings from numbers, so page 2 must go out as the string "2" and the page size
// as the number 10.
TEST_F(MessageCallsTest, EachBoxHasItsURLAndBody)
{
    struct Case
    {
        int type;
        QString filter;
        QString path;
        QJsonObject body;
    } cases[] = {
        {0, "C", "mobile/search/stream/toMe/C", {{"pageNumber", "2"}}},
        {0, "", "mobile/search/stream/toMe", {{"pageNumber", "2"}}},
        {1, "B", "mobile/search/stream/toMyself/B", {{"pageNumber", "2"}}},
        {2, "", "mobile/search/stream/myTeam", {{"pageNumber", "2"}}},
        {3, "E", "mobile/search/stream/fromMe/E", {{"pageNumber", "2"}}},
        {5,
         "E",
         "mobile/search/stream/list",
         {{"pageInfo", QJsonObject{{"pageNumber", "2"}, {"pageSize", 10}}},
          {"starTag", "1"},
          {"annexation", "E"}}},
        {5,
         "",
         "mobile/search/stream/list",
         {{"pageInfo", QJsonObject{{"pageNumber", "2"}, {"pageSize", 10}}}, {"starTag", "1"}}},
        {6,
         "C",
         "mobile/search/stream/list",
         {{"pageInfo", QJsonObject{{"pageNumber", "2"}, {"pageSize", 10}}}, {"streamComefrom", "15"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " type " + std::to_string(c.type));
        // Several rows post to the same path, and the checks below expect exactly one request, so
        // what the row before sent has to go first.
        server->clearRequests();
        server->on("POST", rest(c.path), Reply::json(QJsonObject{}));
        InfoAnswers a;
        ServerProvider::getMessageListByType(c.type, c.filter, 2, a.block());
        ASSERT_TRUE(a.wait());
        ASSERT_EQ(server->requests().size(), 1);
        const auto req = server->requests().first();
        EXPECT_EQ(req.method, "POST");
        EXPECT_EQ(req.path, rest(c.path));
        EXPECT_EQ(req.json.toObject(), c.body);
        // No "content": success with nothing in data and data2.
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_FALSE(a.info->data.isValid());
        EXPECT_FALSE(a.info->data2.isValid());
    }
}

TEST_F(MessageCallsTest, AFilterIsOnePathSegment)
{
    InfoAnswers a;
    ServerProvider::getMessageListByType(0, "C/../x?y", 1, a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_EQ(server->requests().size(), 1);
    // The raw path is compared because a decoded one would not show whether a slash was sent as a
    // separator or as %2F. With both slashes encoded, the two dots are plain text inside the
    // segment and cannot climb a level; the encoded question mark likewise starts no query.
    EXPECT_EQ(server->requests().first().rawPath, "/kvr/mobile/search/stream/toMe/C%2F..%2Fx%3Fy");
}

// Type 4 has no box. The block must still be called, once, with a failure and a text to show, so
// that a caller waiting for its answer is not left hanging.
TEST_F(MessageCallsTest, AnUnknownBoxSendsNothing)
{
    InfoAnswers a;
    ServerProvider::getMessageListByType(4, "", 1, a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_FALSE(a.info->strErrorMsg.isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(MessageCallsTest, ListReplyGivesMessagesAndTotal)
{
    server->on("POST", rest("mobile/search/stream/toMe"), Reply::dataFile("net/message_list.json"));
    InfoAnswers a;
    ServerProvider::getMessageListByType(0, "", 1, a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto list = listOf<MessageVo>(a.info->data);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[0]->strID, "501");
    // The total comes from the reply and not from the length of the list: 23 messages exist on the
    // server while this page holds five.
    EXPECT_EQ(a.info->data2.toInt(), 23);

    // An empty "content" is still a list, so data is valid and holds no messages; in the box test
    // above, where the key is missing, data is invalid. A null total leaves data2 invalid instead
    // of turning into 0, so "unknown" and "none" stay distinct.
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"totalElements", QJsonValue::Null}}));
    InfoAnswers nullTotal;
    ServerProvider::getMessageListByType(0, "", 1, nullTotal.block());
    ASSERT_TRUE(nullTotal.wait());
    EXPECT_TRUE(nullTotal.info->data.isValid());
    EXPECT_TRUE(listOf<MessageVo>(nullTotal.info->data).isEmpty());
    EXPECT_FALSE(nullTotal.info->data2.isValid());
}

// Search sends its page size as the string "20", where the box lists send the number 10, and the
// comparison of whole bodies notices the difference. The text travels under a key that depends on
// the type: "searchTitleText" for type 6, which also keeps its "streamComefrom", and "queryName"
// for type 1.
TEST_F(MessageCallsTest, SearchPagesByTwenty)
{
    server->on("POST", rest("mobile/search/stream/list"), Reply::json(QJsonObject{}));
    struct Case
    {
        int type;
        QJsonObject body;
    } cases[] = {
        {6,
         {{"pageInfo", QJsonObject{{"pageNumber", "1"}, {"pageSize", "20"}}},
          {"streamComefrom", "15"},
          {"searchTitleText", "周会"}}},
        {1, {{"pageInfo", QJsonObject{{"pageNumber", "1"}, {"pageSize", "20"}}}, {"queryName", "周会"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        InfoAnswers a;
        ServerProvider::searchMessageList("周会", c.type, 1, a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_EQ(lastBody(rest("mobile/search/stream/list")), c.body);
    }
}

TEST_F(MessageCallsTest, ThreadDetailAndDelete)
{
    // The path names the ids in the opposite order to the call: getSessionMsgList("88", "12") asks
    // for returnList/12/88. Swapping them would hit a path with no scripted reply.
    server->on("GET", rest("mobile/stream/returnList/12/88"),
               Reply::json(QJsonArray{QJsonObject{{"id", 88}, {"streamContent", "一\n二\n"}}}));
    InfoAnswers thread;
    ServerProvider::getSessionMsgList("88", "12", thread.block());
    ASSERT_TRUE(thread.wait());
    ASSERT_TRUE(thread.info->bSuccess);
    const auto messages = listOf<MessageVo>(thread.info->data);
    ASSERT_EQ(messages.size(), 1);
    // Every newline of the text becomes a break, the trailing one too.
    EXPECT_EQ(messages[0]->strHtmlContent, "一<br/>二<br/>");

    // A message flagged as deleted is no failure: the answer is a success whose data is valid but
    // holds an empty list. Callers must therefore check the list before they take its first
    // element.
    server->on("GET", rest("mobile/stream/7"), Reply::json(QJsonObject{{"id", 7}, {"delFlag", 1}}));
    InfoAnswers deleted;
    ServerProvider::getMessageDetailByID("7", deleted.block());
    ASSERT_TRUE(deleted.wait());
    EXPECT_TRUE(deleted.info->bSuccess);
    EXPECT_TRUE(deleted.info->data.isValid());
    EXPECT_TRUE(listOf<MessageVo>(deleted.info->data).isEmpty());

    // The server answers a detail call with a bare object, yet data is a list of one, the same
    // shape the list calls give. The converter itself refuses a bare object, as its own test
    // shows.
    server->on("GET", rest("mobile/stream/8"), Reply::json(QJsonObject{{"id", 8}, {"streamType", "D"}}));
    InfoAnswers draft;
    ServerProvider::getMessageDetailByID("8", draft.block());
    ASSERT_TRUE(draft.wait());
    ASSERT_EQ(listOf<MessageVo>(draft.info->data).size(), 1);
    EXPECT_EQ(listOf<MessageVo>(draft.info->data)[0]->strMsgType, "D");

    server->on("GET", rest("mobile/stream/delete/9"), Reply::json(QJsonObject{}));
    InfoAnswers gone;
    ServerProvider::deleteMessage("9", written(gone.block()));
    ASSERT_TRUE(gone.wait());
    EXPECT_TRUE(gone.info->bSuccess);
    EXPECT_FALSE(gone.info->data.isValid());
}

TEST_F(MessageCallsTest, InvitationVoteAndStarReplies)
{
    // The replies are registered for any method, so a call made with the wrong one is still
    // answered. The method of the two tag calls is pinned by the counts at the end of the test,
    // which look for GET.
    for (const char *path :
         {"mobile/schedule/reply", "mobile/vote/reply", "mobile/tag/add/501/1", "mobile/tag/delete/501/1"})
        server->on("*", rest(path), Reply::json(QJsonObject{}));
    InfoAnswers schedule;
    ServerProvider::operateSchedule("31", 2, written(schedule.block()));
    ASSERT_TRUE(schedule.wait());
    EXPECT_TRUE(schedule.info->bSuccess);
    EXPECT_EQ(lastBody(rest("mobile/schedule/reply")), (QJsonObject{{"id", "31"}, {"reply", "2"}}));

    // Both values of the flag go out as strings, "1" and "0", while the option ids stay numbers
    // inside their array. The key "voteOpionIdArr" is spelled as it goes over the wire and has to
    // match to the letter.
    for (int anonymous : {1, 0}) {
        InfoAnswers vote;
        ServerProvider::operateVote("9", {1, 3}, anonymous, written(vote.block()));
        ASSERT_TRUE(vote.wait());
        EXPECT_EQ(lastBody(rest("mobile/vote/reply")),
                  (QJsonObject{{"id", "9"},
                               {"voteOpionIdArr", QJsonArray{1, 3}},
                               {"anonymity", QString::number(anonymous)}}));
    }

    InfoAnswers star;
    ServerProvider::addTagToMessage("501", "1", written(star.block()));
    ASSERT_TRUE(star.wait());
    InfoAnswers unstar;
    ServerProvider::removeTagFromMessage("501", "1", written(unstar.block()));
    ASSERT_TRUE(unstar.wait());
    EXPECT_TRUE(star.info->bSuccess);
    EXPECT_TRUE(unstar.info->bSuccess);
    EXPECT_EQ(server->countOf(rest("mobile/tag/add/501/1"), "GET"), 1);
    EXPECT_EQ(server->countOf(rest("mobile/tag/delete/501/1"), "GET"), 1);
}

TEST_F(MessageCallsTest, PublishWithoutUploadsSendsTheBodyAtOnce)
{
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
    auto msg = std::make_shared<MessageVo>();
    msg->strTitle = "Re:周会";
    msg->sentBody = Html::typed("<p>好</p>");
    msg->strMsgType = "M";
    msg->nComeFromType = 1;
    msg->strTitleID = "12";
    // The body is compared as a whole, so a key too many fails as surely as one missing. A reply
    // leaves out "returnId" when its id is empty, and "parentId" although strParentID is set,
    // because that id belongs to another publish type.
    msg->strReturnID = "";
    msg->strParentID = "40";
    // Each mail is followed by a semicolon, the last one included. The two mail lists left unset
    // must arrive as empty strings and not be dropped from the body.
    msg->aryReceiveEmail = {"a@x.com", "b@x.com"};
    auto to = std::make_shared<ReceiverVo>();
    *to = ReceiverVo{"88", "赵六", "U", "T"};
    auto cc = std::make_shared<ReceiverVo>();
    *cc = ReceiverVo{"5", "研发部", "S", "C"};
    auto bcc = std::make_shared<ReceiverVo>();
    *bcc = ReceiverVo{"89", "钱七", "U", "B"};
    // The lists are filled here with blind copies first, but the body has to name the receivers
    // first, then the copies, then the blind copies. What each entry is sent as comes from the
    // fourth value of its ReceiverVo, which reappears as "ccType".
    msg->aryBCCList = {bcc};
    msg->aryCCList = {cc};
    msg->aryReceiverList = {to};
    msg->scheduleVo = std::make_shared<ScheduleVo>();
    msg->scheduleVo->strStartTime = "2016-03-01 09:00";
    msg->scheduleVo->strAddress = "A101";

    const InfoAnswers a = publish(msg, ServerProvider::MessagePublishReply);
    EXPECT_TRUE(a.info->bSuccess);
    EXPECT_FALSE(a.info->data.isValid());
    EXPECT_EQ(server->countOf(rest("upload")), 0);
    const QJsonObject expected{
        {"titleId", "12"},
        {"titleName", "Re:周会"},
        {"streamContent", "&lt;p&gt;好&lt;/p&gt;"},
        {"streamType", "M"},
        {"streamComefrom", 1},
        {"orgId", "3"},
        {"allReceiverMails", "a@x.com;b@x.com;"},
        {"allCcReceiverMails", ""},
        {"allBccReceiverMails", ""},
        {"sendSMS", false},
        {"schedule",
         QJsonObject{{"startTimeFmt", "2016-03-01 09:00"}, {"createBy", "1234"}, {"place", "A101"}}},
        {"sendAllPeople", 0},
        {"streamReadShipList",
         QJsonArray{
             QJsonObject{
                 {"receiverId", "88"}, {"receiverName", "赵六"}, {"receiverType", "U"}, {"ccType", "T"}},
             QJsonObject{
                 {"receiverId", "5"}, {"receiverName", "研发部"}, {"receiverType", "S"}, {"ccType", "C"}},
             QJsonObject{
                 {"receiverId", "89"}, {"receiverName", "钱七"}, {"receiverType", "U"}, {"ccType", "B"}}}},
    };
    EXPECT_EQ(lastBody(rest("mobile/stream/new")), expected);
}

// One message carries all four ids, and the publish type alone decides which of them are sent:
// none for 0, "titleId" and "returnId" for 1, "parentId" for 2 and "id" for 3. The same object is
// published four times, so publishing must not use up or change its ids.
TEST_F(MessageCallsTest, PublishTypesPickTheirIds)
{
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
    auto msg = std::make_shared<MessageVo>();
    msg->strID = "70";
    msg->strTitleID = "12";
    msg->strReturnID = "13";
    msg->strParentID = "40";
    msg->nSendAllPeople = 1;
    msg->aryReceiverList = {std::make_shared<ReceiverVo>()};
    struct Case
    {
        int type;
        QStringList present;
    } cases[] = {
        {0, {}},
        {1, {"titleId", "returnId"}},
        {2, {"parentId"}},
        {3, {"id"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        publish(msg, c.type);
        const QJsonObject body = lastBody(rest("mobile/stream/new"));
        for (const char *key : {"titleId", "returnId", "parentId", "id"})
            EXPECT_EQ(body.contains(key), c.present.contains(key)) << key;
        // To all people: no receivers, whatever the lists hold.
        EXPECT_EQ(body.value("sendAllPeople").toInt(), 1);
        EXPECT_EQ(body.value("streamReadShipList").toArray(), QJsonArray{});
        EXPECT_FALSE(body.contains("vote"));
        EXPECT_FALSE(body.contains("schedule"));
        EXPECT_FALSE(body.contains("imgList"));
    }
}

TEST_F(MessageCallsTest, PublishUploadsPicturesThenOptionPicturesOneByOne)
{
    // The replies are handed out in order, one per upload: the three message pictures in a single
    // request, then one request each for the options A, B and C. The first reply lists its ids as
    // 201, 200, 202, out of file order, so that the order in imgList can be traced to the reply.
    // A's reply stays held until the test lets it go.
    server->on("POST", rest("upload"),
               QList<Reply>{Reply::json(QJsonArray{uploadedImage(201, "p2.png"), uploadedImage(200, "p1.png"),
                                                   uploadedImage(202, "p3.png")}),
                            Reply::json(QJsonArray{uploadedImage(301, "a.png")}).untilReleased(),
                            Reply::json(QJsonArray{uploadedImage(302, "b.png")}),
                            Reply::json(QJsonArray{uploadedImage(303, "c.png")})});
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
    // Whether A's answer had been let go when each upload came.
    bool aAnswered = false;
    // One entry per upload, taken at the moment the request arrives. The pictures and A come
    // before the release and give false, B and C come after it and give true. If the options were
    // uploaded side by side, B and C would give false as well.
    QList<bool> afterA;
    QObject::connect(server.get(), &FakeServer::requestReceived, server.get(),
                     [&](const QString &, const QString &path) {
                         if (path == rest("upload"))
                             afterA << aAnswered;
                     });

    auto msg = std::make_shared<MessageVo>();
    msg->aryImageList = {picture("p1.png"), picture("p2.png"), picture("p3.png")};
    msg->voteVo = std::make_shared<VoteVo>();
    msg->voteVo->nVoteType = 1;
    for (const QString name : {"A", "B", "C", "D"}) {
        auto option = std::make_shared<VoteOptionVo>();
        option->strOptionName = name;
        // D has no picture. It must cause no fourth option upload, and its entry in the body has
        // "content" but no "imageUrl".
        if (name != "D")
            option->strImage = picture(name.toLower() + ".png");
        msg->voteVo->aryVoteOption.append(option);
    }

    InfoAnswers a;
    ServerProvider::publishMsg(msg, 0, written(a.block()));
    // While A's answer is held, A is the one request out: B waits for it.
    WAIT_FOR(server->waitingReplies() == 1);
    EXPECT_EQ(NetworkAccess::requestsInFlight(), 1);
    // The flag has to be set before the release: B's upload may follow as soon as A's answer is
    // out, and it would otherwise be recorded as having come too early.
    aAnswered = true;
    server->releaseWaiting();
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_EQ(uploads(), (QList<QStringList>{{"file0=p1.png", "file1=p2.png", "file2=p3.png"},
                                             {"file0=a.png"},
                                             {"file0=b.png"},
                                             {"file0=c.png"}}));
    EXPECT_EQ(afterA, (QList<bool>{false, false, true, true}));

    const QJsonObject body = lastBody(rest("mobile/stream/new"));
    // The ids go out as strings although the upload reply gave numbers, and they keep the order of
    // the reply.
    EXPECT_EQ(
        body.value("imgList").toArray(),
        (QJsonArray{QJsonObject{{"id", "201"}}, QJsonObject{{"id", "200"}}, QJsonObject{{"id", "202"}}}));
    EXPECT_EQ(
        body.value("vote").toObject(),
        (QJsonObject{{"voteType", 1},
                     {"voteOptionList", QJsonArray{QJsonObject{{"content", "A"}, {"imageUrl", "img/a.png"}},
                                                   QJsonObject{{"content", "B"}, {"imageUrl", "img/b.png"}},
                                                   QJsonObject{{"content", "C"}, {"imageUrl", "img/c.png"}},
                                                   QJsonObject{{"content", "D"}}}}}));
    // Publishing writes into the caller's message: the local path of the option's picture has been
    // replaced by the address the server gave it.
    EXPECT_EQ(msg->voteVo->aryVoteOption[0]->strImage, "img/a.png");
}

// An upload answered with an object instead of an array of files counts as failed even though the
// server replied. The count of uploads shows where the chain stops, with the failed one included:
// in the second row the picture and option A succeed and B fails, which makes three, so C is not
// sent. In no row may the message itself be posted.
TEST_F(MessageCallsTest, AFailedUploadIsTheOnlyAnswer)
{
    const Reply ok = Reply::json(QJsonArray{uploadedImage(1, "x.png")});
    const Reply noFiles = Reply::json(QJsonObject{});
    struct Case
    {
        const char *name;
        QList<Reply> replies;
        bool pictures;
        int uploads;
    } cases[] = {
        {"pictures fail", {noFiles}, true, 1},
        {"option B fails", {ok, ok, noFiles}, true, 3},
        {"option A fails without pictures", {noFiles}, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The upload counts are exact for each row, so the requests of the row before must be
        // gone. The replies are scripted anew for the same reason.
        server->clearRequests();
        server->on("POST", rest("upload"), c.replies);
        server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
        auto msg = std::make_shared<MessageVo>();
        if (c.pictures)
            msg->aryImageList = {picture("p.png")};
        msg->voteVo = std::make_shared<VoteVo>();
        for (const QString name : {"a", "b", "c"}) {
            auto option = std::make_shared<VoteOptionVo>();
            option->strImage = picture(name + ".png");
            msg->voteVo->aryVoteOption.append(option);
        }
        const InfoAnswers a = publish(msg, 0);
        // The first answer alone does not prove that the chain has stopped. Letting the remaining
        // events run gives a second answer, a further upload or a stray post the chance to show up
        // before the counts are read.
        drainEvents();
        EXPECT_EQ(a.count, 1);
        EXPECT_FALSE(a.info->bSuccess);
        EXPECT_EQ(a.info->strErrorMsg, "数据异常,请稍后再试");
        EXPECT_EQ(server->countOf(rest("upload")), c.uploads);
        EXPECT_EQ(server->countOf(rest("mobile/stream/new")), 0);
    }
}

TEST_F(MessageCallsTest, AFailedPostIsAnsweredOnce)
{
    // The reply has status 201 and a "msg", and the call must report it as a failure with the
    // server's own words as the error text.
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{{"msg", "主题不能为空"}}, 201));
    const InfoAnswers a = publish(std::make_shared<MessageVo>(), 0);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "主题不能为空");
    const QJsonObject body = lastBody(rest("mobile/stream/new"));
    EXPECT_EQ(body.value("titleName").toString(), "");
    // toString gives an empty text for a null or missing value too, so the type is checked as
    // well: an unset title must be sent as an empty string.
    EXPECT_TRUE(body.value("titleName").isString());
}

TEST_F(MessageCallsTest, APublishWhoseScreenIsGoneStillGoesOutAfterItsUploads)
{
    // A message is a write: it runs to its end without its screen.
    server->on("POST", rest("upload"), Reply::json(QJsonArray{uploadedImage(1, "x.png")}).untilReleased());
    server->on("POST", rest("mobile/stream/new"), Reply::json(QJsonObject{}));
    auto msg = std::make_shared<MessageVo>();
    msg->aryImageList = {picture("p.png")};
    InfoAnswers a;
    // A plain object stands in for the screen that owns the block. The upload's reply is held, so
    // the screen can be deleted after the upload has reached the server and before the post has
    // been made.
    auto *screen = new QObject;
    ServerProvider::publishMsg(msg, 0, written(a.block(screen)));
    WAIT_FOR(server->countOf(rest("upload")) == 1);
    delete screen;
    ASSERT_TRUE(server->releaseWhenWaiting());
    // Answered without the screen: its block is not called.
    WAIT_FOR(answered(rest("mobile/stream/new")) == 1);
    // The end of the publish had to be read from the server's side, since an InfoAnswers whose
    // block is not called has nothing to wait for. The counts then show that the post went out
    // once and that the block stayed silent.
    EXPECT_EQ(server->countOf(rest("mobile/stream/new")), 1);
    EXPECT_EQ(a.count, 0) << "the gone screen's block is not called";
    server->settleClient();
}
