// The writes of shares, answers and what is published: their details, rows and the feed.
#include "LeavingEqualsStaying.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "platform/share/ShareClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "publish/share/EditShareBodyModel.h"
#include "publish/share/PublishShareModel.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareHomeModel.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/ShareVoteView.h"
#include "share/rows/StoreCollectionCell.h"
#include "share/search/SearchShareViewController.h"
#include "ui/business/BusinessCommonUi.h"

#include <QPointer>
#include <QTextDocument>

using namespace kerav;
using namespace kerav::test;

namespace {

// A messenger here that takes every share.
class SharingClient : public ShareClient
{
public:
    // WeChatSession is the one platform reported as installed; for any other the answer is false.
    // The share row at the end of the table counts on this when it taps 微信好友.
    bool isClientInstalled(SharePlatform platform) const override
    {
        return platform == SharePlatform::WeChatSession;
    }
    // Calls the outcome before returning, so a share through this client has already ended in
    // Success when share() comes back. Content and options are not looked at.
    void share(SharePlatform platform, const ShareContent &, const ShareOptions &, Outcome outcome) override
    {
        outcome(platform, ShareState::Success);
    }
};

// Taps the button of that title on the sheet shown last, once it shows.
void tapInSheet(const QString &title)
{
    // Looks at the alerts afresh on each call, because sheets come and go between two polls. It
    // gives the index of the first button with the title, or -1 when no alert shows or the last
    // one lacks it.
    const auto button = [&title] {
        const auto alerts = AlertView::visibleAlerts();
        // last() must not be called on an empty list, and before the sheet shows the list may be
        // empty.
        if (!alerts.isEmpty())
            for (int i = 0; i < alerts.last()->numberOfButtons(); ++i)
                if (alerts.last()->buttonTitleAtIndex(i) == title)
                    return i;
        return -1;
    };
    // A failed assertion leaves this helper alone; the step that called it goes on. ASSERT also
    // needs a function that returns void, which is why this one gives nothing back.
    ASSERT_TRUE(waitUntil([&button] { return button() >= 0; })) << title.toStdString();
    // The list and the index are read again after the wait, so the tap goes to the alert that is
    // last at this moment.
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(button(), false);
}

// The first row of the results, once they have come.
ShareListCell *firstShareRow(ViewController *screen)
{
    // The cast is not checked: the screen has to be one that openResults made.
    auto *results = static_cast<SearchShareViewController *>(screen);
    // Three is the number of posts openResults serves, and the two must change together. This is
    // an EXPECT because a function that returns a value cannot use ASSERT, so after a timeout the
    // code below still runs.
    EXPECT_TRUE(waitUntil([results] { return results->aryShare().size() == 3 && nothingInFlight(); }));
    // Section and row are both 0. With the posts in the order served this is post 1 by author 7,
    // the 7 that ends the path of the shield row.
    auto *row = qobject_cast<ShareListCell *>(results->findChild<TableView *>()->cellForRow({0, 0}));
    EXPECT_NE(row, nullptr);
    return row;
}

} // namespace

