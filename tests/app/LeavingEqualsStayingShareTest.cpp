// The writes of shares, answers and what is published: their details, rows and the feed.
#include "LeavingEqualsStaying.h"

#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "platform/ui/ViewController.h"
#include "publish/share/EditShareBodyModel.h"
#include "publish/share/PublishShareModel.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareHomeModel.h"
#include "share/rows/ShareVoteView.h"
#include "share/rows/StoreCollectionCell.h"

#include <QPointer>
#include <QTextDocument>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::shareRows()
{
    // The detail of post 88 as a list's row opens it.
    const auto openDetail = [this]() -> ViewController * {
        routePost();
        auto *detail = new ShareDetailViewController;
        detail->setM_originalBlogVo(post88());
        return detail;
    };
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
             const auto original = post88();
             openPost(screen, original)->sendComment(QStringLiteral("好"));
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "GET",
         "/kvr/mobile/blog/delete/88", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             openPost(screen, original)->deletePost();
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "GET",
         "/kvr/mobile/blogComment/delete/301", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             auto comment = std::make_shared<CommentVo>();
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
             original->setType(QStringLiteral("qa"));
             QPointer<ShareDetailModel> question = openPost(root, original, "qa");
             auto *editor = new EditShareBodyModel(screen);
             editor->setMode(EditShareBodyModel::Answer);
             editor->refID = QStringLiteral("88");
             QTextDocument body(QStringLiteral("七点半"));
             editor->setText(&body, QString());
             editor->publishAnswer();
             return [question, original] {
                 QStringList answers;
                 for (const auto &answer : question->answers())
                     answers << answer->streamId;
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
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"publish/ComposerModel.cpp ComposerModel::beginPublish", "POST", "/kvr/mobile/blog/create",
         Reply::json(QJsonObject{{"integral", 5}}),
         [](ViewController *, ViewController *screen) {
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
             openPost(screen, original)->toggleCollect(original);
             return [original] {
                 return QStringList{QStringLiteral("row: collected %1, %2 collections")
                                        .arg(original->bCollection)
                                        .arg(original->nCollectCount)};
             };
         }},
        {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "GET",
         "/kvr/mobile/store/delete/1/88", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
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
             option->nSelected = 1;
             post->voteVo->aryVoteOption = {option};
             (new ShareVoteView(post, screen, screen))->doCommitVote(nullptr);
             return [option] { return QStringList{QStringLiteral("voted: %1").arg(option->bAlreadyVote)}; };
         }},
        {"share/detail/RewardView.cpp RewardView::doReward", "POST", "/kvr/mobile/webUser/integral/maintain",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto post = post88();
             post->strCreateBy = QStringLiteral("1009");
             auto *panel = new RewardView(QRectF(0, 0, 320, 240), screen);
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
             detailOf(screen)->praiseComment(comment);
             return [comment] {
                 return QStringList{QStringLiteral("comment: %1 praises, mine %2")
                                        .arg(comment->nPraiseCount)
                                        .arg(comment->strMentionID)};
             };
         },
         Trace::Local, openDetail},
    };
}

} // namespace kerav::test

TEST_F(LeavingEqualsStayingTest, LeavingAShareOrPublishWriteEndsInWhatStayingEndsIn)
{
    compareLeavingWithStaying(shareRows());
}
