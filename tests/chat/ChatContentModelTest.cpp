// The conversation's paging, pushes and sends against the fake chat server.
#include "support/NetTest.h"

#include "chat/ChatCountDao.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatVoicePlayback.h"
#include "core/audio/AmrCodec.h"
#include "core/audio/WavFile.h"
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/text/SYTextAttachment.h"
#include "platform/AppFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// The two ids serve different calls: strVestID "77" is the refId of a history request and the uid
// a push is matched on, while strVestNodeID "node-77" is the address a text is sent to. Giving
// them different values lets the tests see which one was used.
std::shared_ptr<ChatObjectVo> contentSingle()
{
    auto s = std::make_shared<ChatObjectVo>();
    s->nType = ChatSessionTypeSingle;
    s->strVestID = "77";
    s->strVestNodeID = "node-77";
    s->strNAME = "李四";
    return s;
}

// A group is known outside by its node id: "team-5" is the id in a history request, the team in a
// push and the tail of the unread key "group_team-5". The plain id "5" differs from it, so a
// mix-up of the two would fail the tests.
std::shared_ptr<ChatObjectVo> group()
{
    auto s = std::make_shared<ChatObjectVo>();
    s->nType = ChatSessionTypeGroup;
    s->strGroupID = "5";
    s->strGroupNodeID = "team-5";
    return s;
}

// Sent by 77, the peer of contentSingle(), with type 0 for text. The tests list the rows of a page
// oldest first, the order in which the model is expected to show them.
QJsonObject record(const QString &id, qint64 time, const QString &text)
{
    return QJsonObject{
        {"id", id}, {"fromUserId", 77}, {"contentText", text}, {"createDate", time}, {"type", 0}};
}

// The list from top to bottom, so that comparing it whole catches a wrong order or a doubled row
// as well as a missing one.
QStringList contents(const ChatContentModel &model)
{
    QStringList out;
    for (const auto &m : model.messages())
        out << m->strContent;
    return out;
}

// A face stands in the document as a single object replacement character whose format carries the
// code. It therefore counts as one character in the box, whereas its code "[微笑]" takes four once
// the text is turned into what goes to the server.
void appendFace(QTextDocument &document, const QString &code)
{
    SYTextAttachment face;
    face.strFaceCHS = code;
    face.bounds = QRectF(0, -5, 25, 25);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), face.toFormat(code));
}

} // namespace

class ChatContentModelTest : public NetTest
{
protected:
    // The tests take the signed-in user to be 1234: a sent text bears that as its strVestId, and a
    // group push with that uid counts as the user's own.
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        Common::getCurrentUserVo()->strUserName = "张三";
        Common::setChatSessionID("chat-9");
    }
    // Loads one page and waits for its completion.
    void page(ChatContentModel &model)
    {
        // The completion writes to this local, so the wait has to end before the helper returns.
        // It can be used for failed pages and for pulls that ask the server nothing, because the
        // completion runs for those too.
        bool done = false;
        model.loadDataTask([&done] { done = true; });
        WAIT_FOR(done);
    }
    QJsonObject lastBody(const QString &path) const
    {
        // With no request made yet this gives an empty object, so a comparison fails with a
        // readable message instead of last() being called on an empty list.
        const auto reqs = server->requestsTo(path);
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }
};

