// The share detail's decisions without a window, against the fake server:
// the post and its kind, the three lists and their pages, comments,
// praises, answers, collecting, deleting and what the opener learns.
#include "support/Markup.h"
#include "support/NetTest.h"

#include "core/Counts.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"
#include "core/model/UserVo.h"
#include "share/detail/ShareDetailModel.h"

#include <QJsonArray>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using ListKind = ShareDetailModel::ListKind;
using Footer = ShareDetailModel::Footer;
using Notice = ShareDetailModel::OpenerNotice;

namespace {

// Builds the detail reply for post 88. createBy decides ownership: the tests pass "1234" for a
// post of the logged-in user and "7" for somebody else's.
QJsonObject sharePost(const QString &type, const QString &author, const QJsonObject &extra = {})
{
    QJsonObject s{{"id", 88},           {"type", type},       {"titleName", "标题"},
                  {"createBy", author}, {"commentCount", 25}, {"praiseCount", 0}};
    // Runs after the defaults because insert replaces a key that is already there. An extra of
    // {"id", 5} therefore yields a post with id 5, not 88.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QJsonObject comment(int id, const QString &user = QStringLiteral("7"))
{
    return QJsonObject{{"id", id}, {"userId", user}, {"commentText", QStringLiteral("评论 %1").arg(id)}};
}

// One page of any list in the server's reply form. The lastPage flag, not the number of rows,
// tells the model whether to go on, so an empty page with last false is a valid middle page.
QJsonObject page(const QJsonArray &content, bool last)
{
    return QJsonObject{{"content", content}, {"lastPage", last}};
}

// Both ends are included: comments(5, 6) gives two rows, and a from above to gives an empty array.
QJsonArray comments(int from, int to)
{
    QJsonArray rows;
    for (int i = from; i <= to; ++i)
        rows.append(comment(i));
    return rows;
}

// Holds one model at a time, together with the opener's record it was given and a log of the
// signals it sent. Tests start it through make() or openBlog(), then compare the log, the model
// and the server's recorded requests.
class DetailModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
    }

    // A model of post 88 of the kind, recording what it announces.
    ShareDetailModel *make(const QString &type, const QString &notifyComment = QString())
    {
        // Assigning destroys the model of an earlier call, so a pointer returned before is dead
        // once make() runs again. The logs below are not reset: a test that loops over cases keeps
        // adding to footers, tips and the busy counters.
        model = std::make_unique<ShareDetailModel>();
        // The test and the model share this record. A test can therefore still change its id or
        // title after make() and before refresh(), and can read from it what the opener would see.
        original = std::make_shared<BlogVo>();
        original->streamId = QStringLiteral("88");
        original->setType(type);
        model->setOriginal(original);
        model->setNotifyCommentID(notifyComment);
        QObject::connect(model.get(), &ShareDetailModel::footerChanged,
                         [this](Footer f) { footers.append(f); });
        QObject::connect(model.get(), &ShareDetailModel::tipRequested,
                         [this](const QString &t) { tips.append(t); });
        QObject::connect(model.get(), &ShareDetailModel::busyChanged,
                         [this](bool busy) { busy ? ++busyOn : ++busyOff; });
        return model.get();
    }

    // Opens a blog whose first comment page the server answers with rows.
    ShareDetailModel *openBlog(const QList<Reply> &commentPages, const QString &author = QStringLiteral("7"),
                               const QJsonObject &extra = {})
    {
        // Replies are scripted before refresh() so that the requests it sends find their answers.
        server->on("GET", rest("mobile/blog/88"), Reply::json(sharePost("blog", author, extra)));
        server->on("POST", rest("mobile/blogComment/commentList"), commentPages);
        make(QStringLiteral("blog"))->refresh();
        // Expects exactly one request for the comment list, counted over the whole server log. A
        // second call in the same test would see the earlier request too, unless the log was
        // cleared in between.
        if (!waitUntil([&] {
                return model->blog() && server->countOf(rest("mobile/blogComment/commentList")) == 1;
            }))
            return nullptr;
        // A good page announces a footer and a failed one a tip as well, so either shows that the
        // first page has been dealt with. On a timeout the result is null, which is why callers
        // assert it before use.
        if (!waitUntil([&] { return !footers.isEmpty() || !tips.isEmpty(); }))
            return nullptr;
        return model.get();
    }

    std::unique_ptr<ShareDetailModel> model;
    std::shared_ptr<BlogVo> original;
    QList<Footer> footers;
    QStringList tips;
    // Counted apart, so a test can check both how often the overlay was asked for and, by
    // comparing the two, that each start was matched by an end.
    int busyOn = 0;
    int busyOff = 0;
};

} // namespace

