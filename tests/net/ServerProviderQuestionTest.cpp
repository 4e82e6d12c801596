// Questions and answers, praise lists and collections.
#include "support/NetTest.h"

#include "core/PublishBody.h"
#include "core/model/BlogVo.h"
#include "core/model/PraiseVo.h"
#include "core/model/PublishVo.h"
#include "core/text/SYTextAttachment.h"
#include "net/provider/ServerProviderQuestion.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTextCursor>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs the question, answer, praise and collection calls of ServerProvider against the fake server
// and checks both directions: the request that went out and the ServerReturnInfo that came back. A
// test scripts a reply for a path, starts the call, waits for the result and then reads the
// recorded request. AddAnswerTest builds on the same fixture for addAnswer, which may upload
// pictures before it saves, so that one call can leave two requests behind. Recorded requests pile
// up in the server until they are cleared, so a check on the last one has to follow the call it
// belongs to.
class QuestionCallTest : public NetTest
{
protected:
    // Needs at least one recorded request, because last() on an empty list is not allowed. A body
    // that is not a JSON object reads as an empty object, so a comparison with expected members
    // then fails.
    QJsonObject lastBody() const { return server->requests().last().json.toObject(); }

    // The two members differ in type: the page number goes out as a JSON number, the page size as
    // the text "10". Comparing with a QJsonValue makes the type part of the check, so a numeric 10
    // would fail.
    static void expectPageInfo(const QJsonObject &body, int page)
    {
        const QJsonObject info = body.value("pageInfo").toObject();
        EXPECT_TRUE(info.value("pageNumber").isDouble());
        EXPECT_EQ(info.value("pageNumber").toInt(), page);
        EXPECT_EQ(info.value("pageSize"), QJsonValue("10"));
    }
};

namespace {

// The ids of the records of a page, with the post type for posts.
QStringList posts(const QVariant &data)
{
    // Joining type and id lets one string comparison cover both. A record without a type shows up
    // with nothing before the colon, as in ":2".
    QStringList ids;
    for (const auto &post : listOf<BlogVo>(data))
        ids.append(post->strBlogType + ":" + post->streamId);
    return ids;
}

QStringList praises(const QVariant &data)
{
    QStringList ids;
    for (const auto &praise : listOf<PraiseVo>(data))
        ids.append(praise->strID);
    return ids;
}

} // namespace

