// The publishing screens' decisions without windows: the share and question
// composers against the fake server, the body editor's link, pictures and
// growth, the title's cut, the tag chooser and the input panel.
#include "support/Markup.h"
#include "support/NetTest.h"
#include "support/TestVideo.h"

#include "core/model/AttachmentVo.h"
#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "core/text/SYTextAttachment.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "publish/PublishFolder.h"
#include "publish/question/PublishQuestionModel.h"
#include "publish/share/BodyDocument.h"
#include "publish/share/EditShareBodyModel.h"
#include "publish/share/EditTitleModel.h"
#include "publish/share/InputPanelModel.h"
#include "publish/share/PublishShareModel.h"
#include "publish/tags/TagListModel.h"
#include "ui/UiNotices.h"
#include "video/VideoCaptureModel.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// One row of the upload answer, standing for one stored file. The id comes back in the share's
// HTML as data-img-id, and the img name comes back as a vote option's imageUrl, so tests choose
// both to recognise them later.
QJsonObject uploaded(int id, const QString &name)
{
    return QJsonObject{{"id", id},
                       {"domain", "http://files.example.com/"},
                       {"sign", "image"},
                       {"img", name + ".jpg"},
                       {"img-mid", name + "-mid.jpg"}};
}

// A new QImage holds uninitialised pixels, so it is filled before anything encodes it. The tests
// look at a picture's size and number, not at its content.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Ids are strings in the records even where the server's rows carry numbers; the tag chooser has
// to match the two.
std::shared_ptr<TagVo> tag(const QString &id, const QString &name)
{
    auto t = std::make_shared<TagVo>();
    t->strID = id;
    t->strTagName = name;
    return t;
}

std::shared_ptr<UserVo> user(const QString &id)
{
    auto u = std::make_shared<UserVo>();
    u->strUserID = id;
    return u;
}

class PublishModelsTest : public NetTest
{
protected:
    // The base class comes first, because the login and the reply below need its server. The reply
    // is the default for the tests: one that needs a refusal registers the same path again, and
    // the later registration is the one that answers.
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
        server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{{"integral", 5}}));
    }

    // A body of text with three pictures, as the body editor makes it.
    void writeBody(EditShareBodyModel &editor)
    {
        // The text is two characters long, so the insertion at position 2 below puts the pictures
        // at its very end.
        QTextCursor(editor.document()).insertText(QStringLiteral("今天"));
        const QStringList paths = editor.storePictures({picture(40, 30), picture(30, 40), picture(50, 50)});
        // An ASSERT leaves just this helper, not the calling test, which goes on with a body that
        // has no pictures.
        ASSERT_EQ(paths.size(), 3);
        editor.insertPictures(2, paths, 296);
    }

    // The index counts create requests from zero in order of arrival. Past the end it gives an
    // empty object, so a comparison fails cleanly instead of reading outside the list.
    QJsonObject createBodyAt(int index) const
    {
        const auto requests = server->requestsTo(rest("mobile/blog/create"), "POST");
        return index < requests.size() ? requests.at(index).json.toObject() : QJsonObject();
    }

    // For tests that publish once: a second create request fails the test here. It uses EXPECT
    // because ASSERT cannot stand in a function that returns a value, and so it must handle the
    // empty list itself.
    QJsonObject createBody() const
    {
        const auto requests = server->requestsTo(rest("mobile/blog/create"), "POST");
        EXPECT_EQ(requests.size(), 1);
        return requests.isEmpty() ? QJsonObject() : requests.first().json.toObject();
    }
};

} // namespace

