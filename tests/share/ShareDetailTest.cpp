// The share detail screen against the fake server: each kind of post opens
// with its title, bar and list; comments page; comments, praises and
// deletions go out once and keep their counts right.
#include "ShareScreenTest.h"
#include "support/Pictures.h"

#include "analytics/ActivityLog.h"
#include "analytics/MAEventLog.h"
#include "analytics/MAGlobal.h"
#include "analytics/VirIvovurere.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareModule.h"
#include "share/ShareNotices.h"
#include "share/detail/CommentListCell.h"
#include "share/detail/PraiseAnimation.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Builds the JSON of post 88, the answer the tests script for the detail request. With
// shownComment() for list rows and shownPage() for the list around them it forms the server side
// of a test. The author decides which bar the screen shows: "1234" is treated as the user's own
// post, "7" as someone else's.
QJsonObject shownPost(const QString &type, const QString &author, const QJsonObject &extra = {})
{
    // The id matches the 88 that open() routes to and that the scripted addresses end in. A
    // commentCount of 25 is larger than any list the tests load, so a count taken from the list
    // size can't pass for the server's count.
    QJsonObject s{{"id", 88},
                  {"type", type},
                  {"titleName", "标题"},
                  {"streamContent", "<p>正文</p>"},
                  {"createBy", author},
                  {"userNickname", "作者"},
                  {"createDate", "2026-12-01 09:30:00"},
                  {"commentCount", 25},
                  {"praiseCount", 0}};
    // Runs after the defaults are in place: insert() replaces the value of a key already there, so
    // an entry in extra wins over the default of the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// Builds one comment row. The id also appears in the text, and the writer defaults to "7"; the
// answers to a created comment pass "1234", the user's own id.
QJsonObject shownComment(int id, const QString &user = QStringLiteral("7"))
{
    return QJsonObject{{"id", id},
                       {"userId", user},
                       {"userNickname", QStringLiteral("评论者%1").arg(user)},
                       {"commentText", QStringLiteral("评论 %1").arg(id)},
                       {"createDate", "2026-12-02 10:00:00"}};
}

// Wraps rows the way the list requests answer them. With last set the list is complete and the
// model asks for no further page; empty content with last set is a finished, empty list.
QJsonObject shownPage(const QJsonArray &content, bool last)
{
    return QJsonObject{{"content", content}, {"lastPage", last}};
}

// A view of the screen by its name (the first of its type without one).
template <class T> T *part(QWidget *screen, const char *name = nullptr)
{
    // findChild() searches the whole tree below the screen and returns null when nothing matches.
    // Most callers use the result at once, so renaming a view's object name crashes the test
    // rather than failing an expectation.
    return name ? screen->findChild<T *>(QString::fromLatin1(name)) : screen->findChild<T *>();
}

// Keeps the order of the buttons, so comparing the result with a list checks their sequence as
// well as their titles.
QStringList titles(const QList<Button *> &buttons)
{
    QStringList out;
    for (Button *b : buttons)
        out << b->title();
    return out;
}

class DetailTest : public ShareScreenTest
{
protected:
    // Opens post 88 as the given type and returns before its answers are waited for. Script the
    // server first, and wait on the model before reading loaded data.
    ShareDetailViewController *open(const QString &type)
    {
        // The screen is made by its registered names and route parameters, not by its constructor,
        // so these tests also cover that the names and keys still lead to this class. The cast
        // gives null if another class is registered there.
        auto *screen = qobject_cast<ShareDetailViewController *>(ScreenRegistry::instantiate(
            QStringLiteral("ShareModule"), QStringLiteral("ShareDetailViewController"),
            {{RouteKey::streamId, "88"}, {RouteKey::strBlogType, type}}));
        // A plain controller sits at the root so the detail screen is pushed on top of something
        // and can be popped again, as the tests about leaving it need.
        show<NavigationController>(new ViewController);
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }

    // A blog with one full last page of ten comments, laid out: enough to
    // scroll through.
    ShareDetailViewController *openBlogWithTenComments()
    {
        // The author is "7", so the post counts as someone else's.
        server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
        QJsonArray rows;
        for (int i = 1; i <= 10; ++i)
            rows.append(shownComment(i));
        // Marked as the last page, so scrolling to the end during a test can't bring in more rows
        // and change the height of the list.
        server->on("POST", rest("mobile/blogComment/commentList"), Reply::json(shownPage(rows, true)));
        ShareDetailViewController *screen = open(QStringLiteral("blog"));
        // A timeout gives null instead of a half-loaded screen; callers must assert on the result
        // before they use it.
        if (!waitUntil([&] { return screen->model()->comments().size() == 10; }))
            return nullptr;
        // The model has its rows before the table has laid them out. Callers read maximumOffset()
        // and set offsets right away, which needs the finished layout.
        drainEvents();
        return screen;
    }
};

} // namespace