// Runs the same steps for four kinds of post; only the detail path and the expected name, title
// and list differ.
TEST_F(DetailModelTest, EachKindTakesItsNameTitleAndList)
{
    struct Case
    {
        const char *type;
        const char *path;
        const char *name;
        const char *title;
        ListKind list;
    };
    const Case cases[] = {
        {"blog", "mobile/blog/88", "分享", "分享正文", ListKind::Comments},
        {"vote", "mobile/blog/88", "投票", "投票正文", ListKind::Comments},
        {"qa", "mobile/3.0/question/88", "问答", "问答正文", ListKind::Answers},
        {"activity", "mobile/3.0/activity/88", "活动", "活动详情", ListKind::Comments},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Removes the replies of the previous kind, since three of the kinds share the path of
        // post 88 or of the comment list.
        server->clearScripts();
        server->on("GET", rest(QString::fromLatin1(c.path)), Reply::json(sharePost(c.type, "1234")));
        server->on("*", rest("mobile/blogComment/commentList"), Reply::json(page({}, true)));
        server->on("*", rest("mobile/3.0/activity/comment/list"), Reply::json(page({}, true)));
        server->on("*", rest("mobile/3.0/answer/list"), Reply::json(page({}, true)));
        ShareDetailModel *m = make(QString::fromLatin1(c.type));
        // Before the server answers, every kind has the same general name, although the opener's
        // record already carries the type. The specific name comes with the loaded post.
        EXPECT_EQ(m->typeName(), QStringLiteral("文章"));
        m->refresh();
        WAIT_FOR(m->blog() != nullptr);
        EXPECT_EQ(m->typeName(), QString::fromUtf8(c.name));
        EXPECT_EQ(m->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(m->listKind(), c.list);
        EXPECT_TRUE(m->isOwn());
        // Answers never switch to another list.
        EXPECT_EQ(m->selectList(ListKind::Praises), c.list != ListKind::Answers);
    }
}

TEST_F(DetailModelTest, APostWithoutIdTipsAndAsksNothing)
{
    ShareDetailModel *m = make(QStringLiteral("blog"));
    // Works after make() because the model holds this same record.
    original->streamId.clear();
    m->refresh();
    m->loadMore();
    // Lets pending events run first, so that a request sent late would be in the log when it is
    // checked for being empty.
    drainEvents();
    // refresh() and loadMore() were both called, yet just one tip is expected.
    EXPECT_EQ(tips, QStringList{QStringLiteral("数据异常，请求失败")});
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_EQ(busyOn, 0);
}

TEST_F(DetailModelTest, CommentsPageOneAtATimeUntilTheLastPage)
{
    // Three pages are scripted: ten rows with more to come, no rows with more to come, and one
    // last row.
    ShareDetailModel *m = openBlog({Reply::json(page(comments(1, 10), false)), Reply::json(page({}, false)),
                                    Reply::json(page({comment(11)}, true))});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->comments().size(), 10);
    EXPECT_EQ(m->nextPage(ListKind::Comments), 2);
    EXPECT_EQ(footers, QList<Footer>{Footer::MoreData});

    // One page request at a time; an empty page keeps the page number.
    m->loadMore();
    // Sent while the request of the line before is still out, so it must be dropped. The total of
    // three requests further down proves it: one from opening, one from this pair and one from the
    // later call.
    m->loadMore();
    WAIT_FOR(footers.size() == 2);
    // The first page moved the number from 1 to 2; the empty one leaves it at 2, so the next call
    // asks for page 2 again instead of skipping rows.
    EXPECT_EQ(m->nextPage(ListKind::Comments), 2);
    m->loadMore();
    WAIT_FOR(m->comments().size() == 11);
    const auto pages = server->requestsTo(rest("mobile/blogComment/commentList"));
    ASSERT_EQ(pages.size(), 3);
    // Going through a variant accepts the page number whether it is sent as a JSON number or as a
    // string.
    EXPECT_EQ(pages[2].json["pageInfo"].toObject()["pageNumber"].toVariant().toString(), QStringLiteral("2"));
    EXPECT_EQ(pages[2].json["blogId"].toString(), QStringLiteral("88"));
    EXPECT_TRUE(m->isCompleted(ListKind::Comments));
    EXPECT_TRUE(m->shownListCompleted());
    EXPECT_EQ(footers.last(), Footer::NoMoreData);
    EXPECT_EQ(busyOn, 1) << "only the post's request shows the overlay";
    EXPECT_EQ(busyOff, 1);
}