TEST_F(PublishModelsTest, ComposerChecksInOrderAndSendsNothingOnFailure)
{
    // The flags say which fields are filled before check() runs. An empty failure means that the
    // composer may publish. The rows fix the order of the checks: with title, body and vote all
    // absent, the missing title is the one reported.
    struct Case
    {
        const char *name;
        int type;
        bool title;
        bool body;
        bool vote;
        QString failure;
    } cases[] = {
        {"nothing", 0, false, false, false, PublishShareModel::kNoTitle},
        {"a vote without title or body", 1, false, false, false, PublishShareModel::kNoTitle},
        {"a title only", 0, true, false, false, PublishShareModel::kNoBody},
        {"a vote without its vote", 1, true, true, false, PublishShareModel::kNoVote},
        {"a share with title and body", 0, true, true, false, QString()},
        {"a vote with all", 1, true, true, true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PublishShareModel model;
        model.setPublicType(c.type);
        if (c.title)
            model.setTitle(QStringLiteral("标题"));
        if (c.body) {
            // This document is gone before check() runs, so setBody() must take what it needs
            // during the call and not keep the pointer.
            QTextDocument body(QStringLiteral("正文"));
            model.setBody(&body, QString(), QString());
        }
        if (c.vote)
            model.setVote(std::make_shared<VoteVo>());
        EXPECT_EQ(model.check(), c.failure);
        // The valid cases stop here. Publishing them would send a request and spoil the count of
        // zero at the end.
        if (c.failure.isEmpty())
            continue;
        QStringList tips;
        QObject::connect(&model, &PublishShareModel::tipRequested, [&](const QString &t) { tips << t; });
        model.publish();
        // There is no wait before this line: a failed check has to tip within publish() itself.
        EXPECT_EQ(tips, QStringList{c.failure});
    }
    // Requests travel through the event loop. Without this turn the count could be zero merely
    // because a wrongly sent request had not arrived yet.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 0);
}

TEST_F(PublishModelsTest, AShareWithThreePicturesALinkTagsAndUsersPublishesOnce)
{
    // One answer with three rows, because the three pictures are expected as three parts of a
    // single upload request.
    server->on("POST", rest("upload"),
               Reply::json(QJsonArray{uploaded(1, "a"), uploaded(2, "b"), uploaded(3, "c")}));
    auto folder = std::make_shared<PublishFolder>();
    EditShareBodyModel editor;
    editor.setFolder(folder);
    writeBody(editor);
    ASSERT_EQ(editor.sendLink(QStringLiteral("https://example.com/a")),
              EditShareBodyModel::LinkResult::Accepted);

    PublishShareModel model;
    model.setTitle(QStringLiteral("周末"));
    model.setBody(editor.document(), QString(), editor.link());
    model.setTags({tag("71", "A"), tag("72", "B")});
    model.setUsers({user("7"), user("8")});
    // The row shows the tags in the order they were set, joined by the Chinese enumeration comma.
    EXPECT_EQ(model.tagRowName(), QStringLiteral("A、B"));
    int refreshed = 0;
    // Registered without an observer object, so the returned id is needed to remove it again. The
    // callback refers to a local counter and must not stay registered after the test.
    const int observer = NotificationCenter::defaultCenter().addObserver(
        UiNotices::kRefreshShareList, nullptr, [&](const Notification &) { ++refreshed; });
    bool published = false;
    QObject::connect(&model, &PublishShareModel::published, [&] { published = true; });
    model.publish();
    model.publish(); // a second tap while the first runs sends nothing
    WAIT_FOR(published);
    NotificationCenter::defaultCenter().removeObserver(observer);

    const auto uploads = server->requestsTo(rest("upload"));
    // Two taps and three pictures still make one upload. A second publish that slipped through
    // would show here or in createBody(), which expects a single create request.
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().parts.size(), 3);
    const QJsonObject body = createBody();
    EXPECT_EQ(body.value("titleName").toString(), "周末");
    EXPECT_EQ(body.value("tagIdList").toArray(), (QJsonArray{"71", "72"}));
    EXPECT_EQ(body.value("atUserIdList").toArray(), (QJsonArray{"7", "8"}));
    EXPECT_EQ(body.value("thirdLink").toString(), "https://example.com/a");
    EXPECT_EQ(body.value("streamComefrom").toString(), "2");
    // The first picture in the text carries id 1, the id of the first row in the upload's answer,
    // so rows are matched to pictures by their order.
    const QString html = body.value("streamContent").toString();
    // The text before the pictures ends its line.
    EXPECT_TRUE(html.startsWith("今天<br /> <img data-img-id=\"1\"")) << html.toStdString();
    EXPECT_EQ(html.count("<img"), 3);
    EXPECT_TRUE(html.endsWith(" <br /> "));
    // The observer is already removed, so the lists must have been told by the time the wait for
    // published ended.
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(model.isPublished());
}

TEST_F(PublishModelsTest, AVoteWithPictureOptionsSendsItsLimitsAndKeepsLocalPictures)
{
    // Two answers served in turn, because each option's picture goes up in a request of its own,
    // unlike the pictures of a body.
    server->on("POST", rest("upload"),
               {Reply::json(QJsonArray{uploaded(4, "o1")}), Reply::json(QJsonArray{uploaded(5, "o2")})});
    // Declared before the vote and the model, so the stored option pictures are still on disk
    // while the publish reads them.
    PublishFolder folder;
    auto vote = std::make_shared<VoteVo>();
    vote->nVoteType = 1;
    vote->nContentType = 1;
    vote->nMinOption = 1;
    vote->nMaxOption = 2;
    for (const char *name : {"红", "蓝"}) {
        auto option = std::make_shared<VoteOptionVo>();
        option->nOptionId = 1;
        option->strOptionName = QString::fromUtf8(name);
        // The option starts with a local path. Publishing must send the uploaded name in its place
        // without writing that name back into this record, which the last check of the test
        // proves.
        option->strImage = folder.storePicture(picture(20, 20), 80);
        vote->aryVoteOption << option;
    }
    PublishShareModel model;
    model.setPublicType(PublishShareModel::Vote);
    model.setTitle(QStringLiteral("哪个好"));
    QTextDocument body(QStringLiteral("选一个"));
    model.setBody(&body, QString(), QString());
    model.setVote(vote);
    EXPECT_EQ(model.voteRemark(), QStringLiteral("2项(多选)"));
    bool published = false;
    QObject::connect(&model, &PublishShareModel::published, [&] { published = true; });
    model.publish();
    WAIT_FOR(published);
    const QJsonObject sent = createBody().value("vote").toObject();
    EXPECT_EQ(sent.value("voteType").toInt(), 1);
    EXPECT_EQ(sent.value("minItem").toInt(), 1);
    EXPECT_EQ(sent.value("maxItem").toInt(), 2);
    const QJsonArray options = sent.value("voteOptionList").toArray();
    ASSERT_EQ(options.size(), 2);
    // The options keep their order in the request. Which of the two uploads is answered first is
    // not fixed, so the picture check below accepts o1.jpg or o2.jpg.
    EXPECT_EQ(options[0].toObject().value("content").toString(), "红");
    EXPECT_TRUE(
        (QStringList{"o1.jpg", "o2.jpg"}).contains(options[0].toObject().value("imageUrl").toString()));
    // The composer's vote still holds its local pictures for another try.
    EXPECT_TRUE(QFileInfo::exists(vote->aryVoteOption[0]->strImage));
}