TEST_F(DetailTest, EachKindOpensWithItsTitleBarAndList)
{
    // One kind of post: what is asked of the server, what it answers and what the screen must then
    // show.
    struct Case
    {
        // The route's blog type, which picks the address to load from, the title and the bar.
        const char *type;
        // The detail address this type must load from. "blog" and "vote" share one, while "qa" and
        // "activity" have their own.
        const char *path;
        QJsonObject reply;
        const char *title;
        // Expected titles in the order shownBottomButtons() gives them.
        QStringList buttons;
        ShareDetailModel::ListKind list;
    };
    // A question carries answerCount where a post has commentCount. Its author "1234" is the user,
    // hence 删除 in the bar expected below.
    const QJsonObject question{{"id", 88}, {"titleName", "问题"}, {"createBy", "1234"}, {"answerCount", 3}};
    // The two "blog" cases differ only in the author: "7" gives 打赏 as the first button and "1234"
    // gives 删除. The activity is also by "1234" yet shows neither, so its bar has two buttons
    // instead of three.
    const Case cases[] = {
        {"blog",
         "mobile/blog/88",
         shownPost("blog", "7"),
         "分享正文",
         {"打赏", "评论", "赞"},
         ShareDetailModel::ListKind::Comments},
        {"blog",
         "mobile/blog/88",
         shownPost("blog", "1234"),
         "分享正文",
         {"删除", "评论", "赞"},
         ShareDetailModel::ListKind::Comments},
        {"vote",
         "mobile/blog/88",
         shownPost("vote", "7"),
         "投票正文",
         {"打赏", "评论", "赞"},
         ShareDetailModel::ListKind::Comments},
        {"qa",
         "mobile/3.0/question/88",
         question,
         "问答正文",
         {"删除", "邀请回答", "添加回答"},
         ShareDetailModel::ListKind::Answers},
        {"activity",
         "mobile/3.0/activity/88",
         QJsonObject{{"id", 88}, {"titleName", "活动"}, {"createBy", "1234"}},
         "活动详情",
         {"评论", "赞"},
         ShareDetailModel::ListKind::Comments},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Three cases answer at the same blog address with different posts, so the scripts of the
        // case before must go first.
        server->clearScripts();
        server->clearRequests();
        server->on("GET", rest(QString::fromLatin1(c.path)), Reply::json(c.reply));
        // The three list addresses are scripted in every round with an empty last page, so
        // whichever list the type asks for finds an answer.
        server->on("*", rest("mobile/blogComment/commentList"), Reply::json(shownPage({}, true)));
        server->on("*", rest("mobile/3.0/activity/comment/list"), Reply::json(shownPage({}, true)));
        server->on("*", rest("mobile/3.0/answer/list"), Reply::json(shownPage({}, true)));
        ShareDetailViewController *screen = open(QString::fromLatin1(c.type));
        // blog() is null until the detail request is answered; title, bar and list kind can be
        // checked only after that.
        WAIT_FOR(screen->model()->blog() != nullptr);
        drainEvents();
        EXPECT_EQ(part<Label>(screen, "titleLabel")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(titles(screen->shownBottomButtons()), c.buttons);
        EXPECT_EQ(screen->model()->listKind(), c.list);
        // The button is hidden for a question, the one kind with an answer list, and shown for the
        // rest.
        EXPECT_EQ(part<Button>(screen, "moreButton")->isHidden(),
                  c.list == ShareDetailModel::ListKind::Answers);
        // Each shown button takes an equal part of the width.
        const QList<Button *> shown = screen->shownBottomButtons();
        // Widget widths are whole pixels, hence the tolerance of 1: three buttons share 320 as
        // 106.67 apiece, two as 160.
        EXPECT_NEAR(shown.first()->width(), 320.0 / shown.size(), 1);
        // Ends this case's navigation before open() makes the next one. The screen pointer must
        // not be used after this.
        delete navigation;
        drainEvents();
    }
}

TEST_F(DetailTest, CommentsPageAndCountsFollowTheServer)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    QJsonArray first;
    for (int i = 1; i <= 10; ++i)
        first.append(shownComment(i));
    // Two answers in order: page one with ten rows and more to come, then a last page with a
    // single row.
    server->on(
        "POST", rest("mobile/blogComment/commentList"),
        QList<Reply>{Reply::json(shownPage(first, false)), Reply::json(shownPage({shownComment(11)}, true))});
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->comments().size() == 10);
    // With page one loaded the next to ask for is 2, the number the request below must carry.
    EXPECT_EQ(screen->model()->nextPage(ShareDetailModel::ListKind::Comments), 2);
    // Called twice in a row without events between, so the second call arrives while the first
    // request is still out and must be dropped.
    screen->footerRereshing();
    // One page request at a time.
    screen->footerRereshing();
    // Ten rows from page one and one from page two.
    WAIT_FOR(screen->model()->comments().size() == 11);
    drainEvents();
    const auto pages = server->requestsTo(rest("mobile/blogComment/commentList"));
    // Page one and page two. A third request would mean the second footer call got through.
    ASSERT_EQ(pages.size(), 2);
    // Going through a variant accepts the page number as a JSON number or as a string.
    EXPECT_EQ(pages[1].json["pageInfo"].toObject()["pageNumber"].toVariant().toString(), QStringLiteral("2"));
    EXPECT_EQ(pages[1].json["blogId"].toString(), QStringLiteral("88"));
    // The lastPage flag of the second answer must reach both the model and the table's footer.
    EXPECT_TRUE(screen->model()->isCompleted(ShareDetailModel::ListKind::Comments));
    EXPECT_TRUE(part<TableView>(screen, "detailTable")->hasNoMoreData());

    // A comment on the post: 25 comments, 10 loaded, makes 26.
    server->on("POST", rest("mobile/blogComment/create"), Reply::json(shownComment(99, "1234")));
    screen->sendTextAction(QStringLiteral("你好"));
    WAIT_FOR(screen->model()->comments().size() == 12);
    // The count goes from the server's 25 to 26, although the list holds just 12 rows: it must not
    // be recomputed from what is loaded.
    EXPECT_EQ(screen->model()->blog()->nCommentCount, 26);
    // A new comment goes to the front of the list, not behind the pages already loaded.
    EXPECT_EQ(screen->model()->comments().first()->strID, QStringLiteral("99"));
    const auto sent = server->requestsTo(rest("mobile/blogComment/create"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json["commentHtml"].toString(), QStringLiteral("你好"));
    // A comment on the post itself leaves the key out altogether; an empty parentId would fail
    // here.
    EXPECT_TRUE(sent[0].json["parentId"].isUndefined());

    // A reply goes to its comment once, then the target is gone.
    screen->model()->setParentCommentID(QStringLiteral("3"));
    screen->sendTextAction(QStringLiteral("回复你"));
    WAIT_FOR(server->countOf(rest("mobile/blogComment/create")) == 2);
    // If the target stayed set, the next plain comment would go out as a reply to comment 3.
    WAIT_FOR(screen->model()->parentCommentID().isEmpty());
    EXPECT_EQ(server->requestsTo(rest("mobile/blogComment/create"))[1].json["parentId"].toString(),
              QStringLiteral("3"));

    // Deleting takes one off the server's count.
    server->on("GET", rest("mobile/blogComment/delete/99"), Reply::json(QJsonObject{}));
    // Read from the model rather than written as a number, since the reply just sent may have
    // moved the count too.
    const qint64 before = screen->model()->blog()->nCommentCount;
    screen->deleteCommentAction(screen->model()->comments().first());
    WAIT_FOR(screen->model()->blog()->nCommentCount == before - 1);
    // Changed counts leave a notice for the screen this one was opened from, so its row can
    // follow.
    EXPECT_EQ(screen->model()->openerNotice(), ShareDetailModel::OpenerNotice::Counts);

    // An empty text sends nothing.
    screen->sendTextAction(QString());
    drainEvents();
    // Still the two requests from before, the comment and the reply; the third would be the empty
    // one.
    EXPECT_EQ(server->countOf(rest("mobile/blogComment/create")), 3 - 1);
}