TEST_F(ChatContentModelTest, PagesCountBackFromPageOneAndGoInFront)
{
    // The replies are handed out one per request. Page 1 holds the newest rows and the later pages
    // older ones, while the rows inside a page run from old to new.
    server->on("POST", "/api/findSMessage",
               QList<Reply>{Reply::json(QJsonArray{record("a", 1000, "p1-old"), record("b", 2000, "p1-new")}),
                            Reply::json(QJsonArray{record("c", 500, "p2-old"), record("d", 600, "p2-new")}),
                            Reply::json(QJsonArray{record("e", 100, "p3")})});
    ChatContentModel model(contentSingle());
    QSignalSpy lists(&model, &ChatContentModel::listChanged);
    page(model);
    // Nothing is known of the history's dates yet, so the first request has no startDate. The
    // newest time on page 1, 2000, is then kept and sent along with the later pages.
    EXPECT_EQ(lastBody("/api/findSMessage"), (QJsonObject{{"refId", "77"}, {"pageNum", 1}}));
    EXPECT_EQ(model.nQueryDateTime, 2000);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.at(0).at(0).toBool()); // the first load scrolls to the end

    model.bFirstLoad = false;
    page(model);
    page(model);
    // Still 2000 on the third request, although page 2 ended at 600: older pages do not move the
    // starting date, so the page numbers keep counting from the same point.
    EXPECT_EQ(lastBody("/api/findSMessage"),
              (QJsonObject{{"refId", "77"}, {"startDate", 2000}, {"pageNum", 3}}));
    // Page 1 gives p1-old, p1-new; page 2 goes in front of it as a block, and page 3 in front of
    // both. Inserting row by row at the top would turn the rows of a page around.
    EXPECT_EQ(contents(model), (QStringList{"p3", "p2-old", "p2-new", "p1-old", "p1-new"}));
    EXPECT_EQ(model.nQueryDateTime, 2000);
    // The number is that of the page to ask for next: three pages are loaded, so it stands at 4.
    EXPECT_EQ(model.nChatPageNum(), 4);
}

TEST_F(ChatContentModelTest, FailedPageStillLetsTheNextOneLoad)
{
    server->on("POST", "/api/findGMessage",
               QList<Reply>{Reply::text("down", 500), Reply::json(QJsonArray{record("a", 1000, "later")}),
                            Reply::json(QJsonArray{})});
    ChatContentModel model(group());
    QSignalSpy busy(&model, &ChatContentModel::busyChanged);
    page(model);
    // A pull made while this flag is set ends at once without a request. If the failed page left
    // it set, no later pull could load anything.
    EXPECT_FALSE(model.isLoadingHistory());
    EXPECT_TRUE(model.messages().isEmpty());
    EXPECT_EQ(busy.size(), 2); // shown and hidden
    page(model);
    EXPECT_EQ(contents(model), QStringList{"later"});
    EXPECT_EQ(lastBody("/api/findGMessage").value("id").toString(), "team-5");

    // An empty page ends the history: pulling ends at once, asking nothing.
    page(model);
    EXPECT_TRUE(model.bNoMoreHistory());
    // Taken after the empty page, so the next pull can be shown to add no request while its
    // completion still runs.
    const int asked = server->countOf("/api/findGMessage");
    page(model);
    EXPECT_EQ(server->countOf("/api/findGMessage"), asked);

    // Emptied by the chat details, it loads page 1 again.
    model.refreshData();
    EXPECT_TRUE(model.messages().isEmpty());
    page(model);
    // One request more means that refreshData cleared the end-of-history mark as well as the list;
    // had it stayed, this pull would have ended without asking.
    EXPECT_EQ(server->countOf("/api/findGMessage"), asked + 1);
    EXPECT_EQ(lastBody("/api/findGMessage").value("pageNum").toInt(), 1);
}

// A page past the chat server's bound never opens: the user is told, and
// the page after it still loads.
TEST_F(ChatContentModelTest, AHistoryPageTooLargeToOpenSaysSo)
{
    // Spaces before a JSON value are valid, so size alone makes this reply fail: 4,194,303 spaces
    // and the two brackets make 4,194,305 bytes, one past 4 MiB.
    const QByteArray tooLarge = QByteArray((4 << 20) - 1, ' ') + "[]";
    server->on("POST", "/api/findSMessage",
               QList<Reply>{Reply::text(tooLarge, 200, "application/json"),
                            Reply::json(QJsonArray{record("a", 1000, "next")})});
    ChatContentModel model(contentSingle());
    QSignalSpy tips(&model, &ChatContentModel::tipRequested);
    page(model);
    EXPECT_TRUE(model.messages().isEmpty());
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips.at(0).at(0).toString(), "服务器返回的数据过大,请稍后再试");
    page(model);
    EXPECT_EQ(contents(model), QStringList{"next"});
    // Still the one tip from the first page: the page that loaded adds none.
    EXPECT_EQ(tips.size(), 1);
}