TEST_F(PublishModelsTest, AFailedPublishTipsAndKeepsEverything)
{
    // An answer of 201 with a msg is a refusal here, although HTTP counts 201 as success. Its msg
    // is what the user gets to read as the tip.
    server->on("POST", rest("mobile/blog/create"), Reply::json(QJsonObject{{"msg", "太快了"}}, 201));
    PublishShareModel model;
    model.setTitle(QStringLiteral("标题"));
    // This constructor takes plain text, so the img tag is a run of typed characters and not a
    // picture. It has to arrive escaped, quotes included, or readers of the share would load the
    // image.
    QTextDocument body(QStringLiteral("正文<img src=\"http://host/track.png\">"));
    model.setBody(&body, QString(), QString());
    QStringList tips;
    QObject::connect(&model, &PublishShareModel::tipRequested, [&](const QString &t) { tips << t; });
    model.publish();
    WAIT_FOR(!tips.isEmpty());
    EXPECT_EQ(tips, QStringList{"太快了"});
    // Typed text is text in the share's HTML.
    EXPECT_EQ(server->requestsTo(rest("mobile/blog/create")).last().json["streamContent"].toString(),
              "正文&lt;img src=&quot;http://host/track.png&quot;&gt;");
    // After a refusal the composer must be ready for another try: not published, no longer busy,
    // and with its fields untouched.
    EXPECT_FALSE(model.isPublished());
    EXPECT_FALSE(model.isBusy());
    EXPECT_EQ(model.title(), "标题");
    EXPECT_TRUE(model.hasContent());
}

TEST_F(PublishModelsTest, AQuestionPublishesItsFourFields)
{
    server->on("POST", rest("mobile/3.0/question/save"), Reply::json(QJsonObject{}));
    PublishQuestionModel model;
    model.setTitle(QStringLiteral("为什么？"));
    // A title alone is not enough. The description is not trimmed, so the single space set next
    // already counts as one, and it is sent as it stands.
    EXPECT_FALSE(model.canPublish());
    model.setDescription(QStringLiteral(" "));
    EXPECT_TRUE(model.canPublish());
    bool published = false;
    QObject::connect(&model, &PublishQuestionModel::published, [&] { published = true; });
    model.publish();
    WAIT_FOR(published);
    const auto requests = server->requestsTo(rest("mobile/3.0/question/save"), "POST");
    ASSERT_EQ(requests.size(), 1);
    // The whole object is compared, so a field added to the request fails this test as surely as a
    // missing one.
    EXPECT_EQ(requests.first().json.toObject(), (QJsonObject{{"titleName", "为什么？"},
                                                             {"questionContent", " "},
                                                             {"questionComefrom", "2"},
                                                             {"isDraft", "0"}}));
}

// What is typed is text in every body the server keeps as HTML and its
// readers show as HTML: a share's, an answer's, a question's description.
TEST_F(PublishModelsTest, TypedTextGoesAsTextInEveryComposer)
{
    server->on("POST", rest("mobile/3.0/question/save"), Reply::json(QJsonObject{}));
    server->on("POST", rest("mobile/3.0/answer/save"),
               Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}));
    // One composer for each kind of body. The publish function must wait for its own end before it
    // returns, because the loop reads the request straight afterwards and the function's models
    // are gone by then.
    struct Case
    {
        const char *name;
        const char *path;
        const char *field;
        std::function<void(const QString &typed)> publish;
    };
    const Case cases[] = {
        {"share", "mobile/blog/create", "streamContent",
         [](const QString &typed) {
             PublishShareModel model;
             model.setTitle(QStringLiteral("标题"));
             QTextDocument body;
             // Inserted through a cursor, as typing would be, so markup in the string stays
             // characters and is not parsed into formatting.
             QTextCursor(&body).insertText(typed);
             model.setBody(&body, QString(), QString());
             model.publish();
             WAIT_FOR(model.isPublished());
         }},
        {"answer", "mobile/3.0/answer/save", "answerHtml",
         [](const QString &typed) {
             EditShareBodyModel editor;
             editor.setMode(EditShareBodyModel::Answer);
             // The id of the question being answered; it is sent as questionId.
             editor.refID = QStringLiteral("88");
             QTextCursor(editor.document()).insertText(typed);
             bool answered = false;
             QObject::connect(&editor, &EditShareBodyModel::answered, [&] { answered = true; });
             editor.publishAnswer();
             WAIT_FOR(answered);
         }},
        {"question", "mobile/3.0/question/save", "questionContent",
         [](const QString &typed) {
             PublishQuestionModel model;
             model.setTitle(QStringLiteral("为什么？"));
             model.setDescription(typed);
             model.publish();
             WAIT_FOR(model.isPublished());
         }},
    };
    // Each input pairs a typed string with the HTML expected for it. All composers are held to the
    // same HTML, so a difference in escaping between them fails here.
    for (const TypedInput &input : typedInputs()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + input.name);
            c.publish(input.typed);
            const auto requests = server->requestsTo(rest(QString::fromLatin1(c.path)), "POST");
            ASSERT_FALSE(requests.isEmpty());
            // The server keeps the requests of earlier inputs, so the last one on this path
            // belongs to the input just published.
            EXPECT_EQ(requests.last().json[QLatin1String(c.field)].toString(), input.html);
        }
    }
}

