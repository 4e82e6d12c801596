// The actions of the share detail: the bottom bar, comments and their
// sheet, praises, deleting and sharing out.
#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderPublish.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderSnapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/PraiseAnimation.h"
#include "share/RewardView.h"
#include "share/ShareDetailViewController.h"
#include "ui/AppDelegate.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace kerav {

// Carries out what the user does on a post's detail page. bottomButtonAction sends a press in the
// bottom bar to its handler, while cell taps and delegate calls enter further down. Handlers that
// ask the server put up the progress view first, take it down at the start of the reply and show
// the server's message on failure. On success they change the shared post, comment or answer
// objects and redraw; changes to the post also set nDoShareAction for the opening list. Commenting
// relies on strParentCommentID, set before the bar opens, and on m_sending, which keeps it alive
// while a send is under way.
void ShareDetailViewController::bottomButtonAction(Button *button)
{
    if (!m_blogVo)
        return;
    if (button == btnDelete) {
        if (btnDelete->title() == QStringLiteral("删除"))
            deletePost();
        else
            toggleRewardView();
        return;
    }
    if (button == btnPraise)
        praiseBlog();
    else if (button == btnReply)
        openCommentBar();
    else if (button == btnInviteAnswer)
        inviteAnswer();
    else if (button == btnAddAnswer)
        addAnswer();
    if (rewardView && rewardView->bShow)
        rewardView->closeView(true);
}

void ShareDetailViewController::toggleRewardView()
{
    if (rewardView->bShow) {
        rewardView->closeView(true);
        return;
    }
    // The next press reads bShow to choose between opening and closing, and bottomButtonAction
    // reads it to close the panel when another button is used, so it has to be set whenever the
    // panel comes up.
    rewardView->bShow = true;
    if (AppDelegate *app = AppDelegate::getKeravAppDelegate())
        app->setCurrentPageName(AppDelegate::PAGE_POPUP);
    rewardView->resetView();
    rewardView->show();
    // Showing a widget does not change its place among its siblings, so the panel is raised above
    // them before the animation starts.
    rewardView->raise();
    rewardView->beginningAnimation();
}

// Needs m_blogVo, which bottomButtonAction has already checked. strTypeName fills the question, so
// its default 文章 gives "你确认要删除该文章？"; a refusal ends here, before anything is sent.
void ShareDetailViewController::deletePost()
{
    if (!Common::ask(QStringLiteral("你确认要删除该%1？").arg(strTypeName), this))
        return;
    Common::showProgressView(QString(), this, false);
    // One reply handler serves both requests below, since a question and the other kinds of post
    // are deleted through different calls but end the same way.
    auto done = guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
        Common::hideProgressView(this);
        if (!info->bSuccess) {
            Common::tipAlert(info->strErrorMsg);
            return;
        }
        // Set before the page is popped, so that the list underneath finds the value 2 when it
        // comes back. On failure the page stays open and the value is untouched.
        nDoShareAction = 2;
        if (navigationController())
            navigationController()->popViewController(true);
    });
    if (m_blogVo->strBlogType == QLatin1String("qa"))
        ServerProvider::deleteQusetion(m_blogVo->streamId, done);
    else
        ServerProvider::deleteShareArticle(m_blogVo->streamId, done);
}