// Switching 评论/赞 leaves the tabs where they were on the page, however
// short the list now shown: at the top once the post has scrolled away.
TEST_F(DetailTest, SwitchingListsKeepsTheTabsInPlace)
{
    // Ten comments make a list long enough to scroll past the header, while the praises stay
    // empty. That difference in length is what could move the tabs.
    ShareDetailViewController *screen = openBlogWithTenComments();
    ASSERT_NE(screen, nullptr);
    auto *table = part<TableView>(screen, "detailTable");
    // The offset at which the header has just scrolled away and the tabs stand at the top.
    const double header = screen->tableHeaderHeight();
    // Makes sure the largest offset used below can be reached; a clamped offset would make the
    // expected positions meaningless.
    ASSERT_GT(table->maximumOffset(), header + 100);
    using ListKind = ShareDetailModel::ListKind;
    const struct
    {
        const char *name;
        double offset;  // on the comments when the praises are chosen
        double praises; // where the praises show, and the comments again
    } cases[] = {
        {"the post scrolled away", header + 100, header},
        {"the post still showing", header / 2, header / 2},
    };
    // The praises show at the smaller of the old offset and the header height. With a header of
    // 300, an offset of 400 becomes 300, while 150 stays 150.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        table->setContentOffset(c.offset);
        screen->switchBottomList(ListKind::Praises);
        ASSERT_EQ(screen->model()->listKind(), ListKind::Praises);
        // The empty list alone would not fill the page at these offsets, so the position has to be
        // kept on purpose.
        EXPECT_EQ(screen->model()->praises().size(), 0) << "the post has no praise: a short list";
        EXPECT_DOUBLE_EQ(table->contentOffset(), c.praises);
        screen->switchBottomList(ListKind::Comments);
        // Going back keeps the place the praises had. It does not return to the deeper offset the
        // comments were at before.
        EXPECT_DOUBLE_EQ(table->contentOffset(), c.praises);
    }
}