TEST_F(PublishModelsTest, AnAnswerGoesToItsQuestionAndComesBack)
{
    server->on("POST", rest("mobile/3.0/answer/save"),
               Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}));
    EditShareBodyModel editor;
    editor.setMode(EditShareBodyModel::Answer);
    editor.refID = QStringLiteral("88");
    QTextCursor(editor.document()).insertText(QStringLiteral("因为<b>\n所以"));
    // The editor hears it is done; its question, the answer itself.
    int answered = 0;
    QObject::connect(&editor, &EditShareBodyModel::answered, [&] { ++answered; });
    QObject observer;
    std::shared_ptr<BlogVo> answer;
    // The notification carries a map with the question's id and the answer as a BlogVo, so whoever
    // shows that question can tell whether the answer concerns it.
    NotificationCenter::defaultCenter().addObserver(UiNotices::kAnswerPublished, &observer,
                                                    [&](const Notification &n) {
                                                        const QVariantMap values = n.object.toMap();
                                                        EXPECT_EQ(values.value("question").toString(), "88");
                                                        answer = recordOf<BlogVo>(values.value("answer"));
                                                    });
    editor.publishAnswer();
    WAIT_FOR(answer != nullptr);
    // The wait was for the notification, so the editor's own signal must have come by then too,
    // and exactly once.
    EXPECT_EQ(answered, 1);
    // The server sends the id as the number 9; the record holds it as a string.
    EXPECT_EQ(answer->streamId, "9");
    const auto requests = server->requestsTo(rest("mobile/3.0/answer/save"), "POST");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().json.toObject().value("questionId").toString(), "88");
    // Typed text is text in the answer's HTML.
    EXPECT_EQ(requests.first().json.toObject().value("answerHtml").toString(), "因为&lt;b&gt;<br />所以");
}

TEST_F(PublishModelsTest, PicturesEnterAsPictureAndLineBreakAndKeepTheirCap)
{
    EditShareBodyModel editor;
    // A font size set on purpose, so that the check after the insertion can tell the text's format
    // from a picture's.
    QTextCharFormat typed;
    typed.setFontPointSize(16);
    QTextCursor(editor.document()).insertText(QStringLiteral("ab"), typed);
    const QStringList paths =
        editor.storePictures({picture(3000, 2000), picture(3000, 1000), picture(800, 600)});
    ASSERT_EQ(paths.size(), 3);
    EXPECT_NE(paths[0], paths[1]); // unique within one second
    // The longer side is capped at 1024 and the other follows in proportion: 2000 * 1024 / 3000 is
    // 682.67, rounded to 683, and 1000 * 1024 / 3000 is 341.33, rounded to 341. The third picture
    // is within the cap and keeps its size.
    const QSize sizes[] = {{1024, 683}, {1024, 341}, {800, 600}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QImageReader(paths[i]).size(), sizes[i]) << i;
    const int caret = editor.insertPictures(1, paths, 296);
    const QString obj(QChar::ObjectReplacementCharacter);
    // Within a line, the pictures start a line of their own.
    EXPECT_EQ(editor.document()->toPlainText(), "a\n" + obj + "\n" + obj + "\n" + obj + "\n b");
    // The caret stands after the last picture's line break: 1 for "a", 1 for the break that ends
    // its line, and 2 for each of three pictures make 8. The space and the "b" follow it.
    EXPECT_EQ(caret, 8);
    // What is typed after the pictures keeps the text's size.
    QTextCursor after(editor.document());
    after.setPosition(caret);
    EXPECT_EQ(after.charFormat().fontPointSize(), 16);
    // The paths come back in document order, which is also the order in which they were inserted.
    EXPECT_EQ(BodyDocument::picturePaths(*editor.document()), paths);
    // A copy keeps the pictures.
    const auto copy = BodyDocument::copy(*editor.document());
    EXPECT_EQ(BodyDocument::picturePaths(*copy), paths);
}

