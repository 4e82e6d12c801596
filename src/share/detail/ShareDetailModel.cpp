/*
 * Runs the detail screen of one post without its views: it loads the post, sends the user's
 * praises, comments, collects and deletes, and reports through signals. refresh() asks with the
 * opener's record, m_original, and takePost stores the reply as m_blog; until then praising the
 * post, commenting and deleting do nothing. A write's reply is handled in parts: a handler working
 * on the model, whenLeft texts for a screen that has gone, and an afterwards step holding shared
 * records, so the opener's record can follow without the model. What the opener must learn gathers
 * in m_notice until takeOpenerNotice reads it.
 */
#include "share/detail/ShareDetailModel.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityService.h"
#include "core/CommonSession.h"
#include "core/Counts.h"
#include "core/Html.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderPublish.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderSnapshot.h"
#include "platform/NotificationCenter.h"
#include "share/ShareNotices.h"
#include "share/ShareService.h"
#include "ui/UiNotices.h"
#include "ui/lists/PagedList.h"

#include <QPointer>

namespace kerav {

namespace {

const QString kBadData = QStringLiteral("数据异常，请求失败");

// A null post is of no kind, so callers may ask before anything has loaded and simply get false.
bool hasKind(const std::shared_ptr<BlogVo> &blog, PostKind kind)
{
    return blog && blog->kind == kind;
}

// A praise toggled on a comment or an answer: the server's answer names the
// new praise, or nothing for an unpraise.
template <class Record> bool applyPraise(Record &record, const QString &praisedID, const QVariant &reply)
{
    // The reply decides the direction, not the record's present state: with a count of 4, a
    // non-empty reply gives 5 and praiseState 1, an empty or invalid one gives 3 and praiseState
    // 0.
    if (reply.isValid() && !reply.toString().isEmpty()) {
        // The mark kept is the id the caller handed in, the comment's or answer's own; the reply's
        // text is only tested for being empty.
        record.strMentionID = praisedID;
        record.nPraiseCount = Counts::plus(record.nPraiseCount, 1);
        record.praiseState = 1;
        return true;
    }
    record.nPraiseCount = Counts::plus(record.nPraiseCount, -1);
    record.strMentionID.clear();
    record.praiseState = 0;
    return false;
}

// What a praise's answer says once its screen has gone.
QString praiseDone(const ServerReturnInfo &info)
{
    // The same test as in applyPraise, so the message agrees with what is done to the record.
    return info.data.isValid() && !info.data.toString().isEmpty() ? QStringLiteral("点赞成功")
                                                                  : QStringLiteral("取消赞成功");
}

} // namespace

// The answer and activity calls are held as function objects, and refresh() tests each before
// using it. The lists start as null pointers, so makeLists runs before the observers are added: a
// published answer reaches m_answers through addAnswer.
ShareDetailModel::ShareDetailModel(QObject *parent)
    : ServerModel(parent), m_calls{&ActivityService::getAnswerDetail, &ActivityService::getActivityDetail}
{
    makeLists();
    // A sign-up answered, from a form on top or one left before: an
    // activity's count and faces are read again.
    NotificationCenter::defaultCenter().addObserver(ActivityNotices::kRefreshActivityList, this,
                                                    [this](const Notification &) {
                                                        // Once m_blog is set the first refresh is over, so
                                                        // this one renews the post without asking for
                                                        // another page of the list.
                                                        if (m_blog && isKind(PostKind::Activity))
                                                            refresh();
                                                    });
    // An answer to this question, from its editor on top or one left before.
    NotificationCenter::defaultCenter().addObserver(
        UiNotices::kAnswerPublished, this, [this](const Notification &n) {
            // The notification carries a map with the question's id and the new answer. Comparing
            // the id with the post shown keeps an answer to another question out of this list; a
            // null answer is turned away by addAnswer.
            const QVariantMap values = n.object.toMap();
            if (m_blog && values.value(QStringLiteral("question")).toString() == m_blog->streamId)
                addAnswer(recordOf<BlogVo>(values.value(QStringLiteral("answer"))));
        });
}

ShareDetailModel::~ShareDetailModel() = default;

bool ShareDetailModel::isKind(PostKind kind) const
{
    return hasKind(m_blog, kind);
}

// False while either the post or the user is unknown. The test for an empty user id matters:
// without it, a post with an empty strCreateBy would count as the user's own.
bool ShareDetailModel::isOwn() const
{
    const auto me = Common::getCurrentUserVo();
    return m_blog && me && !me->strUserID.isEmpty() && m_blog->strCreateBy == me->strUserID;
}

QString ShareDetailModel::title() const
{
    // A post that has not loaded is treated as Other and so gets the empty title.
    switch (m_blog ? m_blog->kind : PostKind::Other) {
    case PostKind::Blog:
        return QStringLiteral("分享正文");
    case PostKind::Vote:
        return QStringLiteral("投票正文");
    case PostKind::Question:
        return QStringLiteral("问答正文");
    case PostKind::Answer:
        return QStringLiteral("回答详情");
    case PostKind::Activity:
        return QStringLiteral("活动详情");
    case PostKind::Other:
        break;
    }
    return QString();
}

// Runs on every loaded post, before blogLoaded is emitted and before the first page is asked, so
// both already see the right type name and list.
void ShareDetailModel::applyType()
{
    switch (m_blog ? m_blog->kind : PostKind::Other) {
    case PostKind::Blog:
        m_typeName = QStringLiteral("分享");
        break;
    case PostKind::Vote:
        m_typeName = QStringLiteral("投票");
        break;
    case PostKind::Question:
        m_typeName = QStringLiteral("问答");
        break;
    case PostKind::Answer:
        m_typeName = QStringLiteral("回答");
        break;
    case PostKind::Activity:
        m_typeName = QStringLiteral("活动");
        break;
    // The name stays as it was: the member's initial word, if no known kind has come before.
    case PostKind::Other:
        break;
    }
    if (isKind(PostKind::Question))
        m_listKind = ListKind::Answers;
}

bool ShareDetailModel::canAsk() const
{
    return m_blog && !m_blog->streamId.isEmpty();
}

// The latest notice replaces the one before: a comment followed by deleting the post leaves
// Deleted, not Counts.
void ShareDetailModel::setNotice(OpenerNotice notice)
{
    m_notice = notice;
}

ShareDetailModel::OpenerNotice ShareDetailModel::takeOpenerNotice()
{
    // Leaving during the praise animation: the opener still learns the count.
    if (m_praiseSettling) {
        // settlePraise would normally copy this count. When the screen is left first, it is copied
        // here from the record still settling.
        if (m_original)
            m_original->nPraiseCount = m_praiseSettling->nPraiseCount;
        // Only an empty notice is raised to Counts, so a Deleted already waiting is not weakened.
        if (m_notice == OpenerNotice::None)
            m_notice = OpenerNotice::Counts;
    }
    const OpenerNotice notice = m_notice;
    m_notice = OpenerNotice::None;
    return notice;
}

// ---- The post -----------------------------------------------------------------

void ShareDetailModel::refresh()
{
    // The request is built from the opener's record, not from m_blog, so setOriginal must have
    // been called with a post that has an id. Otherwise the user gets the tip and nothing is sent.
    if (!m_original || m_original->streamId.isEmpty()) {
        tip(kBadData);
        return;
    }
    // One result block serves all the branches below, so whichever call is chosen, its reply ends
    // in takePost.
    auto done = serverCall(Wait::overlay(),
                           [this](const std::shared_ptr<ServerReturnInfo> &info) { takePost(info); });
    // This test must come before the next one, which would take every answer. An empty strCreateBy
    // is the sign that only the id is known; once loadWholeAnswer has filled the author in, later
    // refreshes go through m_calls.answer. The last branch serves the other kinds, and also
    // answers and activities whose call is not set.
    if (hasKind(m_original, PostKind::Answer) && m_original->strCreateBy.isEmpty())
        loadWholeAnswer(std::move(done));
    else if (hasKind(m_original, PostKind::Answer) && m_calls.answer)
        m_calls.answer(m_original, done);
    else if (hasKind(m_original, PostKind::Activity) && m_calls.activity)
        m_calls.activity(m_original->streamId, done);
    else
        ServerProvider::getShareDetailBlog(m_original->streamId, m_original->strBlogType, done);
}

void ShareDetailModel::takePost(const std::shared_ptr<ServerReturnInfo> &info)
{
    // A reply without a readable post changes nothing: the post shown stays, and m_firstRefresh
    // stays true, so the next good reply still asks for the first page.
    const auto blog = recordOf<BlogVo>(info->data);
    if (!blog)
        return;
    m_blog = blog;
    applyType();
    // The flag is read and cleared before the signal, while the page is asked after it, so
    // listeners have taken in the post before its list starts loading. Later refreshes skip
    // loadMore and leave the pages as they are.
    const bool first = m_firstRefresh;
    m_firstRefresh = false;
    emit blogLoaded();
    if (first)
        loadMore();
}

// Up to two requests in a row: the answer, then its question if the title is missing. Both use
// Wait::none because done already carries the overlay from refresh(). Each path through the
// handlers must call done exactly once, or the refresh would never be answered.
void ShareDetailModel::loadWholeAnswer(ServerResultBlock done)
{
    // The opener's record stays the one shown: it takes the whole answer,
    // and later refreshes only renew its counts.
    const std::shared_ptr<BlogVo> answer = m_original;
    ShareService::getAnswer(
        answer->streamId,
        serverAnswer(Wait::none(), [this, answer, done](const std::shared_ptr<ServerReturnInfo> &info) {
            // On a failed or unreadable reply the untouched info goes on to done, and the opener's
            // record keeps what it had.
            const auto whole = info->bSuccess ? recordOf<BlogVo>(info->data) : nullptr;
            if (!whole) {
                done(info);
                return;
            }
            *answer = *whole;
            // The reply's data is swapped for the opener's own pointer, so takePost makes m_blog
            // and m_original the same record. That is why other methods compare the two before
            // copying counts across.
            info->data = QVariant::fromValue(answer);
            // The second request is needed only when the title is empty and the question's id is
            // known.
            if (!answer->strTitle.isEmpty() || answer->strQuestionID.isEmpty()) {
                done(info);
                return;
            }
            // The header shows the question above the answer; without it the
            // answer still shows.
            ServerProvider::getShareDetailBlog(
                answer->strQuestionID, postKindWord(PostKind::Question),
                serverAnswer(
                    Wait::none(), [answer, info, done](const std::shared_ptr<ServerReturnInfo> &asked) {
                        if (const auto question = asked->bSuccess ? recordOf<BlogVo>(asked->data) : nullptr)
                            answer->strTitle = question->strTitle;
                        // It passes on the answer's info, not the question's, so a question that
                        // can't be read does not turn a good answer into a failure.
                        done(info);
                    }));
        }));
}

void ShareDetailModel::praisePost()
{
    if (!m_blog)
        return;
    // Held by its own pointer: a refresh may replace m_blog while the praise is under way, and the
    // reply must still change the record it was sent for.
    const std::shared_ptr<BlogVo> blog = m_blog;
    ServerProvider::praiseBlog(
        blog->streamId, blog->strBlogType,
        serverCall(Wait::overlay(),
                   [this, blog](const std::shared_ptr<ServerReturnInfo> &info) {
                       // The reply is the id of the new praise, or empty when the praise was taken
                       // back. It is stored either way, so an empty strMentionID means not
                       // praised.
                       blog->strMentionID = info->data.toString();
                       if (!blog->strMentionID.isEmpty()) {
                           m_lastPraise = 0;
                           blog->nPraiseCount = Counts::plus(blog->nPraiseCount, 1);
                           // The count has risen in this record only. The opener's count, the
                           // notice and the praise list wait for settlePraise, or for
                           // takeOpenerNotice if the screen is left sooner.
                           m_praiseSettling = blog;
                           emit postPraised(true);
                       } else {
                           m_lastPraise = 1;
                           blog->nPraiseCount = Counts::plus(blog->nPraiseCount, -1);
                           // settlePraise takes its post from m_praiseSettling, so it has to be
                           // set even though an unpraise settles at once. A count of 7 becomes 6
                           // here, and then 6 in the opener's record.
                           m_praiseSettling = blog;
                           emit postPraised(false);
                           settlePraise();
                       }
                   })
            .whenLeft(QStringLiteral("点赞"),
                      [](const ServerReturnInfo &info) {
                          return info.data.toString().isEmpty() ? QStringLiteral("取消赞成功")
                                                                : QStringLiteral("点赞成功");
                      })
            .afterwards([self = QPointer<ShareDetailModel>(this), blog,
                         original = m_original](const ServerReturnInfo &info) {
                // The detail has gone: its opener learns the count here.
                if (self || !info.bSuccess)
                    return;
                // Repeats the handler's change of the record for a model that no longer exists.
                // The check on self above keeps the count from moving twice, by 2 instead of 1,
                // when the model is still there.
                blog->strMentionID = info.data.toString();
                blog->nPraiseCount = Counts::plus(blog->nPraiseCount, blog->strMentionID.isEmpty() ? -1 : 1);
                if (original && original != blog)
                    original->nPraiseCount = blog->nPraiseCount;
                NotificationCenter::defaultCenter().postNotification(
                    ShareNotices::kRefreshShareListFromDetail);
            }));
}

void ShareDetailModel::settlePraise()
{
    // Taking the post out of m_praiseSettling makes settling happen once: a second call finds null
    // and returns, so the praises are not asked again.
    const std::shared_ptr<BlogVo> blog = std::exchange(m_praiseSettling, nullptr);
    if (!blog)
        return;
    if (m_original)
        m_original->nPraiseCount = blog->nPraiseCount;
    setNotice(OpenerNotice::Counts);
    emit blogChanged();
    refreshPraises();
}

void ShareDetailModel::deletePost()
{
    if (!m_blog)
        return;
    // The notification carries the opener's record as its object, unlike those posted for changed
    // counts, which have none. It is captured by value because the model may be gone by then.
    auto done = serverCall(Wait::overlay(),
                           [this](const std::shared_ptr<ServerReturnInfo> &info) {
                               setNotice(OpenerNotice::Deleted);
                               emit postDeleted();
                           })
                    .whenLeft(QStringLiteral("删除"), QStringLiteral("删除成功"))
                    .afterwards([original = m_original](const ServerReturnInfo &info) {
                        // The opening list drops it, even when the detail has gone meanwhile.
                        if (info.bSuccess)
                            NotificationCenter::defaultCenter().postNotification(
                                ShareNotices::kRefreshShareListFromDetail, QVariant::fromValue(original));
                    });
    // Questions have a delete call of their own; all other kinds, answers and activities included,
    // go through the article's. Both share the same result block.
    if (isKind(PostKind::Question))
        ServerProvider::deleteQusetion(m_blog->streamId, done);
    else
        ServerProvider::deleteShareArticle(m_blog->streamId, done);
}

void ShareDetailModel::toggleCollect(const std::shared_ptr<BlogVo> &blog)
{
    if (!blog)
        return;
    // The state is read once, before sending. The call chosen, the texts and the new value all
    // follow from it, so they agree even if the record changes before the reply.
    const bool collected = blog->bCollection;
    auto done = serverAnswer(Wait::overlay(),
                             [this](const std::shared_ptr<ServerReturnInfo> &info) {
                                 // Only a failure is told here; success is handled in the
                                 // afterwards step, which also covers a screen that has gone.
                                 if (!info->bSuccess)
                                     tip(info->strErrorMsg);
                             })
                    .whenLeft(collected ? QStringLiteral("取消收藏") : QStringLiteral("收藏"),
                              collected ? QStringLiteral("已取消收藏") : QStringLiteral("收藏成功"))
                    .afterwards([self = QPointer<ShareDetailModel>(this), blog,
                                 collected](const ServerReturnInfo &info) {
                        // The record others hold follows whether or not this
                        // screen shows; a screen still up shows it then.
                        if (info.bSuccess) {
                            // Set from the remembered state rather than flipped, so the result
                            // depends only on which request was sent.
                            blog->bCollection = !collected;
                            blog->nCollectCount = Counts::plus(blog->nCollectCount, collected ? -1 : 1);
                        }
                        if (!self)
                            return;
                        // Set on the first success and left set, even if the user then undoes the
                        // collecting.
                        if (info.bSuccess)
                            self->m_collectChanged = true;
                        // Emitted for failures too, with ok false, so the screen hears of each
                        // outcome.
                        emit self->collectReplied(blog, info.bSuccess);
                    });
    if (collected)
        ServerProvider::cancelCollection(blog->streamId, blog->strBlogType, done);
    else
        ServerProvider::addCollection(blog->streamId, blog->strBlogType, done);
}

void ShareDetailModel::fetchShareInfo()
{
    if (!m_blog)
        return;
    // An answer is shared under its question: answer "a1" of question "q7" asks with "q7", 4 and
    // "a1". An activity asks with its own id and 2, other kinds with their own id and 0. The third
    // argument is always the id of the post shown.
    QString target = m_blog->streamId;
    int resType = 0;
    if (isKind(PostKind::Answer)) {
        target = m_blog->strQuestionID;
        resType = 4;
    } else if (isKind(PostKind::Activity)) {
        resType = 2;
    }
    ServerProvider::getShareInformation(
        target, resType, m_blog->streamId,
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            // An unreadable reply clears the info held from an earlier request, and shareInfoReady
            // is not emitted.
            m_shareInfo = recordOf<ShareInfoVo>(info->data);
            if (m_shareInfo)
                emit shareInfoReady();
        }));
}