namespace kerav::test {

// A row gives the write site, the method, path and reply of its request, and a step that sends the
// write and returns a reader of what it left. The reader runs after the step's locals are gone, so
// it captures shared records or a QPointer by value. Building the table sends nothing: requests
// and routes sit inside the lambdas, which lets another test build it just for the site names.
QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::shareRows()
{
    // The shares found for a keyword, two of three by author 7.
    const auto openResults = [this]() -> ViewController * {
        // The phone as the app sets it up, where rows measure their text.
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        const auto share = [](int id, const char *author) {
            return QJsonObject{{"id", id},
                               {"type", "blog"},
                               {"titleName", "节能"},
                               {"createBy", author},
                               {"userNickname", QStringLiteral("作者") + QLatin1String(author)}};
        };
        // Taking author 7 off this list would leave post 2 alone. The route is laid before the
        // screen is made, so its search finds an answer.
        server->on(
            "POST", "/kvr/mobile/blog/fuzzyBlogs",
            Reply::json(QJsonObject{{"content", QJsonArray{share(1, "7"), share(2, "8"), share(3, "7")}},
                                    {"lastPage", true}}));
        auto keyword = std::make_shared<TagVo>();
        keyword->strTagName = QStringLiteral("节能");
        auto *results = new SearchShareViewController;
        // Page type and keyword are both set before the screen is handed over, while nothing has
        // shown it yet.
        results->setStrPageType(QStringLiteral("hotSearch"));
        results->setTagVo(keyword);
        return results;
    };
    // The detail of post 88 as a list's row opens it.
    const auto openDetail = [this]() -> ViewController * {
        // The routes for the post come first, so that whatever the detail loads finds its reply.
        routePost();
        auto *detail = new ShareDetailViewController;
        detail->setM_originalBlogVo(post88());
        return detail;
    };
    // Gives the detail's own model once its post is there and no request is out, so a praise
    // starts from a loaded post and is not mixed with the loading. The cast is unchecked: use it
    // just in rows that name openDetail.
    const auto detailOf = [](ViewController *screen) {
        ShareDetailModel *model = static_cast<ShareDetailViewController *>(screen)->model();
        EXPECT_TRUE(waitUntil([model] { return model->blog() != nullptr && nothingInFlight(); }));
        return model;
    };
    return {
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::sendComment", "POST",
         "/kvr/mobile/blogComment/create",
         Reply::json(QJsonObject{{"id", 501}, {"commentText", "好"}, {"userId", "1234"}}),
         [this](ViewController *, ViewController *screen) {
             // This record stands for the one a list's row holds. The detail is opened from it and
             // rowOf reads it afterwards, so it shows what reached the list whether or not the
             // detail is still there.
             const auto original = post88();
             openPost(screen, original)->sendComment(QStringLiteral("好"));
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "GET",
         "/kvr/mobile/blog/delete/88", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // The 88 that ends the path is this post's id; another post here needs another path.
             const auto original = post88();
             openPost(screen, original)->deletePost();
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "GET",
         "/kvr/mobile/blogComment/delete/301", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             auto comment = std::make_shared<CommentVo>();
             // The id is the one field filled in, and it is the 301 that ends the row's path.
             comment->strID = QStringLiteral("301");
             openPost(screen, original)->deleteComment(comment);
             return rowOf(original);
         }},
        {"publish/share/EditShareBodyModel.cpp EditShareBodyModel::publishAnswer", "POST",
         "/kvr/mobile/3.0/answer/save",
         Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}),
         [this](ViewController *root, ViewController *screen) {
             // The question beneath, opened from a list's row.
             const auto original = post88();
             // The type is set on the list's record and also passed to openPost below; keep the
             // two alike, or list and detail disagree on whether post 88 is a question.
             original->setType(QStringLiteral("qa"));
             // Opened on root rather than on the screen that may go, so the question can hear of
             // the answer in both runs. The QPointer keeps nothing alive, so the reader below has
             // to run while root exists.
             QPointer<ShareDetailModel> question = openPost(root, original, "qa");
             auto *editor = new EditShareBodyModel(screen);
             editor->setMode(EditShareBodyModel::Answer);
             // Ties the answer to question 88, the post opened on root just above.
             editor->refID = QStringLiteral("88");
             // The document is destroyed when this step returns, so nothing that happens later can
             // still read the answer's text from it.
             QTextDocument body(QStringLiteral("七点半"));
             editor->setText(&body, QString());
             editor->publishAnswer();
             return [question, original] {
                 QStringList answers;
                 for (const auto &answer : question->answers())
                     answers << answer->streamId;
                 // Three views of the same answer: the ids the question lists, its count of
                 // answers and the notice for its opener. A change that reaches one but not
                 // another shows as a differing line. rowOf(original) gives a function, and the
                 // second pair of brackets calls it now, so its lines are read at the same moment.
                 return QStringList{
                            QStringLiteral("answers: ") + answers.join(u','),
                            QStringLiteral("question: %1 answers").arg(question->blog()->nCommentCount),
                            QStringLiteral("opener told: %1").arg(int(question->openerNotice()))} +
                        rowOf(original)();
             };
         }},
        {"share/feed/ShareHomeModel.cpp ShareHomeModel::signIn", "GET", "/kvr/mobile/webUser/sign",
         Reply::json(QJsonObject{{"lastIntegral", 5}, {"currentIntegral", 1005}}),
         [](ViewController *, ViewController *screen) {
             (new ShareHomeModel(screen))->signIn();
             // The user is fetched when the reader runs, not captured when the write is sent, so
             // it reads whatever record is current by then.
             return [] {
                 const auto me = Common::getCurrentUserVo();
                 return QStringList{QStringLiteral("signed in: %1, points: %2")
                                        .arg(me->bDaySign)
                                        .arg(me->fIntegrationCount)};
             };
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::inviteAnswerers", "POST",
         "/kvr/mobile/3.0/question/invite", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             auto invited = std::make_shared<UserVo>();
             invited->strUserID = QStringLiteral("5");
             openPost(screen, original)->inviteAnswerers({invited});
             // An invitation is given no local trace to compare, hence the empty list and the
             // ServerOnly mark on this row.
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"publish/ComposerModel.cpp ComposerModel::beginPublish", "POST", "/kvr/mobile/blog/create",
         Reply::json(QJsonObject{{"integral", 5}}),
         [](ViewController *, ViewController *screen) {
             // The site is named for ComposerModel::beginPublish, but it is reached through
             // publish() of this model.
             auto *model = new PublishShareModel(screen);
             model->setTitle(QStringLiteral("标题"));
             QTextDocument body(QStringLiteral("正文"));
             model->setBody(&body, QString(), QString());
             model->publish();
             return [] { return QStringList(); };
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::toggleCollect", "POST",
         "/kvr/mobile/store/create", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // The list's own record, as a row collected from its detail.
             const auto original = post88();
             // The same record is passed twice, as the one the detail opens from and as the one to
             // collect, so the reader sees flag and count on the list's own object.
             openPost(screen, original)->toggleCollect(original);
             // arg() writes a bool as a number, so a collected post reads "collected 1".
             return [original] {
                 return QStringList{QStringLiteral("row: collected %1, %2 collections")
                                        .arg(original->bCollection)
                                        .arg(original->nCollectCount)};
             };
         }},
        {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "GET",
         "/kvr/mobile/store/delete/1/88", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The cell is made on the screen that may go and needs just its post before the
             // cancel; the post's id is the 88 that ends the path.
             auto *cell = new StoreCollectionCell(screen);
             cell->blogVo = post88();
             cell->cancelStoreShare();
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"share/rows/ShareVoteView.cpp ShareVoteView::doCommitVote", "POST", "/kvr/mobile/vote/reply",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The post's record, as the feed beneath holds it.
             auto post = post88();
             post->voteVo = std::make_shared<VoteVo>();
             post->voteVo->strID = QStringLiteral("7");
             auto option = std::make_shared<VoteOptionVo>();
             option->nOptionId = 2;
             // Marks option 2 as chosen. The vote itself is read from another field, bAlreadyVote,
             // so choosing alone does not make the reader say "voted".
             option->nSelected = 1;
             post->voteVo->aryVoteOption = {option};
             (new ShareVoteView(post, screen, screen))->doCommitVote(nullptr);
             // Holds the option itself, the same object the post's vote lists, so it can be read
             // after the view is gone.
             return [option] { return QStringList{QStringLiteral("voted: %1").arg(option->bAlreadyVote)}; };
         }},
        {"share/detail/RewardView.cpp RewardView::doReward", "POST", "/kvr/mobile/webUser/integral/maintain",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto post = post88();
             post->strCreateBy = QStringLiteral("1009");
             auto *panel = new RewardView(QRectF(0, 0, 320, 240), screen);
             // The panel gets a function that yields the post instead of the post. The lambda
             // holds the shared pointer by value, so the record lives as long as the panel keeps
             // the function.
             panel->setRewarded(screen, [post] { return post; });
             panel->doReward(QStringLiteral("10"));
             return [] {
                 return QStringList{
                     QStringLiteral("points: %1").arg(Common::getCurrentUserVo()->fIntegrationCount)};
             };
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praisePost", "GET",
         "/kvr/mobile/blog/mentionBlog/88", Reply::json(QJsonObject{{"id", 61}}),
         [detailOf](ViewController *, ViewController *screen) {
             // Praises through the model of the detail already on screen, not through one opened
             // by this step. original() is asked for before the step returns, while that model
             // still exists.
             ShareDetailModel *model = detailOf(screen);
             model->praisePost();
             return rowOf(model->original());
         },
         Trace::Local, openDetail},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praiseCall", "GET",
         "/kvr/mobile/blogComment/mention/301", Reply::json(QJsonObject{{"id", 62}}),
         [detailOf](ViewController *, ViewController *screen) {
             // The comment's record, as another holder of it shows it.
             auto comment = std::make_shared<CommentVo>();
             comment->strID = QStringLiteral("301");
             // The comment is passed in as a separate record, and the reader holds that same
             // record, so praise count and mention id can be read without the detail.
             detailOf(screen)->praiseComment(comment);
             return [comment] {
                 return QStringList{QStringLiteral("comment: %1 praises, mine %2")
                                        .arg(comment->nPraiseCount)
                                        .arg(comment->strMentionID)};
             };
         },
         Trace::Local, openDetail},
        // Staying takes the author's rows off the list the row showed on;
        // that list is the screen that goes, and nothing beneath shows the
        // shield, so both end the same.
        {"share/rows/ShareListCell.cpp ShareListCell::shieldAuthor", "GET", "/kvr/mobile/3.0/user/shield/7",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // Two sheets follow each other: the arrow brings the choices, and 屏蔽 brings the
             // question answered by 确定. tapInSheet waits for its title each time, so the second
             // tap does not come too early.
             ShareListCell *row = firstShareRow(screen);
             row->buttonAction(row->btnArrow);
             tapInSheet(QStringLiteral("屏蔽"));
             tapInSheet(QStringLiteral("确定"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly, openResults},
        {"share/rows/ShareListCell.cpp ShareListCell::reportAuthor", "POST", "/kvr/mobile/3.0/user/report",
         Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // Laid before the arrow is tapped, because the reasons are asked for on the way. The
             // value served here becomes the title tapped last, so the two texts must match.
             server->on("GET", "/kvr/query/dict/list",
                        Reply::json(QJsonArray{QJsonObject{{"key", "1"}, {"value", "垃圾广告"}}}));
             ShareListCell *row = firstShareRow(screen);
             row->buttonAction(row->btnArrow);
             tapInSheet(QStringLiteral("举报"));
             // Once the reasons have come from the server.
             tapInSheet(QStringLiteral("垃圾广告"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly, openResults},
        // The points for a share sent out belong to no screen: leaving the
        // one the sheet showed over changes nothing, and the points move is
        // told once either way.
        {"ui/business/BusinessCommonShare.cpp BusinessCommon::showShareActionSheet", "GET",
         "/kvr/mobile/blog/link/integral/77", Reply::json(QJsonObject{{"integral", 5}}),
         [](ViewController *, ViewController *screen) {
             // Installed before the sheet is shown, so that the tap reaches this client. Ownership
             // passes to ShareClient, and the client stays in place after the step ends.
             ShareClient::setShared(std::make_unique<SharingClient>());
             auto share = std::make_shared<ShareInfoVo>();
             share->strTitle = QStringLiteral("标题");
             share->strLinkURL = QStringLiteral("http://example.com/s/77");
             // Link and resource id both carry 77, the number that ends the path of the points
             // request.
             share->strResID = QStringLiteral("77");
             BusinessCommon::showShareActionSheet(screen, share);
             // SharingClient reports Success inside the share call, so no messenger has to answer
             // before the points are asked for.
             tapInSheet(QStringLiteral("微信好友"));
             return [] { return QStringList(); };
         }},
    };
}

} // namespace kerav::test

TEST_F(LeavingEqualsStayingTest, LeavingAShareOrPublishWriteEndsInWhatStayingEndsIn)
{
    // The table is made here, inside the fixture, because many of its lambdas capture this and use
    // the fixture's server.
    compareLeavingWithStaying(shareRows());
}