TEST_F(DetailModelTest, ANotifiedCommentsPageIsNeverTheLast)
{
    // The first page claims to be the last, but the model was opened for comment 5, so the footer
    // must still offer more. The second page makes the same claim and is believed, which ends the
    // list with 2 + 1 = 3 comments.
    server->on("GET", rest("mobile/blog/88"), Reply::json(sharePost("blog", "7")));
    server->on("POST", rest("mobile/blogComment/commentList"),
               QList<Reply>{Reply::json(page(comments(5, 6), true)), Reply::json(page({comment(7)}, true))});
    ShareDetailModel *m = make(QStringLiteral("blog"), QStringLiteral("5"));
    m->refresh();
    WAIT_FOR(footers.size() == 1);
    EXPECT_EQ(footers.last(), Footer::MoreData);
    m->loadMore();
    WAIT_FOR(footers.size() == 2);
    EXPECT_EQ(footers.last(), Footer::NoMoreData);
    EXPECT_EQ(m->comments().size(), 3);
}

// After a failure the page number stays at 1, so another try asks for the same page and no rows
// are lost.
TEST_F(DetailModelTest, AFailedPageTipsAndEndsTheFooter)
{
    ShareDetailModel *m = openBlog({Reply::json(QJsonObject{{"msg", "busy"}}, 500)});
    ASSERT_TRUE(m);
    EXPECT_EQ(tips.size(), 1);
    EXPECT_EQ(footers, QList<Footer>{Footer::LoadingEnded});
    EXPECT_TRUE(m->comments().isEmpty());
    EXPECT_EQ(m->nextPage(ListKind::Comments), 1);
}

// The server keeps a comment as HTML: what was typed goes as text in it,
// with its line breaks, in a comment and in a reply to one.
TEST_F(DetailModelTest, ATypedCommentGoesAsEscapedText)
{
    ShareDetailModel *m = openBlog({Reply::json(page(comments(1, 3), true))});
    ASSERT_TRUE(m);
    QList<TypedInput> inputs = typedInputs();
    // Only the ampersand inside the mention is escaped; the brackets, the @ and the id have to
    // reach the server unchanged.
    inputs.append({"a mention", QStringLiteral("[@A&B 7] 好"), QStringLiteral("[@A&amp;B 7] 好")});
    // Counts up with each reply, so every created comment has an id of its own and none repeats
    // the ids 1 to 3 already listed.
    int id = 99;
    for (const TypedInput &input : inputs) {
        // Each input goes out twice, first as a plain comment and then as a reply to comment 2, as
        // both have to be escaped alike.
        for (const QString &parent : {QString(), QStringLiteral("2")}) {
            SCOPED_TRACE(std::string(input.name) + (parent.isEmpty() ? ", a comment" : ", a reply"));
            server->on("POST", rest("mobile/blogComment/create"), Reply::json(comment(id++, "1234")));
            const qsizetype before = m->comments().size();
            // Set on every round, because a comment that was sent successfully clears the target.
            m->setParentCommentID(parent);
            ASSERT_TRUE(m->sendComment(input.typed));
            WAIT_FOR(m->comments().size() == before + 1);
            const auto creates = server->requestsTo(rest("mobile/blogComment/create"));
            ASSERT_FALSE(creates.isEmpty());
            EXPECT_EQ(creates.last().json["commentHtml"].toString(), input.html);
            // A plain comment sends no parentId at all. Reading the missing key as a string gives
            // an empty one, which equals the empty parent.
            EXPECT_EQ(creates.last().json["parentId"].toString(), parent);
        }
    }
}