// Takes the path a user takes: tapping a comment opens its sheet, the sheet's button sets the
// reply target, and sending the text uses that target.
TEST_F(DetailTest, TheFirstReplyOfThePageGoesToItsComment)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    // The comment's id 3 is the parentId expected in the request at the end.
    server->on("POST", rest("mobile/blogComment/commentList"),
               Reply::json(shownPage({shownComment(3)}, true)));
    server->on("POST", rest("mobile/blogComment/create"), Reply::json(shownComment(99, "1234")));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->comments().size() == 1);
    // "回复" from the comment's sheet; the comment bar is made on this
    // first use.
    screen->tapCommentView(screen->model()->comments().first());
    ASSERT_NE(lastAlert(), nullptr);
    // Index 1 is the sheet's 回复 button; if the sheet's buttons are reordered, this index must
    // follow.
    lastAlert()->dismissWithClickedButtonIndex(1, false);
    drainEvents();
    // The target must be in place before the text is sent, and must survive the comment bar being
    // made for the first time.
    EXPECT_EQ(screen->model()->parentCommentID(), QStringLiteral("3"));
    screen->sendTextAction(QStringLiteral("回复你"));
    WAIT_FOR(server->countOf(rest("mobile/blogComment/create")) == 1);
    EXPECT_EQ(server->requestsTo(rest("mobile/blogComment/create"))[0].json["parentId"].toString(),
              QStringLiteral("3"));
}

TEST_F(DetailTest, PraiseAndUnpraiseThePost)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    server->on("*", rest("mobile/blogComment/commentList"), Reply::json(shownPage({}, true)));
    // One address both praises and takes the praise back; the answer tells which. An id such as
    // 501 means praised, an empty id means not praised. The three answers serve the praise and the
    // two unpraises below, in that order.
    server->on("GET", rest("mobile/blog/mentionBlog/88"),
               QList<Reply>{Reply::json(QJsonObject{{"id", 501}}), Reply::json(QJsonObject{{"id", ""}}),
                            Reply::json(QJsonObject{{"id", ""}})});
    // The list of those who praised, loaded for the check that praises() has one entry.
    server->on("POST", rest("mobile/blog/mention/users"),
               Reply::json(shownPage({QJsonObject{{"id", 1234}, {"aliasName", "我"}}}, true)));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->blog() != nullptr);
    // The opener's own record of the post, kept apart from the model's blog() so its count can
    // change later than the one on this screen.
    auto original = screen->model()->original();

    screen->bottomButtonAction(ShareDetailViewController::BottomButton::Praise);
    WAIT_FOR(screen->model()->blog()->strMentionID == QStringLiteral("501"));
    // The server sends no new count with its answer: the screen adds one to the 0 it loaded.
    EXPECT_EQ(screen->model()->blog()->nPraiseCount, 1);
    EXPECT_TRUE(part<PraiseAnimation>(screen, "postPraiseAnimation")->isPlaying());
    // The opener learns after the animation.
    EXPECT_EQ(original->nPraiseCount, 0);
    WAIT_FOR(original->nPraiseCount == 1);
    EXPECT_EQ(screen->model()->openerNotice(), ShareDetailModel::OpenerNotice::Counts);
    WAIT_FOR(screen->model()->praises().size() == 1);

    // Unpraising twice never goes below 0. Each is answered before the next
    // (one the same as a write on its way is not sent).
    for (int i = 0; i < 2; ++i) {
        // Counted before the tap, so the wait below is for the request of this round and not an
        // earlier one.
        const int asked = server->countOf(rest("mobile/blog/mentionBlog/88"));
        screen->bottomButtonAction(ShareDetailViewController::BottomButton::Praise);
        WAIT_FOR(server->countOf(rest("mobile/blog/mentionBlog/88")) == asked + 1);
        // The request having arrived is not enough. While the write is unanswered the same tap
        // would be dropped, and the second round would wait for a request that never comes.
        WAIT_FOR(!screen->model()->isBusy());
        drainEvents();
    }
    WAIT_FOR(screen->model()->blog()->strMentionID.isEmpty());
    // The first round takes 1 down to 0; the second also gets an empty id and must leave it at 0,
    // not -1.
    EXPECT_EQ(screen->model()->blog()->nPraiseCount, 0);
    EXPECT_EQ(original->nPraiseCount, 0);
    EXPECT_EQ(screen->model()->lastPraise(), 1);
}

