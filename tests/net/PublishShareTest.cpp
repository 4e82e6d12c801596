// Publishing a share: uploads, the rebuilt body and the create request; the
// tag list and deletion.
#include "support/NetTest.h"

#include "core/PublishBody.h"
#include "core/model/PublishVo.h"
#include "core/model/TagVo.h"
#include "core/text/SYTextAttachment.h"
#include "net/provider/ServerProviderPublish.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTextCursor>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Publishes shares through publishShare against a fake server and checks both what was sent and
// what was left in the caller's post. A test registers replies, builds a post by hand or with
// postWithBody, sends it through publish(), which waits for the one answer, and then reads the
// recorded request with createBody(). An entry made by shareUploaded is what an upload answers,
// and shareTagFor gives the tag the publisher has to build from that entry, so the two must change
// together. Requests pile up on the server until cleared, which is why a test that publishes
// successfully more than once clears them in between.
QJsonObject shareUploaded(int id, const QString &name)
{
    return QJsonObject{{"id", id},
                       {"domain", "http://files.example.com/"},
                       {"sign", "image"},
                       {"img", name + ".jpg"},
                       {"img-mid", name + "-mid.jpg"}};
}

// The tag is compared character for character, so the spaces around and inside it count. The src
// takes the entry's "img-mid" and img-max its "img": id 1 and name "a" give a-mid.jpg and a.jpg.
// The second arg() fills both places marked %2.
QString shareTagFor(int id, const QString &name)
{
    return QStringLiteral(
               " <img data-img-id=\"%1\"  src=\"http://files.example.com/%2-mid.jpg\"  "
               "img-max=\"http://files.example.com/%2.jpg\"  style=\"max-width:100%;padding:0px;\" /> ")
        .arg(id)
        .arg(name);
}

class PublishShareTest : public NetTest
{
protected:
    // Returns the path of a file that really exists in the app's temporary folder, as an upload
    // reads it from disk. A test that wants an unreadable file builds the path without calling
    // this.
    QString writePicked(const QString &name)
    {
        const QString path = QDir(AppFolders::tmp()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes are no real picture. They are flushed when f closes at the end of the
        // function, before the caller can use the path.
        f.write("picture bytes");
        return path;
    }

    // A post whose body alternates text runs and pictures (one file each).
    std::shared_ptr<PublishVo> postWithBody(const QStringList &runs)
    {
        auto post = std::make_shared<PublishVo>();
        post->streamTitle = QStringLiteral("标题");
        post->streamComefrom = 2;
        post->attriContent = std::make_shared<QTextDocument>();
        QTextCursor cursor(post->attriContent.get());
        for (qsizetype i = 0; i < runs.size(); ++i) {
            cursor.insertText(runs.at(i));
            // A picture goes between two runs, so n runs give n - 1 pictures: four runs write
            // p0.jpg to p2.jpg. An empty last run puts a picture at the very end.
            if (i + 1 < runs.size()) {
                SYTextAttachment picture;
                picture.strImagePath = writePicked(QStringLiteral("p%1.jpg").arg(i));
                // A picture takes exactly one character of the document, with its file path held
                // in the character's format. The expected ranges of length 1 rest on this.
                cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                                  picture.toFormat(picture.strImagePath));
            }
        }
        // Ranges are positions in the document, so they are collected only once the whole body has
        // been inserted.
        PublishBody::collectPictureRuns(*post->attriContent, post->aryAttriRange, post->imgList);
        return post;
    }

    // Sends the post and blocks until it is answered, expecting exactly one answer. Without an
    // answer it returns a fresh record instead of null, so callers can read the result without a
    // check of their own.
    std::shared_ptr<ServerReturnInfo> publish(const std::shared_ptr<PublishVo> &post)
    {
        InfoAnswers a;
        ServerProvider::publishShare(post, written(a.block()));
        EXPECT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        return a.info ? a.info : std::make_shared<ServerReturnInfo>();
    }

    // Expects exactly one create request since the requests were last cleared; a loop that skips
    // clearRequests() fails here on its second case. With no request it gives an empty object,
    // because first() may not be called on an empty list.
    QJsonObject createBody() const
    {
        const auto requests = server->requestsTo(rest("mobile/blog/create"), "POST");
        EXPECT_EQ(requests.size(), 1);
        return requests.isEmpty() ? QJsonObject() : requests.first().json.toObject();
    }

    // The default create answer, whose "integral" 5 becomes the answer's data. A test that
    // registers the route again replaces it.
    void SetUp() override
    {
        NetTest::SetUp();
        server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{{"integral", 5}}));
    }
};

} // namespace