// Praising is a toggle decided by the server: the same request praises or takes the praise back,
// and the id in the reply tells which of the two happened.
void ShareDetailViewController::praiseBlog()
{
    const QRectF image = Views::frame(btnPraise);
    // The x position is half the button's width less 40, but not below 0: a width of 120 gives 20,
    // a width of 60 would give -10 and becomes 0.
    Views::setFrame(praiseAnimation, QRectF(qMax(0.0, image.width() / 2 - 40), -10, 40, 40));
    Common::showProgressView(QString(), this, false);
    // The reply works on this copy of the pointer, so the count goes to the post that was praised
    // even if m_blogVo points to another object by then.
    const std::shared_ptr<BlogVo> blog = m_blogVo;
    ServerProvider::praiseBlog(blog->streamId, blog->strBlogType,
                               guarded(this, [this, blog](const std::shared_ptr<ServerReturnInfo> &info) {
                                   Common::hideProgressView(this);
                                   if (!info->bSuccess) {
                                       Common::tipAlert(info->strErrorMsg);
                                       return;
                                   }
                                   blog->strMentionID = info->data.toString();
                                   // The closing steps for both outcomes. It captures the post by
                                   // value because, after a praise, it runs from the timer, when
                                   // the reply handler has long returned. Praises are reloaded
                                   // from the first page so that the user's own entry appears or
                                   // goes.
                                   auto settle = [this, blog] {
                                       if (m_originalBlogVo)
                                           m_originalBlogVo->nPraiseCount = blog->nPraiseCount;
                                       nDoShareAction = 1;
                                       refreshView();
                                       loadPraiseData(true);
                                   };
                                   if (!blog->strMentionID.isEmpty()) {
                                       isFavorite = 0;
                                       ++blog->nPraiseCount;
                                       praiseAnimation->play();
                                       m_praiseSettling = blog;
                                       // The tip and the redraw wait until the animation has
                                       // played for kDurationMs. The count is already raised at
                                       // this point, and m_praiseSettling holds the post for the
                                       // time between. With this page as the timer's context, Qt
                                       // drops the call if the page is destroyed first.
                                       QTimer::singleShot(PraiseAnimation::kDurationMs, this, [this, settle] {
                                           m_praiseSettling.reset();
                                           Common::bubbleTip(QStringLiteral("点赞成功"), this);
                                           settle();
                                       });
                                   } else {
                                       isFavorite = 1;
                                       // The count shown may lag behind the server's, so it stops
                                       // at zero: 5 becomes 4, but 0 stays 0.
                                       blog->nPraiseCount = qMax<qint64>(0, blog->nPraiseCount - 1);
                                       Common::bubbleTip(QStringLiteral("取消赞成功"), this);
                                       settle();
                                   }
                               }));
}

void ShareDetailViewController::doShare()
{
    if (!m_blogVo)
        return;
    // Share data fetched once is kept for the life of the page or until the field is reset, so
    // later taps open the share sheet without a request.
    if (m_shareInfoVo) {
        BusinessCommon::shareContentToThirdPlatform(this, m_shareInfoVo);
        return;
    }
    QString target = m_blogVo->streamId;
    int resType = 0;
    // An answer is shared through its question: the target becomes strQuestionID with type 4,
    // while the answer's own streamId still goes along as the third argument. An activity keeps
    // its own id with type 2, and the other kinds keep type 0.
    if (m_blogVo->strBlogType == QLatin1String("answer")) {
        target = m_blogVo->strQuestionID;
        resType = 4;
    } else if (m_blogVo->strBlogType == QLatin1String("activity")) {
        resType = 2;
        VirIvovurere::event(QStringLiteral("shareButton"));
    }
    Common::showProgressView(QString(), this, false);
    ServerProvider::getShareInformation(target, resType, m_blogVo->streamId,
                                        guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
                                            Common::hideProgressView(this);
                                            if (!info->bSuccess) {
                                                Common::tipAlert(info->strErrorMsg);
                                                return;
                                            }
                                            // If the reply holds no usable record the pointer
                                            // stays null, nothing opens, and the next tap asks the
                                            // server again.
                                            m_shareInfoVo = recordOf<ShareInfoVo>(info->data);
                                            if (m_shareInfoVo)
                                                BusinessCommon::shareContentToThirdPlatform(this,
                                                                                            m_shareInfoVo);
                                        }));
}

namespace {

// The comment layer: a tap on it outside the bar closes the bar.
class CommentLayer : public QWidget
{
public:
    CommentLayer(QWidget *parent, std::function<void()> tapped) : QWidget(parent), m_tapped(std::move(tapped))
    {}

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_tapped(); }

private:
    std::function<void()> m_tapped;
};

} // namespace