TEST_F(DetailModelTest, CommentsRepliesAndDeletionsKeepTheCountsAndTellTheOpener)
{
    ShareDetailModel *m = openBlog({Reply::json(page(comments(1, 3), true))});
    ASSERT_TRUE(m);
    // The opener's record starts level with the detail's 25, so the same step to 26 can be checked
    // on both.
    original->nCommentCount = 25;
    // Answers three sends in order: a comment that succeeds, a reply that fails and the same reply
    // tried again. The empty text sent first takes none of them, as it is refused before any
    // request.
    server->on("POST", rest("mobile/blogComment/create"),
               QList<Reply>{Reply::json(comment(99, "1234")), Reply::json(QJsonObject{{"msg", "busy"}}, 500),
                            Reply::json(comment(100, "1234"))});
    int sent = 0;
    QObject::connect(m, &ShareDetailModel::commentSent, [&sent] { ++sent; });

    EXPECT_FALSE(m->sendComment(QString()));
    ASSERT_TRUE(m->sendComment(QStringLiteral("你好")));
    EXPECT_TRUE(m->isSending());
    // Closing the bar while sending keeps nothing to drop; after, it drops.
    WAIT_FOR(m->comments().size() == 4);
    EXPECT_EQ(sent, 1);
    // A new comment goes to the top of the list, before the ones loaded from the server.
    EXPECT_EQ(m->comments().first()->strID, QStringLiteral("99"));
    EXPECT_EQ(m->blog()->nCommentCount, 26);
    EXPECT_EQ(original->nCommentCount, 26);
    EXPECT_EQ(m->openerNotice(), Notice::Counts);

    // A failed reply keeps its target for another try.
    m->setParentCommentID(QStringLiteral("3"));
    ASSERT_TRUE(m->sendComment(QStringLiteral("回复你")));
    // The reply is still out here, so the call must leave the target alone. Otherwise the failure
    // that follows would have nothing to retry against.
    m->dropUnsentReply();
    WAIT_FOR(tips.size() == 1);
    EXPECT_EQ(m->parentCommentID(), QStringLiteral("3"));
    ASSERT_TRUE(m->sendComment(QStringLiteral("回复你")));
    WAIT_FOR(sent == 2);
    EXPECT_TRUE(m->parentCommentID().isEmpty());
    const auto creates = server->requestsTo(rest("mobile/blogComment/create"));
    ASSERT_EQ(creates.size(), 3);
    // Undefined means that the key is missing, which is stricter than an empty value.
    EXPECT_TRUE(creates[0].json["parentId"].isUndefined());
    EXPECT_EQ(creates[2].json["parentId"].toString(), QStringLiteral("3"));
    // Harmless without a target. The next two lines show the other case: with nothing being sent,
    // the target 4 is dropped.
    m->dropUnsentReply();
    m->setParentCommentID(QStringLiteral("4"));
    m->dropUnsentReply();
    EXPECT_TRUE(m->parentCommentID().isEmpty());

    // Deleting never takes the count below 0.
    server->on("GET", rest("mobile/blogComment/delete/100"), Reply::json(QJsonObject{}));
    // Taking the notice resets it, so the one read after the deletion can only come from the
    // deletion.
    m->takeOpenerNotice();
    // Forces the edge case: five comments are listed but the count says 0. Removing comment 100,
    // the newest and so the first, leaves four rows, and the count stays at 0 rather than becoming
    // -1.
    m->blog()->nCommentCount = 0;
    m->deleteComment(m->comments().first());
    WAIT_FOR(m->comments().size() == 4);
    EXPECT_EQ(m->blog()->nCommentCount, 0);
    // The opener's record stood above 0 before the deletion, so a value of 0 shows that it takes
    // over the detail's count and is not merely lowered by one.
    EXPECT_EQ(original->nCommentCount, 0);
    EXPECT_EQ(m->takeOpenerNotice(), Notice::Counts);
    EXPECT_EQ(m->takeOpenerNotice(), Notice::None);
    EXPECT_EQ(busyOn, busyOff);
}

TEST_F(DetailModelTest, APraiseSettlesWhenTheScreenSaysAndAnUnpraiseAtOnce)
{
    ShareDetailModel *m = openBlog({Reply::json(page({}, true))});
    ASSERT_TRUE(m);
    // The id in the reply tells the direction: 501 means the praise now exists, an empty id that
    // it was taken back. The two empty ones serve the two rounds of the loop below.
    server->on("GET", rest("mobile/blog/mentionBlog/88"),
               QList<Reply>{Reply::json(QJsonObject{{"id", 501}}), Reply::json(QJsonObject{{"id", ""}}),
                            Reply::json(QJsonObject{{"id", ""}})});
    server->on("POST", rest("mobile/blog/mention/users"),
               Reply::json(page({QJsonObject{{"id", 1234}, {"aliasName", "我"}}}, true)));
    QList<bool> praised;
    QObject::connect(m, &ShareDetailModel::postPraised, [&praised](bool p) { praised.append(p); });

    m->praisePost();
    WAIT_FOR(praised.size() == 1);
    EXPECT_TRUE(praised.first());
    EXPECT_EQ(m->blog()->nPraiseCount, 1);
    EXPECT_EQ(m->lastPraise(), 0);
    EXPECT_TRUE(m->isPraiseSettling());
    // Until the praise settles, only the detail counts it. The opener's record and the list of
    // praises wait for settlePraise(), which updates the first and requests the second.
    EXPECT_EQ(original->nPraiseCount, 0);
    EXPECT_EQ(server->countOf(rest("mobile/blog/mention/users")), 0);
    m->settlePraise();
    EXPECT_EQ(original->nPraiseCount, 1);
    EXPECT_EQ(m->openerNotice(), Notice::Counts);
    WAIT_FOR(m->praises().size() == 1);

    // Unpraising twice never goes below 0 and settles without the screen.
    for (int i = 0; i < 2; ++i) {
        m->praisePost();
        WAIT_FOR(praised.size() == 2 + i);
        EXPECT_FALSE(praised.last());
        EXPECT_FALSE(m->isPraiseSettling());
    }
    EXPECT_EQ(m->blog()->nPraiseCount, 0);
    EXPECT_EQ(original->nPraiseCount, 0);
    EXPECT_EQ(m->lastPraise(), 1);
}