// With no picture, video or vote there is nothing to upload, so the create request is the only one
// sent.
TEST_F(PublishShareTest, ATextPostGoesOutAtOnceAndPlain)
{
    struct Case
    {
        const char *name;
        QStringList mentions;
        QString link;
        // Members sent only when their field is set. The first case compares the whole body with
        // none of them, so empty mentions or an empty link must be left out, not sent empty.
        QJsonObject extra;
    } cases[] = {
        {"nothing optional", {}, "", {}},
        {"mentions and a link",
         {"7", "8"},
         "https://example.com/x",
         {{"atUserIdList", QJsonArray{"7", "8"}}, {"thirdLink", "https://example.com/x"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        auto post = std::make_shared<PublishVo>();
        post->streamTitle = "标题";
        // The typed text is escaped and its line end becomes a break here, before publishing, so
        // the tags the user typed arrive as visible text.
        post->streamContent = Html::typed("第一行\n<b>x</b>");
        post->streamComefrom = 2;
        post->aryAT = c.mentions;
        post->strShareLink = c.link;
        const auto info = publish(post);
        ASSERT_TRUE(info->bSuccess);
        EXPECT_EQ(info->data, QVariant(qint64(5)));
        EXPECT_EQ(server->countOf(rest("upload")), 0);
        // The whole object is compared, so an extra member fails too. An empty tag list still goes
        // as [], the numbers 2 and 0 go as text, and a plain post gets no closing break, unlike
        // one with pictures.
        QJsonObject expected{{"tagIdList", QJsonArray{}},
                             {"titleName", "标题"},
                             {"streamContent", "第一行<br />&lt;b&gt;x&lt;/b&gt;"},
                             {"streamComefrom", "2"},
                             {"isDraft", "0"}};
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            expected.insert(it.key(), it.value());
        EXPECT_EQ(createBody(), expected);
    }
}

TEST_F(PublishShareTest, ThreePicturesBecomeTagsInPlace)
{
    // Entries are matched to pictures by position: the first entry belongs to the first picture in
    // the body.
    server->on("POST", rest("upload"),
               Reply::json(QJsonArray{shareUploaded(1, "a"), shareUploaded(2, "b"), shareUploaded(3, "c")}));
    const auto post = postWithBody({"Hello", "\nA&B <b>x</b>\n", "0123456789", " end"});
    post->aryTag = QStringList{"71"};
    // "Hello" fills positions 0 to 4, so the first picture is at 5. The next run has 14
    // characters, 6 to 19, which puts the second at 20; ten digits more put the third at 31.
    ASSERT_EQ(post->aryAttriRange, (QList<TextRange>{{5, 1}, {20, 1}, {31, 1}}));
    ASSERT_EQ(post->imgList.size(), 3);

    const auto info = publish(post);
    ASSERT_TRUE(info->bSuccess);
    const auto uploads = server->requestsTo(rest("upload"));
    ASSERT_EQ(uploads.size(), 1); // one batch
    ASSERT_EQ(uploads.first().parts.size(), 3);
    // The parts are numbered from zero, so the third is file2.
    EXPECT_EQ(uploads.first().parts[2].name, "file2");

    // Only the text runs are escaped and get breaks for their line ends; the tags go in as markup.
    // Replacing a picture shifts what follows it, yet all three have to land in their own places.
    const QString html = "Hello" + shareTagFor(1, "a") + "<br />A&amp;B &lt;b&gt;x&lt;/b&gt;<br />" +
                         shareTagFor(2, "b") + "0123456789" + shareTagFor(3, "c") + " end";
    const QJsonObject body = createBody();
    EXPECT_EQ(body.value("streamContent").toString(), html + " <br /> ");
    EXPECT_EQ(body.value("tagIdList").toArray(), QJsonArray{"71"});
    // The rebuilt body is the caller's.
    EXPECT_EQ(post->streamContent.text(), html + " <br /> ");
    // The document is rewritten as well: the picture characters are gone and the markup stands as
    // its plain text, without the closing break that streamContent has.
    EXPECT_EQ(post->attriContent->toPlainText(), html);
}

// An upload can fail by the server's refusal, whose own text is passed on, or by an answer with
// fewer entries than pictures, which gets a fixed text. Neither may lead to a create request.
TEST_F(PublishShareTest, AFailedPictureUploadSendsNoCreateRequest)
{
    struct Case
    {
        const char *name;
        Reply reply;
        QString text;
    } cases[] = {
        {"the server refuses", Reply::json(QJsonObject{{"msg", "图片太大"}}, 201), "图片太大"},
        {"two files for three pictures",
         Reply::json(QJsonArray{shareUploaded(1, "a"), shareUploaded(2, "b")}), "图片上传失败，请稍后再试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("upload"), c.reply);
        const auto post = postWithBody({"a", "b", "c", "d"});
        // Taken before publishing, to show that the body is not rewritten, even in part, when two
        // of three pictures have an entry.
        const QString before = post->streamContent.text();
        const auto info = publish(post);
        EXPECT_FALSE(info->bSuccess);
        EXPECT_EQ(info->strErrorMsg, c.text);
        EXPECT_FALSE(info->data.isValid());
        // Requests are not cleared between the cases, and the count has to stay 0 over both.
        EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 0);
        EXPECT_EQ(post->streamContent.text(), before);
    }
}

TEST_F(PublishShareTest, TheVideoGoesInItsOwnUpload)
{
    auto post = std::make_shared<PublishVo>();
    post->strVideoPath = writePicked("v.mp4");
    server->on("POST", rest("upload"), Reply::json(QJsonArray{shareUploaded(555, "v")}));
    ASSERT_TRUE(publish(post)->bSuccess);
    // Only the id of the uploaded entry is sent, as text inside an object: 555 becomes {"id":
    // "555"}.
    EXPECT_EQ(createBody().value("videoList").toArray(), (QJsonArray{QJsonObject{{"id", "555"}}}));

    // The first publish sent a create request; left in the record, it would break the count of 0
    // below.
    server->clearRequests();
    server->on("POST", rest("upload"), Reply::json(QJsonObject{{"msg", "视频太大"}}, 201));
    // The same post again: its strVideoPath outlived the first publish, so the file is uploaded
    // anew and this time refused.
    const auto failed = publish(post);
    EXPECT_FALSE(failed->bSuccess);
    EXPECT_EQ(failed->strErrorMsg, "视频太大");
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 0);
}

TEST_F(PublishShareTest, VotesCarryTheirOptionsAndUploadedPictures)
{
    server->on("POST", rest("upload"), Reply::json(QJsonArray{shareUploaded(7, "v/opt")}));
    struct Case
    {
        const char *name;
        qint64 type;
        // The limits go out only for type 1, although both cases set nMinOption and nMaxOption.
        QJsonObject limits;
    } cases[] = {
        {"single choice", 0, {}},
        {"multiple choice", 1, {{"minItem", 1}, {"maxItem", 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // A fresh post for each case, since publishing overwrites the option's local path.
        auto post = std::make_shared<PublishVo>();
        post->voteVo = std::make_shared<VoteVo>();
        post->voteVo->nVoteType = c.type;
        post->voteVo->nMinOption = 1;
        post->voteVo->nMaxOption = 2;
        post->voteVo->nVoteDeadline = 7;
        post->voteVo->nContentType = 1;
        auto text = std::make_shared<VoteOptionVo>();
        text->strOptionName = "山路";
        auto picture = std::make_shared<VoteOptionVo>();
        picture->strOptionName = "江边";
        picture->strImage = writePicked("opt.jpg");
        post->voteVo->aryVoteOption = {text, picture};
        ASSERT_TRUE(publish(post)->bSuccess);

        // An option without a picture has no "imageUrl" member at all. One with a picture sends
        // the entry's "img" as it came, without the domain that the body's tags carry.
        QJsonObject vote{
            {"voteType", c.type},
            {"voteOptionList", QJsonArray{QJsonObject{{"content", "山路"}},
                                          QJsonObject{{"content", "江边"}, {"imageUrl", "v/opt.jpg"}}}}};
        for (auto it = c.limits.begin(); it != c.limits.end(); ++it)
            vote.insert(it.key(), it.value());
        const QJsonObject body = createBody();
        EXPECT_EQ(body.value("vote").toObject(), vote);
        EXPECT_EQ(body.value("isSignup"), QJsonValue(4));
        // The caller's option now holds the server's path in place of the local file.
        EXPECT_EQ(picture->strImage, "v/opt.jpg");
        EXPECT_EQ(server->countOf(rest("upload")), 1);
    }
}

TEST_F(PublishShareTest, PicturesVideoAndOptionsTogether)
{
    // One reply serves all three uploads, so id 9 and name "x" turn up in the tag, the video list
    // and the option alike.
    server->on("POST", rest("upload"), Reply::json(QJsonArray{shareUploaded(9, "x")}));
    const auto post = postWithBody({"图", ""});
    post->strVideoPath = writePicked("v.mp4");
    post->voteVo = std::make_shared<VoteVo>();
    auto option = std::make_shared<VoteOptionVo>();
    option->strOptionName = "甲";
    option->strImage = writePicked("o.jpg");
    post->voteVo->aryVoteOption = {option};
    server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{}));

    const auto info = publish(post);
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data, QVariant(qint64(0))); // no "integral"
    // One request each for the body's picture, the video and the option's picture; they are not
    // joined into one batch.
    EXPECT_EQ(server->countOf(rest("upload")), 3);
    const QJsonObject body = createBody();
    EXPECT_EQ(body.value("streamContent").toString(), "图" + shareTagFor(9, "x") + " <br /> ");
    EXPECT_EQ(body.value("videoList").toArray(), (QJsonArray{QJsonObject{{"id", "9"}}}));
    EXPECT_EQ(body.value("vote").toObject().value("voteOptionList").toArray(),
              (QJsonArray{QJsonObject{{"content", "甲"}, {"imageUrl", "x.jpg"}}}));
}

// Body pictures are uploaded before option pictures, so this failure comes when the first step is
// already done.
TEST_F(PublishShareTest, AFailedOptionPictureFailsThePublishAfterTheBodyWasRebuilt)
{
    server->on("POST", rest("upload"), Reply::json(QJsonArray{shareUploaded(1, "a")}));
    const auto post = postWithBody({"正文", ""});
    post->voteVo = std::make_shared<VoteVo>();
    auto option = std::make_shared<VoteOptionVo>();
    // No file is written at this path, so the option's picture cannot be read.
    option->strImage = QDir(AppFolders::tmp()).filePath("missing.jpg");
    post->voteVo->aryVoteOption = {option};

    const auto info = publish(post);
    EXPECT_FALSE(info->bSuccess);
    EXPECT_FALSE(info->strErrorMsg.isEmpty());
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 0);
    // Unlike after a failed body upload, the rebuilt text stays in the post although nothing was
    // published.
    EXPECT_EQ(post->streamContent.text(), "正文" + shareTagFor(1, "a") + " <br /> ");
}

TEST_F(PublishShareTest, AScreenThatClosesDuringTheUploadGetsNoAnswerButTheShareGoesOut)
{
    // A share is a write: it runs to its end without its screen.
    server->on("POST", rest("upload"), Reply::json(QJsonArray{shareUploaded(1, "a")}).untilReleased());
    server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{}));
    const auto post = postWithBody({"a", ""});
    InfoAnswers a;
    auto *screen = new QObject;
    ServerProvider::publishShare(post, written(a.block(screen)));
    // The screen has to go while the upload's answer is held back; the wait makes sure that the
    // request has reached the server first.
    WAIT_FOR(server->countOf(rest("upload")) == 1);
    delete screen;
    ASSERT_TRUE(server->releaseWhenWaiting());
    // Answered without the screen: its block is not called.
    WAIT_FOR(answered(rest("mobile/blog/create")) == 1);
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 1);
    EXPECT_EQ(a.count, 0);
    server->settleClient();
}