// Runs each table row twice, first with a filled page and then with a reply that has no "content"
// and a null "lastPage". A new paged call needs just another row.
TEST_F(QuestionCallTest, PagedListsSendTheirBodiesAndReadTheirRecords)
{
    // The first record names the type "vote" and the second none. The answer list must still yield
    // "answer:1" and "answer:2", so it sets the type itself, while the collection keeps what the
    // record says and yields "vote:1" and ":2".
    const QJsonArray content{QJsonObject{{"id", 1}, {"type", "vote"}}, QJsonObject{{"id", 2}}};
    struct Case
    {
        const char *name;
        // For praise the path shows how the type was matched: "answer" and "activity" have their
        // own paths, and "qa" goes to the blog path. "Answer" with a capital goes there too,
        // because the match is case-sensitive.
        QString path;
        std::function<void(ServerResultBlock)> start;
        QJsonObject members; // besides "pageInfo"
        std::function<QStringList(const QVariant &)> records;
        QStringList expected;
    } cases[] = {
        {"answers",
         rest("mobile/3.0/answer/list"),
         [](ServerResultBlock r) { ServerProvider::getAnswerList("q1", 2, r); },
         {{"questionId", "q1"}},
         posts,
         {"answer:1", "answer:2"}},
        {"praise of an answer",
         rest("mobile/3.0/answer/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("a1", "answer", 2, r); },
         {{"id", "a1"}},
         praises,
         {"1", "2"}},
        {"praise of an activity",
         rest("mobile/3.0/activity/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("v1", "activity", 2, r); },
         {{"id", "v1"}},
         praises,
         {"1", "2"}},
        {"praise of a question",
         rest("mobile/blog/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("b1", "qa", 2, r); },
         {{"id", "b1"}},
         praises,
         {"1", "2"}},
        {"praise is case-sensitive",
         rest("mobile/blog/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("b2", "Answer", 2, r); },
         {{"id", "b2"}},
         praises,
         {"1", "2"}},
        {"collection",
         rest("mobile/3.0/home/store/list"),
         [](ServerResultBlock r) { ServerProvider::getCollectionBlog(2, "88", r); },
         {{"userId", "88"}},
         posts,
         {"vote:1", ":2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto full =
            call("POST", c.path, Reply::json(QJsonObject{{"content", content}, {"lastPage", true}}), c.start);
        ASSERT_TRUE(full->bSuccess);
        EXPECT_EQ(c.records(full->data), c.expected);
        EXPECT_EQ(full->data2, QVariant(true));
        // Taken before the second call below, which would become the last request. With "pageInfo"
        // checked and removed, the remaining object must match exactly, so an extra member fails
        // as well as a missing one.
        QJsonObject body = lastBody();
        expectPageInfo(body, 2);
        body.remove("pageInfo");
        EXPECT_EQ(body, c.members);

        // Without "content" the data stays an invalid QVariant instead of becoming an empty list,
        // so a caller has to tell the two apart. A null "lastPage" reads as false.
        const auto bare =
            call("POST", c.path, Reply::json(QJsonObject{{"lastPage", QJsonValue::Null}}), c.start);
        ASSERT_TRUE(bare->bSuccess);
        EXPECT_FALSE(bare->data.isValid());
        EXPECT_EQ(bare->data2, QVariant(false));
    }
}

TEST_F(QuestionCallTest, PathCallsNameTheirIds)
{
    // The space in the id checks the encoding: the fake server matches the decoded path, and
    // rawPath below shows the %20 that was really sent. The "id" in the reply is not handed on, so
    // data stays unset.
    const auto deleted =
        call("GET", rest("mobile/3.0/question/delete/q 1"), Reply::json(QJsonObject{{"id", 1}}),
             [](ServerResultBlock r) { ServerProvider::deleteQusetion("q 1", written(r)); });
    EXPECT_TRUE(deleted->bSuccess);
    EXPECT_FALSE(deleted->data.isValid());
    EXPECT_EQ(server->requests().last().rawPath, "/kvr/mobile/3.0/question/delete/q%201");

    // A numeric mentionId of 31 arrives as the text "31". Null and missing both leave data
    // invalid, not an empty string.
    struct Case
    {
        const char *name;
        QJsonObject reply;
        QVariant data;
    } praise[] = {
        {"praised", {{"mentionId", 31}}, QVariant(QStringLiteral("31"))},
        {"null", {{"mentionId", QJsonValue::Null}}, QVariant()},
        {"missing", {}, QVariant()},
    };
    for (const auto &c : praise) {
        SCOPED_TRACE(c.name);
        const auto info = call("GET", rest("mobile/3.0/answer/mention/a1"), Reply::json(c.reply),
                               [](ServerResultBlock r) { ServerProvider::paiserAnswer("a1", written(r)); });
        ASSERT_TRUE(info->bSuccess);
        EXPECT_EQ(info->data, c.data);
    }
}

// Adding sends the reference type in the JSON body, cancelling puts it into the path, and both
// must derive the same value from the post type. For "qa" that gives refType "2" and the path
// mobile/store/delete/2/p1; the four other types here give "1".
TEST_F(QuestionCallTest, CollectingUsesTheReferenceTypeOfThePost)
{
    struct Case
    {
        const char *type;
        const char *refType;
    } cases[] = {{"qa", "2"}, {"blog", "1"}, {"vote", "1"}, {"answer", "1"}, {"activity", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const auto added =
            call("POST", rest("mobile/store/create"), Reply::json(QJsonObject{}),
                 [&](ServerResultBlock r) { ServerProvider::addCollection("p1", c.type, written(r)); });
        EXPECT_TRUE(added->bSuccess);
        EXPECT_EQ(lastBody(), (QJsonObject{{"refId", "p1"}, {"refType", c.refType}}));

        const QString cancelPath = rest("mobile/store/delete/") + c.refType + "/p1";
        const auto cancelled = call("GET", cancelPath, Reply::json(QJsonObject{}), [&](ServerResultBlock r) {
            ServerProvider::cancelCollection("p1", c.type, written(r));
        });
        EXPECT_TRUE(cancelled->bSuccess);
        EXPECT_FALSE(cancelled->data.isValid());
    }
}

TEST_F(QuestionCallTest, InvitingJoinsTheUsersAndAnswersTheId)
{
    QList<std::shared_ptr<UserVo>> users;
    // Three users show that the ids are joined with commas in list order and without spaces,
    // giving "a,b,c".
    for (const char *id : {"a", "b", "c"}) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        users.append(user);
    }
    const QString path = rest("mobile/3.0/question/invite");
    const auto info = call("POST", path, Reply::json(QJsonObject{{"id", 77}}),
                           [&](ServerResultBlock r) { ServerProvider::askUser("q1", users, written(r)); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data, QVariant(QStringLiteral("77")));
    EXPECT_EQ(lastBody(), (QJsonObject{{"id", "q1"}, {"askUsers", "a,b,c"}}));

    // A reply without an id still succeeds and gives an empty string, unlike the praise call
    // above, which leaves data invalid. One user goes out as "a", with no comma after it.
    const auto noID = call("POST", path, Reply::json(QJsonObject{}), [&](ServerResultBlock r) {
        ServerProvider::askUser("q1", users.mid(0, 1), written(r));
    });
    ASSERT_TRUE(noID->bSuccess);
    EXPECT_EQ(noID->data, QVariant(QStringLiteral("")));
    EXPECT_EQ(lastBody().value("askUsers"), QJsonValue("a"));
}

// An empty user list is refused on the client, yet the refusal arrives through the event loop like
// a server's answer. Callers can therefore rely on the block not running before askUser returns.
TEST_F(QuestionCallTest, InvitingNobodyFailsLaterWithoutARequest)
{
    InfoAnswers a;
    ServerProvider::askUser("q1", {}, written(a.block()));
    EXPECT_EQ(a.count, 0); // not while the caller is still in the call
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "请选择邀请的人");
    EXPECT_FALSE(a.info->data.isValid());
    EXPECT_TRUE(server->requests().isEmpty());

    // The second half ties the block to a QObject that is deleted before the events run. The
    // pending failure must then be dropped, since its receiver no longer exists.
    InfoAnswers gone;
    auto *screen = new QObject;
    ServerProvider::askUser("q1", {}, written(gone.block(screen)));
    delete screen;
    // Gives the deferred answer its chance to run. Without this step a count of 0 would prove
    // nothing, because nothing could have been delivered yet.
    drainEvents();
    EXPECT_EQ(gone.count, 0);
}

TEST_F(QuestionCallTest, AQuestionGoesOutWithItsNumbersAsText)
{
    PublishVo question;
    question.streamTitle = "标题";
    // Html::typed takes text as a user types it, so the markup is escaped: "<b>" must reach the
    // server as "&lt;b&gt;". The number 2 set below goes out as the text "2", and "isDraft" is
    // sent although the test sets no draft state.
    question.streamContent = Html::typed("内容<b>");
    question.streamComefrom = 2;
    const auto info = call("POST", rest("mobile/3.0/question/save"), Reply::json(QJsonObject{{"id", 5}}),
                           [&](ServerResultBlock r) { ServerProvider::addQuest(question, written(r)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
    EXPECT_EQ(lastBody(), (QJsonObject{{"titleName", "标题"},
                                       {"questionContent", "内容&lt;b&gt;"},
                                       {"questionComefrom", "2"},
                                       {"isDraft", "0"}}));
}

namespace {

// One entry of an upload reply. The tag built from it joins "domain" with the two file names;
// "sign" does not show up in the tag.
QJsonObject uploaded(int id, const QString &name)
{
    return QJsonObject{{"id", id},
                       {"domain", "http://files.example.com/"},
                       {"sign", "image"},
                       {"img", name + ".jpg"},
                       {"img-mid", name + "-mid.jpg"}};
}

// Must match the sent tag character for character, including the double spaces. The first arg()
// fills %1 with the id and the second fills both %2 markers with the name, while the % in "100%;"
// stays because no digit follows it. The middle-sized file becomes src and the full one img-max.
QString tagFor(int id, const QString &name)
{
    return QStringLiteral(
               " <img data-img-id=\"%1\"  src=\"http://files.example.com/%2-mid.jpg\"  "
               "img-max=\"http://files.example.com/%2.jpg\"  style=\"max-width:100%;padding:0px;\" /> ")
        .arg(id)
        .arg(name);
}

// Scripts a successful save for its tests but no upload, so a test that sends pictures has to
// script the upload reply itself.
class AddAnswerTest : public QuestionCallTest
{
protected:
    // An answer to "q9" whose body alternates text runs and pictures.
    std::shared_ptr<PublishVo> answerWithBody(const QStringList &runs)
    {
        auto post = std::make_shared<PublishVo>();
        post->strRefID = "q9";
        post->attriContent = std::make_shared<QTextDocument>();
        QTextCursor cursor(post->attriContent.get());
        // A picture goes between two neighbouring runs, so n runs give n - 1 pictures: {"a", "b",
        // "c"} yields a, p0.jpg, b, p1.jpg, c.
        for (qsizetype i = 0; i < runs.size(); ++i) {
            cursor.insertText(runs.at(i));
            if (i + 1 < runs.size()) {
                SYTextAttachment picture;
                picture.strImagePath = QDir(AppFolders::tmp()).filePath(QStringLiteral("p%1.jpg").arg(i));
                // The file lives only for this block. Leaving the block closes and flushes it, so
                // the bytes are on disk before the answer is sent.
                QFile f(picture.strImagePath);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("picture bytes");
                // An inline object in a QTextDocument is one object replacement character whose
                // format carries the object, here the picture and its path.
                cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                                  picture.toFormat(picture.strImagePath));
            }
        }
        // Has to run after the loop: it fills the ranges and the picture list from the finished
        // document, and text inserted later would not be reflected in them.
        PublishBody::collectPictureRuns(*post->attriContent, post->aryAttriRange, post->imgList);
        return post;
    }

    std::shared_ptr<ServerReturnInfo> add(const std::shared_ptr<PublishVo> &answer)
    {
        InfoAnswers a;
        ServerProvider::addAnswer(answer, written(a.block()));
        EXPECT_TRUE(a.wait());
        // Draining after the first answer gives a wrongly repeated one time to arrive, so that the
        // count of 1 means exactly once. It also happens while the local InfoAnswers still exists.
        drainEvents();
        EXPECT_EQ(a.count, 1);
        // Falls back to an empty record when no answer came, so that the calling test fails on its
        // checks instead of dereferencing null.
        return a.info ? a.info : std::make_shared<ServerReturnInfo>();
    }

    QList<QJsonObject> saved() const
    {
        QList<QJsonObject> bodies;
        for (const auto &request : server->requestsTo(rest("mobile/3.0/answer/save"), "POST"))
            bodies.append(request.json.toObject());
        return bodies;
    }

    void SetUp() override
    {
        // The base set-up comes first because the next statement already uses the server. A later
        // on() for the same path replaces this reply, which the failure tests rely on.
        QuestionCallTest::SetUp();
        server->on("POST", rest("mobile/3.0/answer/save"),
                   Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 41}, {"answerHtml", "saved"}}}}));
    }
};

} // namespace

TEST_F(AddAnswerTest, PicturesBecomeTagsInPlaceBeforeTheSave)
{
    server->on("POST", rest("upload"), Reply::json(QJsonArray{uploaded(1, "a"), uploaded(2, "b")}));
    // The runs cover the text rules next to pictures: markup to escape, a line break right after a
    // picture, and plain text at the end.
    const auto answer = answerWithBody({"看<这>", "\n中间", "完"});
    ASSERT_EQ(answer->imgList.size(), 2);

    const auto info = add(answer);
    ASSERT_TRUE(info->bSuccess);
    const auto uploads = server->requestsTo(rest("upload"));
    // Both pictures travel as two parts of a single upload request, not as two requests.
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().parts.size(), 2);

    // Typed text is escaped and "\n" becomes "<br />", but the picture tags stay real markup, so
    // they must go in without being escaped themselves. An answer with pictures also gets " <br />
    // " at its end, which the text-only answer in the next test does not.
    const QString html = "看&lt;这&gt;" + tagFor(1, "a") + "<br />中间" + tagFor(2, "b") + "完";
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved().first(), (QJsonObject{{"questionId", "q9"}, {"answerHtml", html + " <br /> "}}));
    // The record comes from the reply's nested "answer" object. The id 41 turns into text,
    // "answerHtml" becomes strContent, and the type is set to "answer" although the reply carries
    // none.
    const auto record = recordOf<BlogVo>(info->data);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->streamId, "41");
    EXPECT_EQ(record->strBlogType, "answer");
    EXPECT_EQ(record->strContent, "saved");
}