// ---- Comments and answers -------------------------------------------------------

void ShareDetailModel::dropUnsentReply()
{
    // While a send is out its reply decides about the target: success clears it, failure puts it
    // back.
    if (!isSending())
        m_parentCommentID.clear();
}

// True means the request went out, not that the comment was accepted; acceptance is announced by
// commentSent.
bool ShareDetailModel::sendComment(const QString &text)
{
    // One comment at a time: a second send while one is out goes nowhere.
    if (text.isEmpty() || !m_blog || isSending())
        return false;
    // Copied because the user may pick another comment to answer while this one is under way; a
    // failure brings back the target that belongs to the unsent text.
    const QString parent = m_parentCommentID;
    const std::shared_ptr<BlogVo> blog = m_blog;
    // The server keeps a comment as HTML: what was typed is text there.
    ServerProvider::addComment(parent, blog->streamId, Html::typed(text), blog->strBlogType,
                               serverAnswer(Wait::send(),
                                            [this, parent](const std::shared_ptr<ServerReturnInfo> &info) {
                                                if (!info->bSuccess) {
                                                    // The text and the reply target stay for another try.
                                                    m_parentCommentID = parent;
                                                    tip(info->strErrorMsg);
                                                    return;
                                                }
                                                const auto added = listOf<CommentVo>(info->data);
                                                // The server may accept the comment without
                                                // returning it. Then no row is added, and the
                                                // afterwards step leaves the counts alone as well.
                                                if (!added.isEmpty())
                                                    m_comments->prependRecord(added.first());
                                                m_parentCommentID.clear();
                                                emit commentSent();
                                                setNotice(OpenerNotice::Counts);
                                                emit rowsChanged();
                                            })
                                   .whenLeft(QStringLiteral("评论"), QStringLiteral("评论成功"))
                                   .afterwards([self = QPointer<ShareDetailModel>(this), blog,
                                                original = m_original](const ServerReturnInfo &info) {
                                       if (!info.bSuccess || listOf<CommentVo>(info.data).isEmpty())
                                           return;
                                       // The server's count and the one just added, not the number of
                                       // comments loaded so far; the opening list shows it even when
                                       // the detail has gone.
                                       blog->nCommentCount = Counts::plus(blog->nCommentCount, 1);
                                       if (original && original != blog)
                                           original->nCommentCount = blog->nCommentCount;
                                       NotificationCenter::defaultCenter().postNotification(
                                           ShareNotices::kRefreshShareListFromDetail);
                                       // Emitted only after both records hold the new count, so a
                                       // screen that reads them in its slot shows the right
                                       // number.
                                       if (self)
                                           emit self->blogChanged();
                                   }));
    return true;
}