TEST_F(PublishShareTest, TagListAndDeletion)
{
    server->on("GET", rest("mobile/tag/query/O"),
               Reply::json(QJsonObject{
                   {"content", QJsonArray{QJsonObject{{"id", 3}, {"tagName", "运动"}, {"orgFlag", "O"}},
                                          QJsonObject{{"id", QJsonValue::Null}}}}}));
    InfoAnswers tags;
    ServerProvider::getTagVoListByType("O", tags.block());
    ASSERT_TRUE(tags.wait());
    ASSERT_TRUE(tags.info->bSuccess);
    const auto list = listOf<TagVo>(tags.info->data);
    // An entry with a null id is kept as a record with empty texts, not dropped.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->strID, "3");
    EXPECT_EQ(list[0]->strTagName, "运动");
    EXPECT_EQ(list[0]->strTagType, "O");
    EXPECT_EQ(list[1]->strID, "");
    EXPECT_EQ(list[1]->strTagName, "");

    server->on("GET", rest("mobile/tag/query/O"), Reply::json(QJsonObject{}));
    InfoAnswers none;
    ServerProvider::getTagVoListByType("O", none.block());
    ASSERT_TRUE(none.wait());
    // A reply without "content" still carries data, an empty list. Checking the list alone would
    // not show that, so validity is tested apart.
    EXPECT_TRUE(none.info->data.isValid());
    EXPECT_TRUE(listOf<TagVo>(none.info->data).isEmpty());

    server->on("GET", rest("mobile/blog/delete/9"), Reply::json(QJsonObject{{"ok", 1}}));
    InfoAnswers deleted;
    ServerProvider::deleteShareArticle("9", written(deleted.block()));
    ASSERT_TRUE(deleted.wait());
    EXPECT_TRUE(deleted.info->bSuccess);
    // Deletion is a GET, and success is all it reports: the reply's "ok" is not handed on.
    EXPECT_FALSE(deleted.info->data.isValid());
    EXPECT_EQ(server->countOf(rest("mobile/blog/delete/9"), "GET"), 1);
}