TEST_F(DetailModelTest, CountsAtTheirBoundStayThereWhenAdded)
{
    // Tries large values in three forms: a string with an exponent, the largest signed 64-bit
    // integer as a string, and a plain JSON number. All must be cut to Counts::kMax, and adding
    // one afterwards must not overflow.
    ShareDetailModel *m = openBlog({Reply::json(page({}, true))}, QStringLiteral("7"),
                                   QJsonObject{{"praiseCount", "1e300"},
                                               {"commentCount", "9223372036854775807"},
                                               {"storeCount", 1e300}});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->blog()->nPraiseCount, Counts::kMax);
    EXPECT_EQ(m->blog()->nCommentCount, Counts::kMax);
    EXPECT_EQ(m->blog()->nCollectCount, Counts::kMax);
    server->on("GET", rest("mobile/blog/mentionBlog/88"), Reply::json(QJsonObject{{"id", 501}}));
    QList<bool> praised;
    QObject::connect(m, &ShareDetailModel::postPraised, [&praised](bool p) { praised.append(p); });
    m->praisePost();
    WAIT_FOR(praised.size() == 1);
    EXPECT_EQ(m->blog()->nPraiseCount, Counts::kMax);
    auto answer = std::make_shared<BlogVo>();
    answer->streamId = QStringLiteral("89");
    // An answer counts towards nCommentCount, so this tries to raise the comment count past its
    // bound as well.
    m->addAnswer(answer);
    EXPECT_EQ(m->blog()->nCommentCount, Counts::kMax);
}

// The server may answer an unpraise of what shows no praise (another device
// took it back): the count stays at 0.
TEST_F(DetailModelTest, AnUnpraiseOfACommentOrAnAnswerAtNoPraiseStaysAtNone)
{
    ShareDetailModel *m = openBlog({Reply::json(page({comment(1)}, true))});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->comments().size(), 1);
    QStringList bubbles;
    QObject::connect(m, &ServerModel::bubbleRequested, [&bubbles](const QString &b) { bubbles.append(b); });
    // Keeps the comment alive on its own, since the closures below read it after the reply has
    // been handled.
    const std::shared_ptr<CommentVo> praisedComment = m->comments().first();
    auto answer = std::make_shared<BlogVo>();
    answer->streamId = QStringLiteral("89");
    const struct
    {
        const char *what;
        QString path;
        std::function<void()> praise;
        std::function<qint64()> count;
    } cases[] = {
        {"comment", rest("mobile/blogComment/mention/1"), [&] { m->praiseComment(praisedComment); },
         [&] { return praisedComment->nPraiseCount; }},
        {"answer", rest("mobile/3.0/answer/mention/89"), [&] { m->praiseAnswer(answer); },
         [&] { return answer->nPraiseCount; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.count(), 0);
        server->on("GET", c.path, Reply::json(QJsonObject{}));
        // The list is shared by both cases, so each waits for one bubble more than before. Waiting
        // on the count would prove nothing, as it is 0 both before and after.
        const qsizetype before = bubbles.size();
        c.praise();
        WAIT_FOR(bubbles.size() == before + 1);
        EXPECT_EQ(bubbles.last(), "取消赞成功");
        EXPECT_EQ(c.count(), 0);
    }
}

TEST_F(DetailModelTest, LeavingBeforeThePraiseSettlesStillTellsTheOpener)
{
    ShareDetailModel *m = openBlog({Reply::json(page({}, true))});
    ASSERT_TRUE(m);
    server->on("GET", rest("mobile/blog/mentionBlog/88"), Reply::json(QJsonObject{{"id", 501}}));
    m->praisePost();
    WAIT_FOR(m->isPraiseSettling());
    // No settlePraise() was called: taking the notice has to settle the pending praise itself, so
    // the opener's record goes from 0 to 1 all the same.
    EXPECT_EQ(m->takeOpenerNotice(), Notice::Counts);
    EXPECT_EQ(original->nPraiseCount, 1);
}