TEST_F(ChatContentModelTest, PullWhileAPageIsUnderWayStillEnds)
{
    server->on("POST", "/api/findSMessage", Reply::json(QJsonArray{record("a", 1000, "x")}));
    ChatContentModel model(contentSingle());
    bool first = false;
    bool second = false;
    model.loadDataTask([&] { first = true; });
    model.loadDataTask([&] { second = true; });
    // Checked without a wait: the second completion runs inside its own call, before the first
    // page can be answered. A caller showing a pull indicator would otherwise be left waiting for
    // a page it did not start.
    EXPECT_TRUE(second);
    WAIT_FOR(first);
    EXPECT_EQ(server->countOf("/api/findSMessage"), 1);
}

TEST_F(ChatContentModelTest, PushesForThisChatAreAppended)
{
    // The alert has the sender's name in front. The model cuts it at the colon, so "李四:你好" is
    // shown as "你好".
    const QVariantMap aps{{"alert", "李四:你好"}};
    // Shown and read part ways in one case: a group push of the user's own message belongs to the
    // open chat, so its unread count goes, but the message is not added to the list. The uid may
    // come as a number or as a string, and 1e300 or -1e300 fits no 64-bit integer, so it must
    // match no peer.
    const struct
    {
        const char *name;
        bool singleChat;
        QVariantMap payload;
        bool shown;
        // The open chat's unread count is dropped: its message is read.
        bool read;
    } cases[] = {
        {"one-to-one from the peer", true, {{"aps", aps}, {"type", 0}, {"uid", 77}}, true, true},
        {"one-to-one from another peer", true, {{"aps", aps}, {"type", 0}, {"uid", 78}}, false, false},
        {"a uid past 64 bits", true, {{"aps", aps}, {"type", 0}, {"uid", 1e300}}, false, false},
        {"a uid below 64 bits", true, {{"aps", aps}, {"type", 0}, {"uid", -1e300}}, false, false},
        {"group push in a one-to-one chat",
         true,
         {{"aps", aps}, {"type", 5}, {"uid", 77}, {"team", "team-5"}},
         false,
         false},
        {"not a chat type", true, {{"aps", aps}, {"type", 6}, {"uid", 77}}, false, false},
        {"group from a member",
         false,
         {{"aps", aps}, {"type", 5}, {"uid", "88"}, {"team", "team-5"}},
         true,
         true},
        {"group from myself",
         false,
         {{"aps", aps}, {"type", 5}, {"uid", 1234}, {"team", "team-5"}},
         false,
         true},
        {"another group", false, {{"aps", aps}, {"type", 5}, {"uid", 88}, {"team", "team-6"}}, false, false},
        {"group without a team", false, {{"aps", aps}, {"type", 5}, {"uid", 88}}, false, false},
    };
    server->on("POST", rest("mobile/webUser/img"), Reply::json(QJsonObject{}));
    for (const auto &c : cases) {
        const QString key = c.singleChat ? QStringLiteral("vest_77") : QStringLiteral("group_team-5");
        // Cases share the two keys, and one whose message is not read leaves its count at 1.
        // Without the removal the next case on that key would start from 2.
        ChatCountDao::removeObjectByKey(key);
        ChatCountDao::addOneUnseenChatNumByKey(key);
        ChatContentModel model(c.singleChat ? contentSingle() : group());
        model.handlePush(c.payload);
        EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(key), c.read ? 0 : 1) << c.name;
        // Raised by pushes that are dropped here too, since a message for another chat still
        // changes what the screen behind has to show.
        EXPECT_TRUE(model.bReturnRefresh) << c.name;
        ASSERT_EQ(model.messages().size(), c.shown ? 1 : 0) << c.name;
        if (c.shown) {
            EXPECT_EQ(model.messages().first()->strContent, "你好") << c.name;
            EXPECT_EQ(model.messages().first()->nChatType, c.singleChat ? 1 : 2) << c.name;
        }
    }
    // The loop checks each push right after handing it over, so whatever is still queued gets to
    // run here, before the fixture is taken down.
    drainEvents();
}