// Normally the opener's record changes when the animation ends. Leaving earlier must do that work
// at once, and must do it only once.
TEST_F(DetailTest, LeavingDuringThePraiseAnimationStillTellsTheOpener)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    server->on("*", rest("mobile/blogComment/commentList"), Reply::json(shownPage({}, true)));
    server->on("GET", rest("mobile/blog/mentionBlog/88"), Reply::json(QJsonObject{{"id", 501}}));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->blog() != nullptr);
    auto original = screen->model()->original();
    // Counts the refresh notices. The observer's callback holds a reference to this local, so it
    // must be removed before the test returns.
    int posted = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(ShareNotices::kRefreshShareListFromDetail, &observer,
                                                    [&posted](const Notification &) { ++posted; });
    screen->bottomButtonAction(ShareDetailViewController::BottomButton::Praise);
    // The praise's answer, which starts the 1.6 s animation; the page is
    // left at once, in the animation unless the test process was starved.
    WAIT_FOR(!screen->model()->blog()->strMentionID.isEmpty());
    // Popping is the event under test: the end of the animation can no longer be relied on to pass
    // the praise on.
    navigation->popViewController(false);
    drainEvents();
    // Exactly one: leaving and the end of the animation must not both post the notice.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(original->nPraiseCount, 1);
    // The centre outlives this test, while the observer and the counter are locals.
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(DetailTest, PraisingACommentPlaysOnceAndResetsItsOwnRecord)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    server->on("POST", rest("mobile/blogComment/commentList"),
               Reply::json(shownPage({shownComment(1), shownComment(2)}, true)));
    // The answer's id 7 differs from the comment's own id 1, which shows below which of the two is
    // stored.
    server->on("GET", rest("mobile/blogComment/mention/1"), Reply::json(QJsonObject{{"id", 7}}));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->comments().size() == 2);
    // Holds the record itself, not its row, so it can still be checked after the cell has moved on
    // to another comment.
    auto praised = screen->model()->comments().first();
    screen->praiseComment(praised);
    // The count stays; the praise state lasts only as long as the animation,
    // which a starved test process can miss.
    WAIT_FOR(praised->nPraiseCount == 1);
    // For a comment the mark of having praised it is its own id, "1" here, not the id 7 from the
    // answer. A post instead stores the id it is sent.
    EXPECT_EQ(praised->strMentionID, praised->strID);
    // Section 0, row 0: the praised comment's row. The result is null if that row has no cell at
    // the moment.
    auto *cell = qobject_cast<CommentListCell *>(part<TableView>(screen, "detailTable")->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The row plays the praise, then shows another comment before the
    // animation ends: the reset still belongs to the praised one.
    praised->praiseState = 1;
    cell->setEntity(praised);
    EXPECT_TRUE(cell->praiseAnimation->isPlaying());
    // Tables reuse cells, so one can change its comment in mid-animation. A reset through the
    // cell's current entity would clear the wrong record and leave the praised one at 1, to play
    // again when next shown.
    cell->setEntity(screen->model()->comments().at(1));
    WAIT_FOR(praised->praiseState == 0);
    EXPECT_EQ(screen->model()->comments().at(1)->praiseState, 0);
}

// Each comment row shows its writer's picture, from the address the comment
// names under the server's base, the user's own comment too.
TEST_F(DetailTest, CommentRowsShowTheirWritersPictures)
{
    // The server has the picture under /kvr, while the comment names it without that part; the
    // loader must put the base in front.
    server->on("GET", "/kvr/upload/img/avatar-7.png", Reply::text(pngOf(Qt::red), 200, "image/png"));
    // A picture left in memory by an earlier test would be shown without asking this server.
    ImageLoader::shared().clearMemory();
    QJsonObject withPicture = shownComment(1);
    withPicture.insert("userImgUrl", "/upload/img/avatar-7.png");
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    server->on("POST", rest("mobile/blogComment/commentList"),
               Reply::json(shownPage({withPicture, shownComment(2)}, true)));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->comments().size() == 2);
    TableView *table = part<TableView>(screen, "detailTable");
    // The picture arrives after the rows do. The cell is looked up anew on each try, since the
    // table may not have it yet or may have replaced it.
    ASSERT_TRUE(waitUntil([&] {
        auto *cell = qobject_cast<CommentListCell *>(table->cellForRow({0, 0}));
        return cell && cell->imgViewHeader->image().size() == QSize(8, 8);
    }));
    // A comment without a picture keeps the placeholder.
    auto *bare = qobject_cast<CommentListCell *>(table->cellForRow({0, 1}));
    ASSERT_NE(bare, nullptr);
    // The size tells the two apart: the served picture is 8 by 8 and the placeholder is not. This
    // also catches a picture carried over from the row above.
    EXPECT_NE(bare->imgViewHeader->image().size(), QSize(8, 8));
}

// The bar's buttons act on the loaded post, so without one the bar stays hidden and blog() stays
// null.
TEST_F(DetailTest, AFailedLoadKeepsTheBarHidden)
{
    server->on("GET", rest("mobile/blog/88"), Reply::json(QJsonObject{{"msg", "没有了"}}, 500));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    // The alert marks the point where the failure has been handled; checking earlier would pass
    // simply because nothing had loaded yet.
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(screen->model()->blog(), nullptr);
    EXPECT_TRUE(part<QWidget>(screen, "bottomBar")->isHidden());
}