TEST_F(DetailModelTest, ThePraisesAreAskedOnTheirFirstShowOnly)
{
    ShareDetailModel *m = openBlog({Reply::json(page({}, true))});
    ASSERT_TRUE(m);
    server->on("POST", rest("mobile/blog/mention/users"),
               Reply::json(page({QJsonObject{{"id", 7}, {"aliasName", "他"}}}, false)));
    // No praise yet: nothing to ask.
    EXPECT_TRUE(m->selectList(ListKind::Praises));
    // The praises are already shown, so nothing changes and the result is false.
    EXPECT_FALSE(m->selectList(ListKind::Praises));
    EXPECT_TRUE(m->shownListCompleted()) << "the post's answer ends the praises' footer";
    EXPECT_TRUE(m->selectList(ListKind::Comments));
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/blog/mention/users")), 0);

    // Raised by hand so that the next switch to the praises has something to ask for; the count of
    // 0 kept the first one from sending a request.
    m->blog()->nPraiseCount = 1;
    EXPECT_TRUE(m->selectList(ListKind::Praises));
    WAIT_FOR(m->praises().size() == 1);
    EXPECT_EQ(m->rowCount(), 1);
    // A page of praises with more to come ends as LoadingEnded, where a page of comments with more
    // to come gives MoreData.
    EXPECT_EQ(footers.last(), Footer::LoadingEnded);
    // Going away and back must reuse the loaded praises, so the request count stays at 1.
    m->selectList(ListKind::Comments);
    m->selectList(ListKind::Praises);
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/blog/mention/users")), 1);
    EXPECT_FALSE(m->shownListCompleted()) << "the praises have another page";
}

TEST_F(DetailModelTest, QuestionsTakeNewAnswersFirstAndInviteThroughTheServer)
{
    // A question carries answerCount, not commentCount. The model keeps it in nCommentCount, so
    // the 3 here becomes 4 once an answer is added.
    server->on(
        "GET", rest("mobile/3.0/question/88"),
        Reply::json(QJsonObject{{"id", 88}, {"titleName", "问题"}, {"createBy", "7"}, {"answerCount", 3}}));
    server->on("*", rest("mobile/3.0/answer/list"), Reply::json(page({}, true)));
    server->on("POST", rest("mobile/3.0/question/invite"), Reply::json(QJsonObject{{"id", 1}}));
    ShareDetailModel *m = make(QStringLiteral("qa"));
    m->refresh();
    WAIT_FOR(footers.size() == 1);
    EXPECT_EQ(footers.last(), Footer::NoMoreData);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/answer/list")), 1);

    auto answer = std::make_shared<BlogVo>();
    answer->streamId = QStringLiteral("900");
    m->addAnswer(answer);
    // A null answer is ignored: it adds neither a row nor a count, as the size of 1 and the total
    // of 4 show.
    m->addAnswer(nullptr);
    ASSERT_EQ(m->answers().size(), 1);
    EXPECT_EQ(m->answers().first(), answer);
    EXPECT_EQ(m->blog()->nCommentCount, 4);
    // The row it was opened from counts the answer as the detail does.
    EXPECT_EQ(m->openerNotice(), Notice::Counts);
    EXPECT_EQ(original->nCommentCount, 4);

    auto user = std::make_shared<UserVo>();
    user->strUserID = QStringLiteral("5");
    m->inviteAnswerers({user});
    WAIT_FOR(tips.contains(QStringLiteral("邀请成功")));
    EXPECT_EQ(server->requestsTo(rest("mobile/3.0/question/invite"))[0].json["askUsers"].toString(),
              QStringLiteral("5"));
}