TEST_F(AddAnswerTest, AnAnswerWithoutPicturesGoesOutAsItIs)
{
    auto answer = std::make_shared<PublishVo>();
    answer->strRefID = "q9";
    answer->streamContent = Html::typed("只是文字\n<b>");
    const auto info = add(answer);
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(server->countOf(rest("upload")), 0);
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved().first(),
              (QJsonObject{{"questionId", "q9"}, {"answerHtml", "只是文字<br />&lt;b&gt;"}}));
}

// The first two cases stop at the upload, so no save may go out; the third gets past it and fails
// at the save. Too few uploaded files give a text of the client's own, while a 201 reply with
// "msg" passes on the server's text.
TEST_F(AddAnswerTest, FailuresSaveNothingOrAnswerTheServersText)
{
    struct Case
    {
        const char *name;
        Reply upload;
        Reply save;
        QString text;
        int saves;
    } cases[] = {
        {"one file for two pictures", Reply::json(QJsonArray{uploaded(1, "a")}), Reply::json(QJsonObject{}),
         "图片上传失败，请稍后再试", 0},
        {"the upload is refused", Reply::json(QJsonObject{{"msg", "图片太大"}}, 201),
         Reply::json(QJsonObject{}), "图片太大", 0},
        {"the save is refused", Reply::json(QJsonArray{uploaded(1, "a"), uploaded(2, "b")}),
         Reply::json(QJsonObject{{"msg", "问题已关闭"}}, 201), "问题已关闭", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("POST", rest("upload"), c.upload);
        server->on("POST", rest("mobile/3.0/answer/save"), c.save);
        const auto answer = answerWithBody({"a", "b", "c"});
        const QString before = answer->streamContent.text();
        const auto info = add(answer);
        EXPECT_FALSE(info->bSuccess);
        EXPECT_EQ(info->strErrorMsg, c.text);
        EXPECT_FALSE(info->data.isValid());
        EXPECT_EQ(saved().size(), c.saves);
        // When nothing was saved, the answer must still hold its old content. After a refused save
        // the content is left unchecked.
        if (c.saves == 0) {
            EXPECT_EQ(answer->streamContent.text(), before);
        }
    }
}

TEST_F(AddAnswerTest, ASaveWithoutAnAnswerLeavesDataUnset)
{
    // The reply succeeds but has no "answer" object. The top-level id must not be taken for a
    // record, so data stays unset.
    server->on("POST", rest("mobile/3.0/answer/save"), Reply::json(QJsonObject{{"id", 3}}));
    auto answer = std::make_shared<PublishVo>();
    answer->strRefID = "q9";
    answer->streamContent = Html::typed("x");
    const auto info = add(answer);
    ASSERT_TRUE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
}