TEST_F(DetailTest, TipsGoOutOncePerOpening)
{
    // Pins the index of each coin to its amount; the taps below pass an index and the request must
    // carry the amount.
    EXPECT_EQ((QStringList{RewardView::amountOf(0), RewardView::amountOf(1), RewardView::amountOf(2)}),
              (QStringList{"10", "20", "50"}));
    server->on("GET", rest("mobile/blog/88"), Reply::json(shownPost("blog", "7")));
    server->on("*", rest("mobile/blogComment/commentList"), Reply::json(shownPage({}, true)));
    server->on("POST", rest("mobile/webUser/integral/maintain"), Reply::json(QJsonObject{}));
    ShareDetailViewController *screen = open(QStringLiteral("blog"));
    WAIT_FOR(screen->model()->blog() != nullptr);
    // The same button deletes one's own post and tips someone else's. The author here is "7", so
    // it opens the tip view.
    screen->bottomButtonAction(ShareDetailViewController::BottomButton::DeleteOrReward);
    EXPECT_TRUE(part<RewardView>(screen)->bShow);
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_POPUP);

    // Two quick taps: one tip.
    part<RewardView>(screen)->touchUpInside(2);
    part<RewardView>(screen)->touchUpInside(0);
    WAIT_FOR(!part<RewardView>(screen)->bShow);
    // Waits until no request is open, so a second tip would have been counted by now.
    WAIT_FOR(nothingInFlight());
    const auto tips = server->requestsTo(rest("mobile/webUser/integral/maintain"));
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips[0].json["integral"].toString(), QStringLiteral("50"));
    EXPECT_EQ(tips[0].json["receiver"].toString(), QStringLiteral("7"));
    EXPECT_EQ(tips[0].json["refId"].toString(), QStringLiteral("88"));
    // The key must be absent, not empty.
    EXPECT_TRUE(tips[0].json["remark"].isUndefined());
    // Closing the tip view has to give back the page name that opening it had set to the popup's.
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_OTHER);

    // Opened again, the coins take a tap again.
    screen->bottomButtonAction(ShareDetailViewController::BottomButton::DeleteOrReward);
    part<RewardView>(screen)->touchUpInside(0);
    WAIT_FOR(server->countOf(rest("mobile/webUser/integral/maintain")) == 2);

    // One's own post is refused here.
    screen->model()->blog()->strCreateBy = QStringLiteral("1234");
    part<RewardView>(screen)->doReward(QStringLiteral("10"));
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("不能给自己的分享打赏"));
    WAIT_FOR(nothingInFlight());
    // Still the two earlier tips: the refusal comes before a request is made.
    EXPECT_EQ(server->countOf(rest("mobile/webUser/integral/maintain")), 2);
}

TEST_F(DetailTest, QuestionsInviteAnswerersAndTakeNewAnswersFirst)
{
    // Someone else's question with 3 answers, the number the count of 4 at the end starts from.
    server->on(
        "GET", rest("mobile/3.0/question/88"),
        Reply::json(QJsonObject{{"id", 88}, {"titleName", "问题"}, {"createBy", "7"}, {"answerCount", 3}}));
    server->on("*", rest("mobile/3.0/answer/list"), Reply::json(shownPage({}, true)));
    server->on("POST", rest("mobile/3.0/question/invite"), Reply::json(QJsonObject{{"id", 1}}));
    ShareDetailViewController *screen = open(QStringLiteral("qa"));
    WAIT_FOR(screen->model()->blog() != nullptr);
    auto original = screen->model()->original();

    screen->bottomButtonAction(ShareDetailViewController::BottomButton::InviteAnswer);
    drainEvents();
    auto *picker = qobject_cast<ChooseUserViewController *>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->chooseUserType(), ChooseUserTypeInvite);
    // The picker hands its result back through its delegate, so the screen must have set itself
    // there. The calls to completeChooseUserAction() below play the picker's part.
    EXPECT_EQ(picker->delegate(), screen);
    navigation->popViewController(false);
    drainEvents();

    // No one chosen: refused without a request.
    screen->completeChooseUserAction({}, nullptr);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("请选择邀请的人"));
    // Dismissed so that the next wait for a visible alert is met by the new alert and not by this
    // one.
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    QList<std::shared_ptr<UserVo>> users;
    for (const char *id : {"5", "6"}) {
        users.append(std::make_shared<UserVo>());
        users.last()->strUserID = QString::fromLatin1(id);
    }
    screen->completeChooseUserAction(users, nullptr);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("邀请成功"));
    const auto invites = server->requestsTo(rest("mobile/3.0/question/invite"));
    // One request for two attempts: the empty choice sent nothing.
    ASSERT_EQ(invites.size(), 1);
    // The ids are joined by commas in the order they were chosen.
    EXPECT_EQ(invites[0].json["askUsers"].toString(), QStringLiteral("5,6"));
    EXPECT_EQ(invites[0].json["id"].toString(), QStringLiteral("88"));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);

    // The answer editor opens by name for this question; its answer goes first.
    auto opened = std::make_shared<QVariantMap>();
    // Registers a factory that returns a plain controller and keeps the parameters, so the test
    // sees what the editor would be given without building it.
    ScreenRegistry::add(QStringLiteral("ShareModule"), QStringLiteral("EditShareBodyViewController"),
                        [opened](const QVariantMap &parameters) -> ViewController * {
                            *opened = parameters;
                            return new ViewController;
                        });
    screen->bottomButtonAction(ShareDetailViewController::BottomButton::AddAnswer);
    drainEvents();
    EXPECT_EQ(opened->value(RouteKey::editShareBodyType).toInt(), 1);
    EXPECT_EQ(opened->value(RouteKey::strRefID).toString(), QStringLiteral("88"));
    navigation->popViewController(false);
    drainEvents();
    auto answer = std::make_shared<BlogVo>();
    answer->streamId = QStringLiteral("900");
    // Published, whether or not its editor is still open; one to another
    // question, or with no record, changes nothing.
    const auto published = [](const QString &question, const std::shared_ptr<BlogVo> &record) {
        NotificationCenter::defaultCenter().postNotification(
            UiNotices::kAnswerPublished,
            QVariantMap{{QStringLiteral("question"), question},
                        {QStringLiteral("answer"), QVariant::fromValue(record)}});
    };
    published(QStringLiteral("88"), answer);
    published(QStringLiteral("88"), nullptr);
    published(QStringLiteral("89"), std::make_shared<BlogVo>());
    // Three notices, one answer: the second has no record and the third names question 89. Only
    // the first matches 88 and carries an answer.
    ASSERT_EQ(screen->model()->answers().size(), 1);
    EXPECT_EQ(screen->model()->answers().first(), answer);
    // 3 from the server plus the one accepted notice; had the other two counted, this would be 6.
    EXPECT_EQ(screen->model()->blog()->nCommentCount, 4);
    // The row it was opened from counts the answer too.
    EXPECT_EQ(screen->model()->openerNotice(), ShareDetailModel::OpenerNotice::Counts);
    EXPECT_EQ(original->nCommentCount, 4);
}