void ShareDetailViewController::openCommentBar()
{
    // The layer and the bar are built on the first call and reused afterwards, so text left in the
    // bar survives closing and reopening it.
    if (!simpleToolBar) {
        viewComment = new CommentLayer(this, [this] { closeKeyBoard(); });
        viewComment->setGeometry(rect());
        simpleToolBar = std::make_unique<SimpleToolBar>(QRectF(0, 0, width(), height()), viewComment,
                                                        SimpleToolBar::SimpleToolBarTypeFace);
        simpleToolBar->setDelegateFaceToolBar(this);
        simpleToolBar->textView->setPlaceholderText(QStringLiteral("评论"));
        simpleToolBar->bEnableAT = true;
        // The bar starts closed; that first close is not the user's and
        // keeps the reply target set just before.
        const QString target = strParentCommentID;
        // hideKeyboard clears strParentCommentID while no send is under way, which is why the
        // target is copied before this call and put back after it. Without that, the first reply
        // on a page could go out as a plain comment.
        simpleToolBar->dismissKeyBoard();
        strParentCommentID = target;
    }
    // The layer is fitted again on each opening because the page may have changed size since the
    // last one; the bar then takes its place inside it.
    viewComment->setGeometry(rect());
    viewComment->show();
    viewComment->raise();
    simpleToolBar->resetFrame();
    simpleToolBar->textView->setFocus();
    KeyboardService::shared().show();
}

void ShareDetailViewController::closeKeyBoard()
{
    if (simpleToolBar)
        simpleToolBar->dismissKeyBoard();
}

// The reply button of the bottom bar opens the comment bar without setting a target, so it depends
// on the clearing done here. Otherwise a comment on the post could be sent as a reply to the
// comment picked earlier.
void ShareDetailViewController::hideKeyboard()
{
    if (viewComment)
        viewComment->hide();
    // A reply that is not sent drops its target.
    if (!m_sending)
        strParentCommentID.clear();
}

void ShareDetailViewController::showKeyboard()
{
    if (viewComment)
        viewComment->show();
}

bool ShareDetailViewController::commentBarContains(const QPoint &point) const
{
    // isHidden tells whether the layer itself was hidden, not whether it can be seen: it stays
    // false when only a parent is hidden.
    if (!simpleToolBar || !viewComment || viewComment->isHidden())
        return false;
    // The point comes in the page's coordinates, while the bar's geometry is compared in those of
    // the layer. mapFrom needs the page to be a parent of the layer, which openCommentBar sees to.
    const QPoint inLayer = viewComment->mapFrom(this, point);
    return simpleToolBar->toolBar->geometry().contains(inLayer) ||
           simpleToolBar->viewContainer->geometry().contains(inLayer);
}

void ShareDetailViewController::sendTextAction(const QString &text)
{
    if (text.isEmpty() || !m_blogVo)
        return;
    const QString parent = strParentCommentID;
    // Has to be set before the bar is dismissed: hideKeyboard would otherwise take the closing for
    // a cancelled reply and clear the target. The copy in parent is what goes to the server and
    // what a failure restores.
    m_sending = true;
    if (simpleToolBar)
        simpleToolBar->dismissKeyBoard();
    Common::showProgressView(QString(), this, false);
    const std::shared_ptr<BlogVo> blog = m_blogVo;
    auto done = [this, blog, parent](const std::shared_ptr<ServerReturnInfo> &info) {
        Common::hideProgressView(this);
        m_sending = false;
        if (!info->bSuccess) {
            // The text and the reply target stay for another try.
            strParentCommentID = parent;
            Common::tipAlert(info->strErrorMsg);
            return;
        }
        // The new comment goes on top of the list. When the reply carries no comment, neither the
        // list nor the count changes, so the two stay in step.
        const auto added = listOf<CommentVo>(info->data);
        if (!added.isEmpty()) {
            aryComment.prepend(added.first());
            // The server's count and the one just added, not the number of
            // comments loaded so far.
            ++blog->nCommentCount;
        }
        strParentCommentID.clear();
        // The typed text is wiped only here, once the server has accepted the comment.
        if (simpleToolBar) {
            simpleToolBar->clearToolBarData();
            simpleToolBar->dismissKeyBoard();
        }
        nDoShareAction = 1;
        // Both pointers may lead to the same object, in which case the count above has already
        // reached the opening list's post.
        if (m_originalBlogVo && m_originalBlogVo != blog)
            m_originalBlogVo->nCommentCount = blog->nCommentCount;
        tableViewShare->reloadData();
        refreshView();
    };
    ServerProvider::addComment(parent, blog->streamId, text, blog->strBlogType, guarded(this, done));
}