TEST_F(ChatContentModelTest, PushWithAnIdShowsOnlyAfterItsFetch)
{
    server->on("GET", "/api/smessage/41", Reply::json(QJsonObject{{"id", "41"}, {"contentText", "全文"}}));
    server->on("GET", "/api/smessage/42", Reply::text("x", 500));
    ChatContentModel model(contentSingle());
    QSignalSpy alerts(&model, &ChatContentModel::tipRequested);
    // With an id the alert is only an excerpt. Nothing may be listed until /api/smessage/41
    // answers, and then the fetched text "全文" is shown, not "节选" from the alert.
    model.handlePush({{"aps", QVariantMap{{"alert", "李四:节选"}}}, {"type", 0}, {"uid", 77}, {"id", 41}});
    EXPECT_TRUE(model.messages().isEmpty());
    WAIT_FOR(model.messages().size() == 1);
    EXPECT_EQ(model.messages().first()->strContent, "全文");
    EXPECT_EQ(model.messages().first()->strCId, "41");

    // The fetch of 42 fails with 500: the user gets one tip, and no row is made from the alert in
    // its place.
    model.handlePush({{"aps", QVariantMap{{"alert", "李四:"}}}, {"type", 0}, {"uid", 77}, {"id", 42}});
    WAIT_FOR(alerts.size() == 1);
    EXPECT_EQ(model.messages().size(), 1);
}

TEST_F(ChatContentModelTest, PushPathsOutsideOurServerAreDropped)
{
    ChatContentModel model(contentSingle());
    const QVariantMap base{
        {"aps", QVariantMap{{"alert", "李四:[图片]"}}}, {"type", 0}, {"uid", 77}, {"ct", 1}};
    // A relative path is joined to the server's own address, which gives a picture that can be
    // loaded.
    QVariantMap own = base;
    own["path"] = "chat/p.jpg";
    model.handlePush(own);
    QVariantMap foreign = base;
    foreign["path"] = "http://evil.example.com/p.jpg";
    model.handlePush(foreign);
    // Both pushes make a row. For the one that points to another host just the address is dropped,
    // so the user still sees that a message came.
    ASSERT_EQ(model.messages().size(), 2);
    EXPECT_EQ(model.messages()[0]->strImgURL, ServerURL::getServerURL() + "chat/p.jpg");
    EXPECT_EQ(model.messages()[1]->strImgURL, "");
}

TEST_F(ChatContentModelTest, TextsGoWithFaceCodesAndEachSendKeepsItsOwnContent)
{
    server->on("POST", "/api/smessage", Reply::json(QJsonObject{}));
    ChatContentModel model(contentSingle());
    QSignalSpy sentText(&model, &ChatContentModel::textSent);
    QTextDocument first;
    first.setPlainText("hi ");
    appendFace(first, "[微笑]");
    QTextDocument second;
    second.setPlainText("second");
    // Both texts are sent before the event loop runs, so they are out together. Were the content
    // held in one shared field, "second" would be shown for both answers.
    model.sendText(&first);
    model.sendText(&second);
    WAIT_FOR(model.messages().size() == 2);
    const auto reqs = server->requestsTo("/api/smessage");
    ASSERT_EQ(reqs.size(), 2);
    // The two requests may arrive in either order, and so may their answers, so both lists are
    // sorted before they are compared.
    QStringList wire{reqs[0].json["content"].toString(), reqs[1].json["content"].toString()};
    wire.sort();
    EXPECT_EQ(wire, (QStringList{"hi [微笑]", "second"}));
    EXPECT_EQ(reqs[0].json["to"].toString(), "node-77");
    QStringList shown = contents(model);
    shown.sort();
    EXPECT_EQ(shown, wire);
    EXPECT_EQ(sentText.size(), 2);
    EXPECT_EQ(model.messages().first()->strVestId, "1234");
}