TEST_F(DetailTest, BarsLeaveWhileReadingDownAndComeBackUp)
{
    ShareDetailViewController *screen = openBlogWithTenComments();
    ASSERT_TRUE(screen);
    TableView *table = part<TableView>(screen, "detailTable");

    // Emitted by hand to mark the start of a drag; the offset set next plays its movement.
    emit table->willBeginDragging();
    table->setContentOffset(120, false);
    // A double negative: the bars must be moving already, within the call that changed the offset.
    // Without this check the wait below could pass before anything had started.
    EXPECT_FALSE(!screen->barsAnimating());
    WAIT_FOR(!screen->barsAnimating());
    EXPECT_TRUE(screen->barsHidden());
    // The bar's lower edge lies above the screen, so no strip of it is left showing; the bottom
    // bar likewise starts at or below the screen's end.
    EXPECT_LT(part<QWidget>(screen, "navBar")->geometry().bottom(), 0);
    EXPECT_GE(part<QWidget>(screen, "bottomBar")->y(), screen->height());
    // With the bars away the table takes the whole screen, not just the space between them.
    EXPECT_EQ(table->geometry(), screen->rect());

    emit table->willBeginDragging();
    // From 120 back to 60: the direction of the move counts, as the table is still well away from
    // the top.
    table->setContentOffset(60, false);
    WAIT_FOR(!screen->barsAnimating());
    EXPECT_FALSE(screen->barsHidden());
    EXPECT_EQ(part<QWidget>(screen, "navBar")->y(), 0);
    // QRect::bottom() is top + height - 1, so a bar flush with the screen's end has its bottom at
    // height - 1.
    EXPECT_EQ(part<QWidget>(screen, "bottomBar")->geometry().bottom(), screen->height() - 1);
    EXPECT_EQ(table->y(), int(NAV_BAR_HEIGHT));
}

TEST_F(DetailTest, BarsComeBackOnTheWayBackFromAScreenItOpened)
{
    ShareDetailViewController *screen = openBlogWithTenComments();
    ASSERT_TRUE(screen);
    TableView *table = part<TableView>(screen, "detailTable");
    table->setContentOffset(120, false);
    WAIT_FOR(!screen->barsAnimating());
    ASSERT_TRUE(screen->barsHidden());
    // Leaves with the bars hidden and comes back without any scrolling, so only the return itself
    // can bring them back.
    navigation->pushViewController(new ViewController, false);
    drainEvents();
    navigation->popViewController(false);
    drainEvents();
    EXPECT_FALSE(screen->barsHidden());
    EXPECT_EQ(part<QWidget>(screen, "navBar")->y(), 0);
    EXPECT_EQ(part<QWidget>(screen, "bottomBar")->geometry().bottom(), screen->height() - 1);
}

TEST_F(DetailTest, BarsComeBackOnTheFirstMoveUpWithoutADrag)
{
    // A page in the header (an activity's body) moves the table by itself.
    ShareDetailViewController *screen = openBlogWithTenComments();
    ASSERT_TRUE(screen);
    TableView *table = part<TableView>(screen, "detailTable");
    // Both offsets must be reachable, or the second round would not move as far as it says.
    ASSERT_GT(table->maximumOffset(), 300);
    // Round one goes to 120 and up to 80, round two from there to 300 and up to 260. At 260 the
    // bars can't be back merely because the top is near.
    for (const double down : {120.0, 300.0}) {
        SCOPED_TRACE(down);
        table->setContentOffset(down, false);
        WAIT_FOR(!screen->barsAnimating());
        EXPECT_TRUE(screen->barsHidden());
        table->setContentOffset(down - 40, false);
        WAIT_FOR(!screen->barsAnimating());
        EXPECT_FALSE(screen->barsHidden()) << "the first move up brings the bars back, far from the top";
    }
}