TEST_F(PublishModelsTest, TheEditorsFolderGoesWithItsPictures)
{
    // Declared outside the block, so the path can still be checked once the editor is destroyed.
    QString path;
    {
        // No folder is set, so the editor stores into one of its own. That folder ends with the
        // editor, directory included; pictures a composer still needs must therefore lie in a
        // folder shared through setFolder().
        EditShareBodyModel editor;
        // If storing fails, value(0) gives an empty path and the assertion below stops the test,
        // where an index would read outside the list.
        path = editor.storePictures({picture(10, 10)}).value(0);
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
}

TEST_F(PublishModelsTest, TheLinkIsCheckedEmptyRemovesIt)
{
    using Result = EditShareBodyModel::LinkResult;
    // A single editor runs through all the cases, so their order matters. The address without a
    // scheme is refused and must leave the link accepted before it in place. The scheme may be in
    // capitals, and the link is kept as typed.
    EditShareBodyModel editor;
    const struct
    {
        const char *text;
        Result result;
        const char *link;
    } cases[] = {
        {"https://example.com", Result::Accepted, "https://example.com"},
        {"www.example.com", Result::Invalid, "https://example.com"},
        {"HTTP://EXAMPLE.COM/a", Result::Accepted, "HTTP://EXAMPLE.COM/a"},
        {"", Result::Removed, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(editor.sendLink(QString::fromUtf8(c.text)), c.result);
        EXPECT_EQ(editor.link(), QString::fromUtf8(c.link));
    }
}

TEST_F(PublishModelsTest, TheBodyGrowsOnlyAbove128AndDoneFollowsTheUser)
{
    // A negative result means there is no new height to take. A height of 128 is still not above
    // the limit, while 140 is returned as it is. The last case shows the way back: 130 against 140
    // gives 130, so the body can also become lower while it stays above 128.
    EXPECT_LT(EditShareBodyModel::grownHeight(100, 128), 0);
    EXPECT_LT(EditShareBodyModel::grownHeight(128, 128), 0);
    EXPECT_EQ(EditShareBodyModel::grownHeight(140, 128), 140);
    EXPECT_EQ(EditShareBodyModel::grownHeight(130, 140), 130);

    EditShareBodyModel editor;
    editor.insertPictures(0, editor.storePictures({picture(10, 10)}), 100);
    EXPECT_FALSE(editor.doneEnabled()); // pictures alone do not enable it
    QTextCursor(editor.document()).insertText(QStringLiteral("x"));
    // The text was put in by code, so the edit is reported by hand, as the view would do after
    // typing. The same holds after the document is cleared below.
    editor.userEdited();
    EXPECT_TRUE(editor.doneEnabled());
    editor.document()->clear();
    editor.userEdited();
    EXPECT_FALSE(editor.doneEnabled());
}

TEST_F(PublishModelsTest, TheTitleIsCutAtFortyOnACharacterBoundary)
{
    const QString emoji = QStringLiteral("😀");
    // Lengths count UTF-16 units, and the emoji takes two. After 39 letters it would fill units 40
    // and 41; a cut at 40 would leave half a character, so it goes whole and the counter reads
    // 39/40. After 38 letters it just fits, and the "b" behind it is dropped.
    const struct
    {
        const char *name;
        QString text;
        QString kept;
        const char *counter;
    } cases[] = {
        {"short", QStringLiteral("标题"), QStringLiteral("标题"), "2/40"},
        {"41 units", QString(41, u'a'), QString(40, u'a'), "40/40"},
        {"an emoji across the cut", QString(39, u'a') + emoji, QString(39, u'a'), "39/40"},
        {"an emoji just inside", QString(38, u'a') + emoji + "b", QString(38, u'a') + emoji, "40/40"},
        {"two emoji", emoji + emoji, emoji + emoji, "4/40"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditTitleModel model;
        model.setText(c.text);
        EXPECT_EQ(model.text(), c.kept);
        EXPECT_EQ(model.counterText(), QString::fromLatin1(c.counter));
        EXPECT_TRUE(model.canFinish());
    }
    EditTitleModel empty;
    empty.setText(QString());
    EXPECT_FALSE(empty.canFinish());
    // A line break typed alone is refused, which is what the Return key enters, but longer text
    // with a break inside is let through.
    EXPECT_FALSE(EditTitleModel::acceptsTyped(QStringLiteral("\n")));
    EXPECT_TRUE(EditTitleModel::acceptsTyped(QStringLiteral("a\nb")));
}

TEST_F(PublishModelsTest, TagChooserAllowsThreeAndRemovingAll)
{
    // Row i holds id i + 1, so the rows toggled below read as ids: row 4 is tag 5, row 0 is tag 1.
    QJsonArray rows;
    for (int i = 1; i <= 5; ++i)
        rows.append(QJsonObject{{"id", i}, {"tagName", QStringLiteral("T%1").arg(i)}});
    // The first request is refused and the second gets the list, so the two models below must load
    // in this order.
    server->on("GET", rest("mobile/tag/query/O"),
               {Reply::json(QJsonObject{{"msg", "忙"}}, 201), Reply::json(QJsonObject{{"content", rows}})});

    TagListModel failed;
    QStringList tips;
    QObject::connect(&failed, &TagListModel::tipRequested, [&](const QString &t) { tips << t; });
    failed.load();
    WAIT_FOR(!tips.isEmpty());
    EXPECT_FALSE(failed.isLoaded());

    failed.initBindChoosedData({tag("2", "T2")});
    EXPECT_FALSE(failed.canFinish()); // no list: the composer's tags stay

    // The next opening tries again and marks what the composer holds.
    TagListModel model;
    // The composer's tags are given before the list is there and are marked when it arrives. Tag
    // 99 is not among the rows, so it drops out and one tag remains selected.
    model.initBindChoosedData({tag("2", "T2"), tag("99", "gone")});
    model.load();
    WAIT_FOR(model.isLoaded());
    EXPECT_EQ(model.selectedCount(), 1);
    QStringList bubbles;
    QObject::connect(&model, &ServerModel::bubbleRequested, [&](const QString &t) { bubbles << t; });
    // Tag 2 is selected already, so rows 4 and 0 bring the count to three. Row 2 would be a
    // fourth: toggle() returns false, the selection stays and a single bubble says why.
    EXPECT_TRUE(model.toggle(4));
    EXPECT_TRUE(model.toggle(0));
    EXPECT_FALSE(model.toggle(2));
    EXPECT_EQ(bubbles, QStringList{TagListModel::kTooMany});
    QStringList ids;
    for (const auto &t : model.chosen())
        ids << t->strID;
    EXPECT_EQ(ids, (QStringList{"1", "2", "5"})); // the list's order
    // These rows are the three selected ones, so toggling them takes them off. Removing must work
    // even while the limit is reached.
    for (int row : {0, 1, 4})
        model.toggle(row);
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_TRUE(model.canFinish()); // opened with a tag: all may go

    TagListModel fresh;
    // Opened with no tags and with nothing chosen, the chooser has no change to hand back.
    fresh.initBindChoosedData({});
    EXPECT_FALSE(fresh.canFinish());
}

TEST_F(PublishModelsTest, InputPanelSendsFaceCodesAndHoldsFivePhotos)
{
    QTextDocument text;
    QTextCursor cursor(&text);
    cursor.insertText(QStringLiteral("a"));
    // A face sits in the document as a single object replacement character, and its code travels
    // in the character format. sendText() must put the code in its place, or the receiver would
    // get the bare placeholder.
    SYTextAttachment face;
    face.strFaceCHS = QStringLiteral("[微笑]");
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), face.toFormat(QStringLiteral("face")));
    // The empty format is needed: without it the cursor would go on with the face's format, and
    // "b" would be taken for part of the face.
    cursor.insertText(QStringLiteral("b"), QTextCharFormat());
    EXPECT_EQ(InputPanelModel::sendText(text), QStringLiteral("a[微笑]b"));
    EXPECT_EQ(InputPanelModel::sendText(QTextDocument()), QString());

    InputPanelModel panel;
    for (int i = 0; i < InputPanelModel::kMaxPhotos; ++i)
        EXPECT_TRUE(panel.attachPhoto(picture(2400, 1800)));
    EXPECT_FALSE(panel.canAttach());
    // The refusal must come from attachPhoto() itself and not just from canAttach(), so a caller
    // that forgets to ask cannot exceed the limit.
    EXPECT_FALSE(panel.attachPhoto(picture(10, 10)));
    // A copy of the list taken before the removal. It keeps the removed photo's record alive, so
    // its path can still be checked after the panel has dropped it.
    const auto photos = panel.attachList();
    // The same cap as in the body: 2400 by 1800 becomes 1024 wide and 1800 * 1024 / 2400 = 768
    // high.
    EXPECT_EQ(QImageReader(photos[0]->strAttachLocalPath).size(), QSize(1024, 768));
    panel.removePhoto(1);
    EXPECT_FALSE(QFileInfo::exists(photos[1]->strAttachLocalPath));
    ASSERT_EQ(panel.attachList().size(), 4);
    // The photos behind the removed one move up, so the former index 2 is now index 1. An index
    // held from before a removal is out of date.
    EXPECT_EQ(panel.attachList()[1]->strAttachLocalPath, photos[2]->strAttachLocalPath);
}

namespace {

// A file of the recorder's folder, as a recording or a merge leaves it.
QString recordedFile(const QString &suffix)
{
    const QString path = VideoCaptureModel::uniqueFile(suffix);
    // The content is never played; the file merely has to exist. It is flushed and closed when
    // this object goes at the return.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("video");
    return path;
}

// Asking for the folder creates it if needed, so an empty list means that no video is left and not
// that the folder is missing.
QStringList videoFolderFiles()
{
    return QDir(VideoCaptureModel::createVideoFolderIfNotExist()).entryList(QDir::Files);
}

} // namespace

TEST_F(PublishModelsTest, AnAlbumVideoIsExportedOnceAndTheUsersFileKept)
{
    // The album file lies outside the recorder's folder. That is what marks it as the user's own,
    // to be exported before sending and never deleted.
    const QString album = QDir(AppFolders::root()).filePath(QStringLiteral("album.mp4"));
    ASSERT_TRUE(writeTestVideo(album, 64, 48, 90, 10));
    server->on("POST", rest("upload"), Reply::json(QJsonArray{QJsonObject{{"id", 9}, {"sign", "video"}}}));
    // The first publish is refused and the second accepted, so the same model has to go through
    // both with one export.
    server->on("POST", rest("mobile/blog/create"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "太快了"}}, 201), Reply::json(QJsonObject{})});
    // Held by pointer so the test can end the composer at a chosen moment and look at the files
    // afterwards.
    auto model = std::make_unique<PublishShareModel>();
    model->setTitle(QStringLiteral("标题"));
    QTextDocument body(QStringLiteral("正文"));
    model->setBody(&body, album, QString());
    QStringList tips;
    QObject::connect(model.get(), &PublishShareModel::tipRequested, [&](const QString &t) { tips << t; });
    model->publish();
    WAIT_FOR(!tips.isEmpty());
    // Even after the refusal the model points to its export and no longer to the album file, which
    // is how the next attempt finds it.
    const QString exported = model->video();
    EXPECT_TRUE(VideoCaptureModel::isOwnVideo(exported)) << exported.toStdString();
    EXPECT_TRUE(exported.endsWith("Choosed.mp4"));
    ASSERT_EQ(server->countOf(rest("upload")), 1);
    const auto parts = server->requestsTo(rest("upload")).first().parts;
    ASSERT_EQ(parts.size(), 1);
    // An MPEG-4 file opens with a box: four bytes of size, then the type. Bytes 4 to 7 reading
    // "ftyp" therefore show that the part is such a file.
    EXPECT_EQ(parts.first().data.mid(4, 4), "ftyp") << "an MPEG-4 file is sent";

    // Another attempt sends the same export.
    bool published = false;
    QObject::connect(model.get(), &PublishShareModel::published, [&] { published = true; });
    model->publish();
    WAIT_FOR(published);
    EXPECT_EQ(model->video(), exported);
    EXPECT_EQ(videoFolderFiles().size(), 1);
    // Index 1 is the second create request, the accepted one. The upload's number 9 goes out as
    // the string "9".
    EXPECT_EQ(createBodyAt(1).value("videoList").toArray(), (QJsonArray{QJsonObject{{"id", "9"}}}));

    model.reset();
    EXPECT_FALSE(QFile::exists(exported)) << "the sent export goes";
    EXPECT_TRUE(QFile::exists(album)) << "the user's own file stays";
}

