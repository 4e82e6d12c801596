// The sample server takes what the app publishes and shows it again: a share
// with a picture and tags heads the feed, a vote keeps its options, a
// question and an answer are listed.
#include "SampleSignedIn.h"

#include "core/Common.h"
#include "core/PublishBody.h"
#include "core/model/BlogVo.h"
#include "core/model/PublishVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteVo.h"
#include "core/text/SYTextAttachment.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderPublish.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderShare.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Publishes through the app's own ServerProvider calls as a signed-in user and reads the records
// back through its list calls, so sending and parsing are both run against the sample server. A
// test fills a PublishVo, waits for the result with run(), stops if bSuccess is false, then looks
// at feed() or at the answer list. Order matters: the checks take the first entry straight after
// publishing, and an answer names the record it belongs to in strRefID, so that record must exist
// first.
class SamplePublishTest : public SampleSignedIn
{
protected:
    // Callers assert that the returned list is not empty before they take first(), which is
    // undefined on an empty QList.
    QList<std::shared_ptr<BlogVo>> feed()
    {
        return listOf<BlogVo>(run([](ServerResultBlock done) {
                                  ServerProvider::getShareListByType({}, {}, 1, std::move(done));
                              })->data);
    }

    // Removed with its contents when the fixture is destroyed; gtest builds a new fixture for each
    // test, so the picture file lasts for the whole test.
    QTemporaryDir tmp;
};

} // namespace

TEST_F(SamplePublishTest, AShareWithAPictureAndTagsHeadsTheFeed)
{
    const QString file = tmp.filePath(QStringLiteral("p.jpg"));
    QImage picture(40, 30, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels until it is filled.
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file, "JPEG"));
    auto post = std::make_shared<PublishVo>();
    post->streamTitle = QStringLiteral("新分享");
    post->attriContent = std::make_shared<QTextDocument>();
    // The cursor edits the document that post owns through a plain pointer, so post has to keep
    // that document while the cursor is used.
    QTextCursor cursor(post->attriContent.get());
    cursor.insertText(QStringLiteral("看图"));
    SYTextAttachment attachment;
    attachment.strImagePath = file;
    // An inline object takes one character in a QTextDocument, U+FFFC, and its format says what it
    // is. After the two characters of text the picture is the third.
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), attachment.toFormat(file));
    // Runs after the last edit: it collects the pictures found in the document at this moment into
    // post's ranges and image list.
    PublishBody::collectPictureRuns(*post->attriContent, post->aryAttriRange, post->imgList);
    // The tag goes out as the id 4 and is expected back by its name, so the check below also
    // covers the server's lookup.
    post->aryTag = QStringList{QStringLiteral("4")};
    post->streamComefrom = 2;
    const auto published =
        run([&](ServerResultBlock done) { ServerProvider::publishShare(post, written(std::move(done))); });
    ASSERT_TRUE(published->bSuccess) << published->strErrorMsg.toStdString();

    const auto shares = feed();
    ASSERT_FALSE(shares.isEmpty());
    EXPECT_EQ(shares.first()->strTitle, QStringLiteral("新分享"));
    ASSERT_EQ(shares.first()->aryTagList.size(), 1);
    EXPECT_EQ(shares.first()->aryTagList.first()->strTagName, QStringLiteral("精益生产"));
    ASSERT_EQ(shares.first()->aryPictureUrl.size(), 1);
    // A local file path went in; an http address coming back shows that the server serves the
    // picture itself.
    EXPECT_TRUE(shares.first()->aryPictureUrl.first().startsWith(QStringLiteral("http://")));
}