// A comment or an invitation out takes no second one, other text or other
// people included, until it is answered; then the next goes.
TEST_F(DetailModelTest, ACommentOrAnInvitationOutTakesNoSecondUntilAnswered)
{
    auto five = std::make_shared<UserVo>();
    five->strUserID = QStringLiteral("5");
    auto six = std::make_shared<UserVo>();
    six->strUserID = QStringLiteral("6");
    // Opening and sending are closures so that one loop can drive two quite different requests.
    // The number given to send picks the content, so the second try differs from the first.
    struct Case
    {
        const char *name;
        QString path;
        Reply reply;
        std::function<ShareDetailModel *()> open;
        std::function<void(ShareDetailModel *, int)> send;
    };
    const QList<Case> cases{
        {"a comment", rest("mobile/blogComment/create"), Reply::json(comment(99, "1234")),
         [this] { return openBlog({Reply::json(page(comments(1, 3), true))}); },
         [](ShareDetailModel *m, int n) { m->sendComment(QStringLiteral("评论%1").arg(n)); }},
        {"an invitation", rest("mobile/3.0/question/invite"), Reply::json(QJsonObject{{"id", 1}}),
         [this] {
             server->on("GET", rest("mobile/3.0/question/88"),
                        Reply::json(QJsonObject{{"id", 88}, {"titleName", "问题"}, {"createBy", "7"}}));
             server->on("*", rest("mobile/3.0/answer/list"), Reply::json(page({}, true)));
             ShareDetailModel *m = make(QStringLiteral("qa"));
             m->refresh();
             return waitUntil([m] { return m->blog() != nullptr; }) ? m : nullptr;
         },
         [five, six](ShareDetailModel *m, int n) { m->inviteAnswerers({n == 1 ? six : five}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShareDetailModel *m = c.open();
        ASSERT_TRUE(m);
        // The reply is held back until released, which keeps the first request out while the
        // second is tried.
        server->on("POST", c.path, Reply(c.reply).untilReleased());
        c.send(m, 0);
        c.send(m, 1);
        ASSERT_TRUE(server->releaseWhenWaiting());
        // It is not enough that the server has answered; the model must also have stopped sending,
        // or the next send could be refused.
        WAIT_FOR(answered(c.path) == 1 && !m->isSending());
        EXPECT_EQ(server->countOf(c.path), 1);
        // Replaces the held reply with a plain one, so the send that was refused before now goes
        // through and makes the total 2.
        server->on("POST", c.path, c.reply);
        c.send(m, 1);
        WAIT_FOR(answered(c.path) == 2);
        EXPECT_EQ(server->countOf(c.path), 2);
    }
}

TEST_F(DetailModelTest, DeletingThePostTellsTheOpenerItIsGone)
{
    struct Case
    {
        const char *type;
        const char *detail;
        const char *remove;
    };
    const Case cases[] = {{"blog", "mobile/blog/88", "mobile/blog/delete/88"},
                          {"qa", "mobile/3.0/question/88", "mobile/3.0/question/delete/88"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        server->clearScripts();
        server->clearRequests();
        server->on("GET", rest(QString::fromLatin1(c.detail)), Reply::json(sharePost(c.type, "1234")));
        server->on("*", rest("mobile/blogComment/commentList"), Reply::json(page({}, true)));
        server->on("*", rest("mobile/3.0/answer/list"), Reply::json(page({}, true)));
        server->on("GET", rest(QString::fromLatin1(c.remove)), Reply::json(QJsonObject{}));
        ShareDetailModel *m = make(QString::fromLatin1(c.type));
        int deleted = 0;
        QObject::connect(m, &ShareDetailModel::postDeleted, [&deleted] { ++deleted; });
        m->refresh();
        WAIT_FOR(m->blog() != nullptr);
        m->deletePost();
        WAIT_FOR(deleted == 1);
        EXPECT_EQ(server->countOf(rest(QString::fromLatin1(c.remove))), 1);
        EXPECT_EQ(m->takeOpenerNotice(), Notice::Deleted);
    }
}

TEST_F(DetailModelTest, CollectingTogglesAndAFailureChangesNothing)
{
    server->on("POST", rest("mobile/store/create"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/store/delete/1/88"), Reply::json(QJsonObject{{"msg", "busy"}}, 500));
    ShareDetailModel *m = make(QStringLiteral("blog"));
    // The post is handed to toggleCollect() directly, so the model needs no refresh() and no
    // loaded detail here.
    auto blog = std::make_shared<BlogVo>();
    blog->streamId = QStringLiteral("88");
    blog->setType(QStringLiteral("blog"));
    blog->nCollectCount = 2;
    QList<bool> replies;
    QObject::connect(m, &ShareDetailModel::collectReplied,
                     [&replies](const std::shared_ptr<BlogVo> &, bool ok) { replies.append(ok); });

    m->toggleCollect(blog);
    WAIT_FOR(replies.size() == 1);
    EXPECT_TRUE(replies.last());
    EXPECT_TRUE(blog->bCollection);
    EXPECT_EQ(blog->nCollectCount, 3);
    EXPECT_TRUE(m->collectChanged());

    // The post is now collected, so this asks to remove it and gets the 500. The flag and the
    // count of 3 must stay as they were, with one tip shown.
    m->toggleCollect(blog);
    WAIT_FOR(replies.size() == 2);
    EXPECT_FALSE(replies.last());
    EXPECT_TRUE(blog->bCollection);
    EXPECT_EQ(blog->nCollectCount, 3);
    EXPECT_EQ(tips.size(), 1);
}

TEST_F(DetailModelTest, AnAnswerKnownByItsIdAloneIsReadWholeWithItsQuestionsTitle)
{
    const QJsonObject answer{{"id", 51},
                             {"questionId", 5},
                             {"answerText", "七点半"},
                             {"answerHtml", "<p>七点半结束</p>"},
                             {"userId", "1004"},
                             {"userName", "陈晓"},
                             {"createDate", "2026-12-07 18:40:00"},
                             {"praiseCount", 3},
                             {"commentCount", 2}};
    // wholeRecord says whether the opener already knows the answer's author and title. If so, no
    // question may be requested, and so no reply is scripted for it.
    struct Case
    {
        const char *name;
        bool wholeRecord;
        QList<Reply> questionReplies;
        const char *title;
    };
    const Case cases[] = {
        {"id alone",
         false,
         {Reply::json(sharePost("qa", "7", {{"id", 5}, {"titleName", "食堂几点关门"}}))},
         "食堂几点关门"},
        {"id alone, the question fails", false, {Reply::json(QJsonObject{{"msg", "busy"}}, 500)}, ""},
        {"a whole record", true, {}, "打开时的标题"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearScripts();
        server->clearRequests();
        server->on("GET", rest("mobile/3.0/answer/51"), Reply::json(answer));
        server->on("GET", rest("mobile/3.0/question/5"), c.questionReplies);
        server->on("*", rest("mobile/3.0/answer/comment/list"),
                   Reply::json(page({comment(1), comment(2)}, true)));
        ShareDetailModel *m = make(QStringLiteral("answer"));
        // Replaces the 88 set by make(); the shared record makes the model ask for answer 51.
        original->streamId = QStringLiteral("51");
        if (c.wholeRecord) {
            original->strCreateBy = QStringLiteral("1004");
            original->strCreateByName = QStringLiteral("陈晓");
            original->strTitle = QStringLiteral("打开时的标题");
        }
        m->refresh();
        WAIT_FOR(m->blog() != nullptr && m->comments().size() == 2);
        // Compares pointers: an answer is filled into the opener's own record, so the opener sees
        // every change directly.
        EXPECT_EQ(m->blog(), original) << "the opener's record is the one shown";
        EXPECT_EQ(m->blog()->strCreateByName, QStringLiteral("陈晓"));
        // The counts come from the reply in every case, even when the rest of the record was
        // already known.
        EXPECT_EQ(m->blog()->nCommentCount, 2);
        EXPECT_EQ(m->blog()->nPraiseCount, 3);
        // If the question fails, the title stays empty and the answer is still shown. The check
        // for no tips further down means that this failure is silent.
        EXPECT_EQ(m->blog()->strTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(m->title(), QStringLiteral("回答详情"));
        EXPECT_EQ(server->countOf(rest("mobile/3.0/question/5")), c.wholeRecord ? 0 : 1);
        if (!c.wholeRecord) {
            EXPECT_EQ(m->blog()->strCreateDate, QStringLiteral("2026-12-07 18:40:00"));
            // The content comes from answerHtml; answerText has a shorter wording, so a mix-up
            // would show.
            EXPECT_EQ(m->blog()->strContent, QStringLiteral("<p>七点半结束</p>"));
            EXPECT_EQ(m->blog()->strQuestionID, QStringLiteral("5"));
        }
        EXPECT_EQ(busyOn, busyOff);
        EXPECT_TRUE(tips.isEmpty());

        // Asked again, only the counts are renewed: the question is not asked twice.
        server->clearRequests();
        m->refresh();
        WAIT_FOR(server->countOf(rest("mobile/3.0/answer/51")) == 1 && busyOn == busyOff);
        // Gives a wrongly repeated question request time to arrive before it is counted.
        drainEvents();
        EXPECT_EQ(server->countOf(rest("mobile/3.0/question/5")), 0);
        EXPECT_EQ(m->blog()->strTitle, QString::fromUtf8(c.title));
    }
}

// A failing comparison of text shows the text, not its bytes.
TEST(ShareTestKit, TextPrintsAsText)
{
    // Chinese characters have to appear as they are, while the line break is printed as the
    // visible characters \x0A, so a failure message stays on one line.
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("分享\n")), "\"分享\\x0A\"");
}