void ShareDetailViewController::tapCommentView(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment)
        return;
    commentVoTap = comment;
    const auto me = Common::getCurrentUserVo();
    // With no current user the comment counts as someone else's, so the sheet offers no delete
    // entry.
    const bool own = me && comment->strUserID == me->strUserID;
    QStringList entries{QStringLiteral("回复"),
                        comment->strMentionID.isEmpty() ? QStringLiteral("赞") : QStringLiteral("取消赞")};
    if (own)
        entries.append(QStringLiteral("删除"));
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"), entries);
    sheet->setObjectName(QStringLiteral("CommentSheet"));
    // Indexes count from 1 in the order of entries, and 0 matches no branch. Delete is appended
    // last, so 1 and 2 mean the same on each sheet and 3 comes up only for the user's own
    // comments. A new entry must go after these or the numbers here must move.
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [this, comment](int index) {
        if (index == 1)
            replyComment(comment);
        else if (index == 2)
            praiseComment(comment);
        else if (index == 3)
            deleteComment(comment);
    });
    sheet->show(window());
}

// A null comment gives an empty target, which makes the text a comment on the post itself.
void ShareDetailViewController::replyComment(const std::shared_ptr<CommentVo> &comment)
{
    strParentCommentID = comment ? comment->strID : QString();
    openCommentBar();
}

void ShareDetailViewController::praiseComment(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment || !m_blogVo)
        return;
    Common::showProgressView(QString(), this, false);
    ServerProvider::praiseComment(
        comment->strID, m_blogVo->strBlogType,
        guarded(this, [this, comment](const std::shared_ptr<ServerReturnInfo> &info) {
            Common::hideProgressView(this);
            if (!info->bSuccess) {
                Common::tipAlert(info->strErrorMsg);
                return;
            }
            // A non-empty value in the reply means praised, an empty one means the praise was
            // taken back. The comment's own id then serves as the mark in strMentionID, which
            // tapCommentView reads to choose between 赞 and 取消赞.
            if (info->data.isValid() && !info->data.toString().isEmpty()) {
                comment->strMentionID = comment->strID;
                ++comment->nPraiseCount;
                comment->praiseState = 1;
                Common::bubbleTip(QStringLiteral("点赞成功"), this);
            } else {
                comment->nPraiseCount = qMax<qint64>(0, comment->nPraiseCount - 1);
                comment->strMentionID.clear();
                comment->praiseState = 0;
                Common::bubbleTip(QStringLiteral("取消赞成功"), this);
            }
            tableViewShare->reloadData();
        }));
}

void ShareDetailViewController::praiseAnswer(const std::shared_ptr<BlogVo> &answer)
{
    if (!answer)
        return;
    Common::showProgressView(QString(), this, false);
    ServerProvider::paiserAnswer(answer->streamId,
                                 guarded(this, [this, answer](const std::shared_ptr<ServerReturnInfo> &info) {
                                     Common::hideProgressView(this);
                                     if (!info->bSuccess) {
                                         Common::tipAlert(info->strErrorMsg);
                                         return;
                                     }
                                     // The same reading of the reply as in praiseComment, with the
                                     // answer's streamId as the mark. The answer is captured, so
                                     // its row shows the new state after the reload.
                                     if (info->data.isValid() && !info->data.toString().isEmpty()) {
                                         answer->strMentionID = answer->streamId;
                                         ++answer->nPraiseCount;
                                         answer->praiseState = 1;
                                         Common::bubbleTip(QStringLiteral("点赞成功"), this);
                                     } else {
                                         answer->nPraiseCount = qMax<qint64>(0, answer->nPraiseCount - 1);
                                         answer->strMentionID.clear();
                                         answer->praiseState = 0;
                                         Common::bubbleTip(QStringLiteral("取消赞成功"), this);
                                     }
                                     tableViewShare->reloadData();
                                 }));
}