// Texts out stand at the box's start, faces and all: a send takes only what
// follows them (nothing twice), an answered one leaves the box wherever it
// stands among them, and one that failed stays in the box for another try.
TEST_F(ChatContentModelTest, TextsOutStandBeforeWhatIsUnsent)
{
    struct Case
    {
        const char *name;
        bool firstFails;
        QString boxAfter;
    };
    const Case cases[] = {
        {"both go", false, ""},
        {"the first fails", true, "hi [微笑]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // The first reply belongs to the text with the face, which fails in the second case; the
        // two texts sent after it succeed in both.
        server->on("POST", "/api/smessage",
                   QList<Reply>{c.firstFails ? Reply::text("down", 500) : Reply::json(QJsonObject{}),
                                Reply::json(QJsonObject{}), Reply::json(QJsonObject{})});
        ChatContentModel model(contentSingle());
        QTextDocument box;
        // The signal passes the texts that stood before the answered one as well as the text
        // itself. That lets removeSentText find " two" behind "hi [微笑]" while the latter is still
        // waiting for its answer.
        QObject::connect(&model, &ChatContentModel::textSent, &model,
                         [&box](const QString &before, const QString &sent) {
                             ChatContentModel::removeSentText(&box, before, sent);
                         });
        box.setPlainText("hi ");
        appendFace(box, "[微笑]");
        // Holding the first answer makes the second overtake it, which is what puts a gap in the
        // middle of the texts still out.
        server->holdNext("POST", "/api/smessage");
        model.sendText(&box);
        // "hi " is three characters and the face one more, so the unsent part starts at 4. Counted
        // by its code, the face would push that to 7.
        EXPECT_EQ(model.unsentFrom(&box), 4) << "the face counts one";

        QTextCursor cursor(&box);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(" two");
        model.sendText(&box);
        // The one message is " two", answered first. It is cut from behind the text still out,
        // which keeps its place at the start of the box.
        WAIT_FOR(server->countOf("/api/smessage") == 2 && model.messages().size() == 1);
        EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), "hi [微笑]");
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(" three");
        model.sendText(&box);
        // Sent twice in a row: the first call takes " three", and by the second nothing follows
        // the texts already out, so no fourth request goes.
        model.sendText(&box);

        EXPECT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(nothingInFlight() && !model.hasSendOut());
        QStringList wire;
        for (const auto &request : server->requestsTo("/api/smessage"))
            wire << request.json["content"].toString();
        EXPECT_EQ(wire, (QStringList{"hi [微笑]", " two", " three"}));
        EXPECT_EQ(ChatContentModel::plainTextWithFaceCodes(&box), c.boxAfter);
        // Back to 0 in both cases, for different reasons: the box is empty, or the failed text in
        // it counts as unsent again and goes with the next send.
        EXPECT_EQ(model.unsentFrom(&box), 0);
    }
}

TEST_F(ChatContentModelTest, TextLimitCountsAFaceAsOne)
{
    server->on("POST", "/api/smessage", Reply::json(QJsonObject{}));
    ChatContentModel model(contentSingle());
    QSignalSpy alerts(&model, &ChatContentModel::tipRequested);
    QTextDocument faces;
    // 400 faces count as 400 characters in the box, though they make 1600 on the wire. A limit
    // applied to the codes would refuse this text.
    for (int i = 0; i < 400; ++i)
        appendFace(faces, "[微笑]");
    QTextDocument limit;
    limit.setPlainText(QString(1000, u'a'));
    QTextDocument over;
    over.setPlainText(QString(1001, u'a'));
    QTextDocument empty;
    model.sendText(&faces);
    model.sendText(&limit);
    model.sendText(&over);
    model.sendText(&empty);
    // Just the text of 1001 characters raises a tip. The limit of 1000 itself goes through, and
    // the empty box sends nothing and says nothing.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).at(0).toString(), "超过1000字限制，当前已输入1001 个字");
    WAIT_FOR(model.messages().size() == 2);
    const auto reqs = server->requestsTo("/api/smessage");
    ASSERT_EQ(reqs.size(), 2);
    for (const auto &r : reqs) {
        const QString content = r.json["content"].toString();
        EXPECT_TRUE(content == QString(1000, u'a') || content == QString("[微笑]").repeated(400));
    }

    // The text used next has just passed the length check, so this tip can come from the flag
    // alone.
    model.m_chatObjectVo->bReject = true;
    model.sendText(&limit);
    EXPECT_EQ(alerts.last().at(0).toString(), "您已不在该聊天组，不能发信息");
}