TEST_F(PublishModelsTest, AnAlbumVideoThatCannotBeReadTipsAndSendsNothing)
{
    const QString album = QDir(AppFolders::root()).filePath(QStringLiteral("broken.mp4"));
    QFile file(album);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    // Closed before publishing, so the bytes are on disk when the export tries to read them.
    file.close();
    PublishShareModel model;
    model.setTitle(QStringLiteral("标题"));
    QTextDocument body(QStringLiteral("正文"));
    model.setBody(&body, album, QString());
    QStringList tips;
    QObject::connect(&model, &PublishShareModel::tipRequested, [&](const QString &t) { tips << t; });
    model.publish();
    WAIT_FOR(!tips.isEmpty());
    // The wording depends on how the export failed, so the test asks just for a tip with some
    // text.
    EXPECT_FALSE(tips.first().isEmpty());
    EXPECT_FALSE(model.isBusy());
    // The choice of video survives the failure. The export runs before any request, so neither the
    // upload nor the share itself reached the server.
    EXPECT_EQ(model.video(), album);
    EXPECT_EQ(server->countOf(rest("upload")), 0);
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 0);
    EXPECT_TRUE(videoFolderFiles().isEmpty()) << "a failed export leaves nothing";
}

// A composer closed while its album video is being exported: the publish
// goes on to its end with the body's pictures and the export, the lists hear
// of it, and the export goes once it has been sent.
TEST_F(PublishModelsTest, APublishOutlivesItsComposerThroughTheVideoExport)
{
    const QString album = QDir(AppFolders::root()).filePath(QStringLiteral("album.mp4"));
    ASSERT_TRUE(writeTestVideo(album, 64, 48, 90, 10));
    server->on("POST", rest("upload"),
               Reply::json(QJsonArray{uploaded(1, "a"), uploaded(2, "b"), uploaded(3, "c")}));
    // The counter and the observer object live outside the block, because the notification arrives
    // after the composer is gone.
    int refreshed = 0;
    QObject hearing;
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRefreshShareList, &hearing,
                                                    [&](const Notification &) { ++refreshed; });
    {
        PublishShareModel model;
        EditShareBodyModel editor;
        // The editor writes its pictures into the composer's folder, so that folder has to outlast
        // both of them until the upload has read the files.
        editor.setFolder(model.folder());
        writeBody(editor);
        model.setTitle(QStringLiteral("标题"));
        model.setBody(editor.document(), album, QString());
        model.publish();
        // Still running when the block ends, so the model and the editor are destroyed in the
        // middle of the publish. The question goes to the class, since no composer will be left to
        // ask.
        EXPECT_TRUE(ComposerModel::isPublishing(ComposerModel::Kind::Share));
    }
    // The model's own signals died with it, so the refresh notification is the sign that the
    // publish reached its end.
    WAIT_FOR(refreshed == 1);
    EXPECT_FALSE(ComposerModel::isPublishing(ComposerModel::Kind::Share));
    EXPECT_EQ(server->countOf(rest("mobile/blog/create")), 1);
    // Parts are gathered over all uploads, so it does not matter how they are spread over
    // requests. Pictures have other bytes at this place, so one "ftyp" among four parts means one
    // video and three pictures.
    QList<QByteArray> sent;
    for (const auto &upload : server->requestsTo(rest("upload")))
        for (const auto &part : upload.parts)
            sent << part.data.mid(4, 4);
    EXPECT_EQ(sent.count("ftyp"), 1) << "the export was sent";
    EXPECT_EQ(sent.size(), 4) << "with the three pictures";
    EXPECT_TRUE(videoFolderFiles().isEmpty()) << "the sent export goes";
    EXPECT_TRUE(QFile::exists(album));
}