TEST_F(DetailTest, WheelKeysAndDragsMoveTheBarsAlike)
{
    ShareDetailViewController *screen = openBlogWithTenComments();
    ASSERT_TRUE(screen);
    TableView *table = part<TableView>(screen, "detailTable");
    ASSERT_GT(table->maximumOffset(), 300);

    // Qt counts 120 units of angle for one notch, and a negative delta scrolls down. NoScrollPhase
    // marks a plain mouse wheel. sendEvent() delivers at once, so the event may live on the stack.
    const auto wheel = [table](int notches) {
        const QPointF at(160, 200);
        QWheelEvent event(at, table->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table, &event);
    };
    // One way of scrolling, as a pair of moves: down must hide the bars and up must bring them
    // back.
    const struct
    {
        const char *way;
        std::function<void()> down;
        std::function<void()> up;
    } ways[] = {
        {"wheel",
         [&] {
             wheel(-1);
             wheel(-2);
         },
         [&] { wheel(1); }},
        {"keys", [&] { QTest::keyClick(table, Qt::Key_PageDown); },
         [&] { QTest::keyClick(table, Qt::Key_Up); }},
        {"drag",
         [&] {
             // The content follows the finger: moving it from 400 up to 250 scrolls 150 down the
             // page. In the way back, 200 to 260 scrolls up by 60.
             table->beginDrag(QPointF(160, 400));
             table->dragTo(QPointF(160, 250));
             table->endDrag();
         },
         [&] {
             table->beginDrag(QPointF(160, 200));
             table->dragTo(QPointF(160, 260));
             table->endDrag();
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // Made before the move so the signal can't be missed. The wheel and the keys must give
        // didEndDragging as well, or the waits below time out for them.
        QSignalSpy ended(table, &TableView::didEndDragging);
        way.down();
        // Bars at rest alone could also mean that they have not started, so the end of the
        // scrolling is required too.
        WAIT_FOR(!screen->barsAnimating() && !ended.isEmpty());
        EXPECT_TRUE(screen->barsHidden());
        EXPECT_LT(part<QWidget>(screen, "navBar")->geometry().bottom(), 0);
        // Cleared so the next wait needs the end of the upward move, not the one already recorded.
        ended.clear();
        way.up();
        WAIT_FOR(!screen->barsAnimating() && !ended.isEmpty());
        EXPECT_FALSE(screen->barsHidden()) << "scrolling back up brings the bars back";
        EXPECT_EQ(part<QWidget>(screen, "navBar")->y(), 0);
        // Back to the top for the next way.
        table->setContentOffset(0);
        WAIT_FOR(!screen->barsAnimating());
    }
}

TEST_F(DetailTest, AnActivityLogsItsPageWhileShown)
{
    server->on("POST", QStringLiteral("/ZuriveVirovadid/api/v1/analytics/saveClientData"),
               Reply::json(QJsonObject{{"code", "10000"}}));
    // The analytics keep shared state across the process; starting afresh keeps settings from an
    // earlier test out of this one.
    VirIvovurere::resetSharedIntance();
    MAGlobal::resetSettings();
    // Points the analytics at the fake server, so their uploads go to the address scripted above.
    VirIvovurere::startWithAppkey(QStringLiteral("5e0c4ca5b0d747fdf6aa417693f31039"), 1,
                                  server->baseUrl(QStringLiteral("ZuriveVirovadid")));
    // The session begins when the app becomes active, which happened only once
    // in this process, perhaps for an earlier test.
    VirIvovurere::sharedIntance()->becomeActive();
    server->on("GET", rest("mobile/3.0/activity/88"),
               Reply::json(QJsonObject{{"id", 88}, {"titleName", "活动"}, {"createBy", "7"}}));
    server->on("*", rest("mobile/3.0/activity/comment/list"), Reply::json(shownPage({}, true)));
    ShareDetailViewController *screen = open(QStringLiteral("activity"));
    WAIT_FOR(screen->model()->blog() != nullptr);
    // Sharing an activity out is counted even when the server fails it.
    screen->doShare();
    WAIT_FOR(server->countOf(rest("mobile/snapshot/snapshot")) == 1);
    // The page is left before the log is read, so that its visit is over and can be recorded.
    navigation->popViewController(false);
    drainEvents();
    // Logs are written apart from the calls that cause them; reading the archive before the
    // analytics are idle could miss them.
    WAIT_FOR(VirIvovurere::isIdle());
    const auto pages = VirIvovurere::findArchiveWithKey<ActivityLog>(VirIvovurere::kActivityInfoKey);
    ASSERT_FALSE(pages.isEmpty());
    // The last record is the page just left; others may stand before it.
    EXPECT_EQ(pages.last()->activities, QStringLiteral("activityDetailPage"));
    const auto events = VirIvovurere::findArchiveWithKey<MAEventLog>(VirIvovurere::kEventInfoKey);
    // One share makes one event, even though the share failed.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]->event, QStringLiteral("shareButton"));
    // Clears the shared state again, so a later test does not go on reporting to this test's
    // server.
    VirIvovurere::resetSharedIntance();
    MAGlobal::resetSettings();
}