void ShareDetailViewController::deleteComment(const std::shared_ptr<CommentVo> &comment)
{
    commentVoTap = comment;
    auto *alert = new AlertView(QString(), QStringLiteral("您确认要删除该评论？"), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setObjectName(QStringLiteral("DeleteCommentAlert"));
    // Index 1 is the confirming button. The handler holds the comment itself, so a later change of
    // commentVoTap cannot redirect the deletion.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this, comment](int index) {
        if (index == 1)
            deleteCommentAction(comment);
    });
    alert->show(window());
}

void ShareDetailViewController::deleteCommentAction(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment || !m_blogVo)
        return;
    Common::showProgressView(QString(), this, false);
    const std::shared_ptr<BlogVo> blog = m_blogVo;
    ServerProvider::deleteComment(
        comment->strID, blog->strBlogType,
        guarded(this, [this, blog, comment](const std::shared_ptr<ServerReturnInfo> &info) {
            Common::hideProgressView(this);
            if (!info->bSuccess) {
                Common::tipAlert(info->strErrorMsg);
                return;
            }
            // removeAll compares the pointers, not the ids, so the comment passed in must be the
            // very object the list holds.
            aryComment.removeAll(comment);
            blog->nCommentCount = qMax<qint64>(0, blog->nCommentCount - 1);
            if (m_originalBlogVo && m_originalBlogVo != blog)
                m_originalBlogVo->nCommentCount = blog->nCommentCount;
            nDoShareAction = 1;
            tableViewShare->reloadData();
            refreshView();
        }));
}

void ShareDetailViewController::inviteAnswer()
{
    if (!navigationController())
        return;
    auto *picker = new ChooseUserViewController;
    // The picker reports back through completeChooseUserAction, so the delegate and the type are
    // set before it is pushed.
    picker->delegate = this;
    picker->chooseUserType = ChooseUserTypeInvite;
    navigationController()->pushViewController(picker, true);
}

void ShareDetailViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                         const std::shared_ptr<GroupVo> &)
{
    if (!m_blogVo)
        return;
    Common::showProgressView(QString(), this, false);
    ServerProvider::askUser(
        m_blogVo->streamId, users, guarded(this, [this](const std::shared_ptr<ServerReturnInfo> &info) {
            Common::hideProgressView(this);
            Common::tipAlert(info->bSuccess ? QStringLiteral("邀请成功") : info->strErrorMsg);
        }));
}

// Needs m_blogVo, which is read below without a check; bottomButtonAction returns early when there
// is none.
void ShareDetailViewController::addAnswer()
{
    if (!navigationController())
        return;
    // The editor tells this screen of its answer through
    // completedEditShareBodyWithAnswer.
    ViewController *editor = Routes::editShareBody(1, m_blogVo->streamId, this);
    if (editor)
        navigationController()->pushViewController(editor, true);
}

void ShareDetailViewController::completedEditShareBodyWithAnswer(const std::shared_ptr<BlogVo> &answer)
{
    if (!answer || !m_blogVo)
        return;
    aryAnswer.prepend(answer);
    ++m_blogVo->nCommentCount;
    // Putting an answer in front moves the others down by one: the height stored for row 0 now
    // belongs to row 1. The stored heights must go before the table reloads, or rows would be
    // drawn with their neighbours' heights.
    m_rowHeights.clear();
    tableViewShare->reloadData();
}

} // namespace kerav