TEST_F(PublishModelsTest, RecordedVideosGoWhenNothingNeedsThem)
{
    const QString own = QDir(AppFolders::root()).filePath(QStringLiteral("own.mp4"));
    // The temporary file object creates an empty file and closes it at the end of the statement.
    // The test never reads it, it just checks that it exists.
    QFile(own).open(QIODevice::WriteOnly);
    const QString first = recordedFile(QStringLiteral("Merge.mp4"));
    PublishShareModel composer;
    QTextDocument body(QStringLiteral("正文"));
    composer.setBody(&body, first, QString());
    {
        EditShareBodyModel editor;
        // Tells the editor which video belongs to the composer. Replacing that one must not delete
        // it, while recordings made in the editor are the editor's to remove.
        editor.setComposerVideo(first);
        const QString dropped = recordedFile(QStringLiteral("Merge.mp4"));
        editor.setVideo(dropped);
        EXPECT_TRUE(QFile::exists(first)) << "the composer still holds its video";
        editor.removeVideo();
        EXPECT_FALSE(QFile::exists(dropped));
        const QString replaced = recordedFile(QStringLiteral("Merge.mp4"));
        editor.setVideo(replaced);
        // Choosing another video removes the recording it replaces. The user's own file takes its
        // place and is not the editor's to delete.
        editor.setVideo(own);
        EXPECT_FALSE(QFile::exists(replaced));
        const QString left = recordedFile(QStringLiteral("Merge.mp4"));
        editor.setVideo(left);
        // Reopened without a video of the composer's, the editor keeps its own.
        editor.setComposerVideo(QString());
        EXPECT_EQ(editor.video(), left);
        // Now the composer does bring a video, so it takes the place of the editor's own
        // recording, which nothing needs any more and which is removed.
        editor.setComposerVideo(first);
        EXPECT_FALSE(QFile::exists(left));
        const QString kept = recordedFile(QStringLiteral("Merge.mp4"));
        editor.setVideo(kept);
        // Passes the recording on to the composer and must happen before the editor is destroyed.
        // Without it the editor would delete the file on closing, as the next block shows.
        editor.videoHandedBack();
        composer.setBody(&body, kept, QString());
        EXPECT_FALSE(QFile::exists(first)) << "the composer let its old video go";
    }
    EXPECT_TRUE(QFile::exists(composer.video())) << "handed back, it outlives the editor";
    {
        EditShareBodyModel editor;
        const QString closed = recordedFile(QStringLiteral("Merge.mp4"));
        editor.setVideo(closed);
    } // closed without handing it back
    // The one file left is the video handed back: the first went when the composer replaced it,
    // and the last with the editor that never handed it over.
    EXPECT_EQ(videoFolderFiles().size(), 1);
    composer.setBody(&body, own, QString());
    EXPECT_TRUE(videoFolderFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(own)) << "a file of the user's is never removed";
}