void ShareDetailModel::praiseComment(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment || !m_blog)
        return;
    // The comment is captured by shared pointer, so it outlives its place in the list and can
    // still be marked when the reply comes. The post must be loaded because its type goes with the
    // request.
    ServerProvider::praiseComment(comment->strID, m_blog->strBlogType,
                                  praiseCall([comment](const QVariant &reply) {
                                      return applyPraise(*comment, comment->strID, reply);
                                  }));
}

void ShareDetailModel::praiseAnswer(const std::shared_ptr<BlogVo> &answer)
{
    if (!answer)
        return;
    // Unlike a comment's praise, this sends no post type, so it does not need m_blog.
    ServerProvider::paiserAnswer(answer->streamId, praiseCall([answer](const QVariant &reply) {
                                     return applyPraise(*answer, answer->streamId, reply);
                                 }));
}

WriteBlock ShareDetailModel::praiseCall(std::function<bool(const QVariant &reply)> apply)
{
    // The handler is empty on purpose: all the work is in the afterwards step, so the record is
    // changed once whether or not the screen is still there.
    return serverCall(Wait::overlay(), {})
        .whenLeft(QStringLiteral("点赞"), praiseDone)
        .afterwards([self = QPointer<ShareDetailModel>(this),
                     apply = std::move(apply)](const ServerReturnInfo &info) {
            // The record others hold follows whether or not this screen
            // shows; a screen still up tells it then.
            if (!info.bSuccess)
                return;
            // apply runs before the check on self, so it must work on the record alone and never
            // touch the model.
            const bool praised = apply(info.data);
            if (!self)
                return;
            emit self->bubbleRequested(praised ? QStringLiteral("点赞成功") : QStringLiteral("取消赞成功"));
            emit self->rowsChanged();
        });
}