TEST_F(ChatContentModelTest, PicturesAreUprightCappedAndCompressed)
{
    server->on("POST", rest("upload"),
               Reply::json(QJsonArray{QJsonObject{{"id", 501}, {"img", "img/p.jpg"}}}));
    server->on("POST", "/api/gmessage", Reply::json(QJsonObject{}));
    ChatContentModel model(group());
    // Twice the cap of 1024 on its longer side, so it is halved to 1024 x 512. The pasted one
    // below keeps its 1500 x 90: the cap is for picked pictures.
    QImage big(2048, 1024, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    model.sendPickedImage(big);
    QImage pasted(1500, 90, QImage::Format_RGB32);
    pasted.fill(Qt::yellow);
    model.sendPastedImage(pasted);
    WAIT_FOR(model.messages().size() == 2);
    const auto uploads = server->requestsTo(rest("upload"));
    ASSERT_EQ(uploads.size(), 2);
    QList<QSize> sizes;
    for (const auto &u : uploads) {
        ASSERT_FALSE(u.parts.isEmpty());
        QBuffer buffer;
        buffer.setData(u.parts.first().data);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "jpeg");
        sizes << reader.size();
    }
    EXPECT_TRUE(sizes.contains(QSize(1024, 512)));
    EXPECT_TRUE(sizes.contains(QSize(1500, 90)));
    for (const auto &m : model.messages()) {
        // The message points at the local JPEG, not at the "img/p.jpg" the upload returned, so the
        // sender's own picture is shown from disk.
        EXPECT_EQ(m->nImgSource, 1);
        EXPECT_TRUE(QFile::exists(m->strImgURL));
        EXPECT_TRUE(m->strImgURL.startsWith(ChatContentModel::chatFilePath()));
    }
    // Both uploads returned the same id, and the pictures were made moments apart. The file names
    // must differ even so, or the second picture would overwrite the first.
    EXPECT_NE(model.messages()[0]->strImgURL, model.messages()[1]->strImgURL);
}

TEST_F(ChatContentModelTest, VoiceClipIsKeptForPlaybackAndItsCopiesRemoved)
{
    server->on("POST", rest("upload"), Reply::json(QJsonArray{QJsonObject{{"id", 502}, {"img", "a/9.amr"}}}));
    server->on("POST", "/api/smessage", QList<Reply>{Reply::json(QJsonObject{}), Reply::text("no", 500)});
    ChatContentModel model(contentSingle());
    // Writes a recording the way sendAudio expects to find it: a WAV and an AMR file with the same
    // base name, each one second of silence (8000 samples at 8000 a second). Only the AMR path is
    // passed on; the WAV is found from it.
    const auto clip = [](const QString &name) {
        const QString wav = QDir(AppFolders::tmp()).filePath(name + ".wav");
        const QString amr = QDir(AppFolders::tmp()).filePath(name + ".amr");
        QDir().mkpath(AppFolders::tmp());
        WavFile::write(wav, WavFile::build(std::vector<qint16>(8000, 0), 8000));
        QFile file(amr);
        file.open(QIODevice::WriteOnly);
        file.write(AmrCodec::encode(std::vector<qint16>(8000, 0)).value());
        return amr;
    };
    const QString sent = clip("sent");
    // The length shown is the "3" given here, not one measured from the clip, which lasts one
    // second.
    model.sendAudio(sent, "3");
    WAIT_FOR(model.messages().size() == 1);
    const auto message = model.messages().first();
    EXPECT_EQ(message->nContentType, ChatContentTypeAudio);
    EXPECT_EQ(message->strContent, "3");
    EXPECT_EQ(message->strFileID, "502");
    // After sending, the clip lives where playback looks for it. Both copies in the temporary
    // folder go, so the message must not refer to the path that was passed in.
    EXPECT_EQ(message->strFilePath, ChatVoicePlayback::clipPath(*message));
    EXPECT_TRUE(QFile::exists(message->strFilePath));
    EXPECT_FALSE(QFile::exists(sent));
    EXPECT_FALSE(QFile::exists(QDir(AppFolders::tmp()).filePath("sent.wav")));
    EXPECT_EQ(server->requestsTo("/api/smessage").last().json["content"].toString(), "3");

    QSignalSpy alerts(&model, &ChatContentModel::tipRequested);
    // The upload succeeds and the message after it is refused with 500. The user is told, no row
    // is added, and the temporary clip is removed here as well.
    const QString failed = clip("failed");
    model.sendAudio(failed, "2");
    WAIT_FOR(alerts.size() == 1);
    EXPECT_EQ(model.messages().size(), 1);
    EXPECT_FALSE(QFile::exists(failed));
}