// Leaving asks "放弃编辑的内容？" whenever any one field holds something:
// a composer with a recorded video alone must not be dropped silently.
TEST(PublishShareModelContentTest, EachFieldAloneIsContent)
{
    // A plain TEST is enough, as hasContent() is asked without publishing. The fill function sets
    // a single field on a new model, so a field that hasContent() overlooks fails under its own
    // name.
    struct Case
    {
        const char *name;
        std::function<void(PublishShareModel &)> fill;
        bool content;
    };
    // The lambdas hold these documents by reference, so they are declared before the cases. The
    // empty one lets setBody() bring a video or a link without any text.
    const QTextDocument empty;
    const QTextDocument text(QStringLiteral("正文"));
    // Default-made vote, tag and user records count as content, so it is their presence that
    // matters and not what they hold.
    const QList<Case> cases{
        {"nothing", [](PublishShareModel &) {}, false},
        {"title", [](PublishShareModel &m) { m.setTitle(QStringLiteral("标题")); }, true},
        {"body", [&text](PublishShareModel &m) { m.setBody(&text, QString(), QString()); }, true},
        {"video",
         [&empty](PublishShareModel &m) { m.setBody(&empty, QStringLiteral("/tmp/clip.mp4"), QString()); },
         true},
        {"vote", [](PublishShareModel &m) { m.setVote(std::make_shared<VoteVo>()); }, true},
        {"tags", [](PublishShareModel &m) { m.setTags({std::make_shared<TagVo>()}); }, true},
        {"users", [](PublishShareModel &m) { m.setUsers({std::make_shared<UserVo>()}); }, true},
        {"a link of its own",
         [&empty](PublishShareModel &m) {
             m.setBody(&empty, QString(), QStringLiteral("https://a.example/x"));
         },
         true},
        {"the link it was opened with",
         [&empty](PublishShareModel &m) {
             // The composer was opened with this link, so the same link in the body adds nothing
             // of the user's and leaving needs no question. In the case before it no such link was
             // set, and the same address counts as content.
             m.setLinkStr(QStringLiteral("https://a.example/x"));
             m.setBody(&empty, QString(), QStringLiteral("https://a.example/x"));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PublishShareModel model;
        c.fill(model);
        EXPECT_EQ(model.hasContent(), c.content);
    }
}