TEST_F(SamplePublishTest, AVoteAQuestionAndAnAnswerAreKept)
{
    auto vote = std::make_shared<VoteVo>();
    for (const char *name : {"甲", "乙"}) {
        auto option = std::make_shared<VoteOptionVo>();
        option->strOptionName = QString::fromUtf8(name);
        vote->aryVoteOption << option;
    }
    auto post = std::make_shared<PublishVo>();
    post->streamTitle = QStringLiteral("选哪个");
    post->streamContent = Html::typed(QStringLiteral("投一票"));
    post->voteVo = vote;
    ASSERT_TRUE(run([&](ServerResultBlock done) {
                    ServerProvider::publishShare(post, written(std::move(done)));
                })->bSuccess);
    auto shares = feed();
    ASSERT_FALSE(shares.isEmpty());
    // Stops the test here when the vote was lost, before the next line follows the pointer.
    ASSERT_NE(shares.first()->voteVo, nullptr);
    EXPECT_EQ(shares.first()->voteVo->aryVoteOption.size(), 2);

    PublishVo question;
    question.streamTitle = QStringLiteral("几点开会？");
    // The angle brackets are part of the typed text. Html::typed() has to escape them, so
    // strContent holds the escaped form while strText gives back the characters as typed.
    question.streamContent = Html::typed(QStringLiteral("下午 <b>三点</b>"));
    question.streamComefrom = 2;
    ASSERT_TRUE(run([&](ServerResultBlock done) {
                    ServerProvider::addQuest(question, written(std::move(done)));
                })->bSuccess);
    shares = feed();
    ASSERT_FALSE(shares.isEmpty());
    EXPECT_EQ(shares.first()->strTitle, QStringLiteral("几点开会？"));
    // Kept as HTML, what was typed is its text.
    EXPECT_EQ(shares.first()->strText, QStringLiteral("下午 <b>三点</b>"));
    EXPECT_EQ(shares.first()->strContent, QStringLiteral("下午 &lt;b&gt;三点&lt;/b&gt;"));
    // Taken while the question still heads the feed; the answer below is attached to this id.
    const QString questionId = shares.first()->streamId;

    auto answer = std::make_shared<PublishVo>();
    answer->strRefID = questionId;
    answer->streamContent = Html::typed(QStringLiteral("三点"));
    const auto saved =
        run([&](ServerResultBlock done) { ServerProvider::addAnswer(answer, written(std::move(done))); });
    ASSERT_TRUE(saved->bSuccess) << saved->strErrorMsg.toStdString();
    const auto answers = listOf<BlogVo>(run([&](ServerResultBlock done) {
                                            ServerProvider::getAnswerList(questionId, 1, std::move(done));
                                        })->data);
    // The question was created in this test, so its one answer is the whole list.
    ASSERT_EQ(answers.size(), 1);

    const auto tags =
        run([](ServerResultBlock done) { ServerProvider::getTagVoListByType("O", std::move(done)); });
    // A lower bound, so that further tags in the sample data do not break the test.
    EXPECT_GE(tags->data.value<QList<std::shared_ptr<TagVo>>>().size(), 5);
}

// The share detail puts a new answer first; the list read again agrees, and
// the answers before it come newest first too.
TEST_F(SamplePublishTest, ANewAnswerIsFirstAfterAReload)
{
    auto answer = std::make_shared<PublishVo>();
    answer->strRefID = QStringLiteral("5");
    answer->streamContent = Html::typed(QStringLiteral("食堂的晚饭到八点。"));
    const auto saved =
        run([&](ServerResultBlock done) { ServerProvider::addAnswer(answer, written(std::move(done))); });
    ASSERT_TRUE(saved->bSuccess) << saved->strErrorMsg.toStdString();
    const auto added = saved->data.value<std::shared_ptr<BlogVo>>();
    ASSERT_NE(added, nullptr);
    const auto answers =
        listOf<BlogVo>(run([](ServerResultBlock done) {
                           ServerProvider::getAnswerList(QStringLiteral("5"), 1, std::move(done));
                       })->data);
    // Two answers from the sample data and the one just added.
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers.at(0)->streamId, added->streamId);
    // Equal dates pass too, since two stored answers may carry the same one.
    EXPECT_GE(answers.at(1)->strCreateDate, answers.at(2)->strCreateDate);
}