void ShareDetailModel::deleteComment(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment || !m_blog)
        return;
    const std::shared_ptr<BlogVo> blog = m_blog;
    ServerProvider::deleteComment(
        comment->strID, blog->strBlogType,
        serverCall(Wait::overlay(),
                   [this, comment](const std::shared_ptr<ServerReturnInfo> &) {
                       // Rows are matched by pointer, not by id: exactly the record the caller
                       // passed in is removed.
                       m_comments->removeRecords<CommentVo>(
                           [&comment](const std::shared_ptr<CommentVo> &held) { return held == comment; });
                       setNotice(OpenerNotice::Counts);
                       emit rowsChanged();
                   })
            .whenLeft(QStringLiteral("删除评论"), QStringLiteral("删除成功"))
            .afterwards([self = QPointer<ShareDetailModel>(this), blog,
                         original = m_original](const ServerReturnInfo &info) {
                // The count falls in the detail and in the opening list, even
                // when the detail has gone meanwhile.
                if (!info.bSuccess)
                    return;
                // Lowered here and not in the handler, so it happens once in either case, with the
                // model alive or gone.
                blog->nCommentCount = Counts::plus(blog->nCommentCount, -1);
                if (original && original != blog)
                    original->nCommentCount = blog->nCommentCount;
                NotificationCenter::defaultCenter().postNotification(
                    ShareNotices::kRefreshShareListFromDetail);
                if (self)
                    emit self->blogChanged();
            }));
}

void ShareDetailModel::addAnswer(const std::shared_ptr<BlogVo> &answer)
{
    if (!answer || !m_blog)
        return;
    // Nothing is asked of the server here: the answer has already been published, so only the list
    // and the counts follow. For a question, nCommentCount is the number of answers.
    m_answers->prependRecord(answer);
    m_blog->nCommentCount = Counts::plus(m_blog->nCommentCount, 1);
    // The opening list's row counts the answer too.
    if (m_original && m_original != m_blog)
        m_original->nCommentCount = m_blog->nCommentCount;
    setNotice(OpenerNotice::Counts);
    emit rowsChanged();
}

void ShareDetailModel::inviteAnswerers(const QList<std::shared_ptr<UserVo>> &users)
{
    // An invitation waits with Wait::send as a comment does, so the two exclude each other:
    // whichever is sent second, while the first is out, is dropped without a tip.
    if (!m_blog || isSending())
        return;
    ServerProvider::askUser(m_blog->streamId, users,
                            serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) {
                                tip(QStringLiteral("邀请成功"));
                            }).whenLeft(QStringLiteral("邀请"), QStringLiteral("邀请成功")));
}

} // namespace kerav
