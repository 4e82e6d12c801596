// The actions of the share detail: the bottom bar, comments and their
// sheet, praises, deleting and sharing out.
#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"
#include "people/list/CommonUserListViewController.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "share/SharePictures.h"
#include "share/detail/PraiseAnimation.h"
#include "share/detail/ReplyUserViewController.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailHeaderView.h"
#include "share/detail/ShareDetailViewController.h"
#include "ui/AppState.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace kerav {

// Returns null for a button that the page has not created, which bottomButtonAction takes as a
// reason to do nothing.
Button *ShareDetailViewController::buttonOf(BottomButton button) const
{
    switch (button) {
    case BottomButton::DeleteOrReward:
        return btnDelete;
    case BottomButton::Reply:
        return btnReply;
    case BottomButton::Praise:
        return btnPraise;
    case BottomButton::InviteAnswer:
        return btnInviteAnswer;
    case BottomButton::AddAnswer:
        return btnAddAnswer;
    }
    return nullptr;
}

// Runs the action of a bottom button once the post is loaded and the button exists. Praise, reply,
// invite and answer also close an open tip panel afterwards.
void ShareDetailViewController::bottomButtonAction(BottomButton button)
{
    if (!m_model->blog() || !buttonOf(button))
        return;
    switch (button) {
    case BottomButton::DeleteOrReward:
        // The button's title is what tells its two roles apart: "删除" deletes, any other title
        // toggles the tip panel. Changing the wording where the title is set means changing it
        // here.
        if (btnDelete->title() == QStringLiteral("删除"))
            deletePost();
        else
            toggleRewardView();
        // Returns instead of breaking, because the check below the switch would close the tip
        // panel that toggleRewardView has just opened.
        return;
    case BottomButton::Praise:
        praiseBlog();
        break;
    case BottomButton::Reply:
        openCommentBar();
        break;
    case BottomButton::InviteAnswer:
        inviteAnswer();
        break;
    case BottomButton::AddAnswer:
        addAnswer();
        break;
    }
    if (rewardView && rewardView->bShow)
        rewardView->closeView(true);
}

void ShareDetailViewController::toggleRewardView()
{
    if (rewardView->bShow) {
        rewardView->closeView(true);
        return;
    }
    // Set before the panel is shown, so that a closing animation still running finds it true at
    // its end and leaves the panel visible.
    rewardView->bShow = true;
    // Registers the panel as an open sheet, which closeView undoes with Sheets::closed. The
    // callback is kept beyond this call, so it holds a guarded pointer.
    Sheets::opened(rewardView, [view = QPointer<RewardView>(rewardView)] {
        if (view)
            view->closeView(true);
    });
    AppState::setCurrentPageName(AppState::PAGE_POPUP);
    // Brings the frames to their resting state and removes a leftover fade before the panel
    // becomes visible. beginningAnimation comes last, as it moves the panel to where the rise
    // starts.
    rewardView->resetView();
    rewardView->show();
    rewardView->raise();
    rewardView->beginningAnimation();
}

// The question names the kind of post through typeName, and anything but a confirmation leaves the
// post alone.
void ShareDetailViewController::deletePost()
{
    if (!Common::ask(QStringLiteral("你确认要删除该%1？").arg(m_model->typeName()), this))
        return;
    m_model->deletePost();
}

// Places the praise animation before the request, while playing it is left to onPostPraised. The
// left edge is half the button's width less 40, but at least 0: a button 120 wide gives 20, and
// one 60 wide gives 0 instead of -10.
void ShareDetailViewController::praiseBlog()
{
    if (!m_model->blog())
        return;
    const QRectF image = Views::frame(btnPraise);
    Views::setFrame(praiseAnimation, QRectF(qMax(0.0, image.width() / 2 - 40), -10, 40, 40));
    m_model->praisePost();
}

// A withdrawn praise shows its tip at once and goes no further. A new praise plays the animation
// first and holds back both the tip and settlePraise until the animation's duration has passed.
void ShareDetailViewController::onPostPraised(bool praised)
{
    if (!praised) {
        Common::bubbleTip(QStringLiteral("取消赞成功"), this);
        return;
    }
    praiseAnimation->play();
    // The opener learns the count when the animation ends, or when the page
    // is left before.
    RepeatingTimer::once(PraiseAnimation::kDurationMs, this, [this] {
        Common::bubbleTip(QStringLiteral("点赞成功"), this);
        m_model->settlePraise();
    });
}

// Opens the sharing choice only when the model already holds the share info. Otherwise it just
// asks the model to fetch the info and returns, and for an activity it records the event on this
// path.
void ShareDetailViewController::doShare()
{
    if (!m_model->blog())
        return;
    if (m_model->shareInfo()) {
        BusinessCommon::shareContentToThirdPlatform(this, m_model->shareInfo());
        return;
    }
    if (m_model->isKind(PostKind::Activity))
        VirIvovurere::event(QStringLiteral("shareButton"));
    m_model->fetchShareInfo();
}

namespace {

// The comment layer: a tap on it outside the bar closes the bar.
class CommentLayer : public QWidget
{
public:
    // The callback is called without a check, so it must not be empty.
    CommentLayer(QWidget *parent, std::function<void()> tapped) : QWidget(parent), m_tapped(std::move(tapped))
    {}

protected:
    // A tap on the layer itself: a click into the bar's text box ends with a
    // release the box leaves unhandled, which comes up here too.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!childAt(event->position().toPoint()))
            m_tapped();
    }

    // The page beneath still scrolls by the wheel while the bar is open.
    void wheelEvent(QWheelEvent *event) override
    {
        QWidget *page = parentWidget();
        // childAt skips widgets that are transparent for mouse events. Without this the layer,
        // which covers the page, would find itself or its own children instead of what lies
        // beneath. The attribute is cleared right after the lookup, or the layer would stop
        // receiving taps.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        QWidget *beneath = page->childAt(mapTo(page, event->position().toPoint()));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Nothing is found where the page has no child under the pointer. Ignoring the event then
        // leaves it to Qt, which offers it to the parent.
        if (beneath)
            Views::passWheel(this, event, beneath);
        else
            event->ignore();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

// Turns the header's requests into navigation, so the header itself needs no knowledge of the
// screens it leads to. Call it once for a header: the lambdas would be connected again by a second
// call, and one tap would then open two screens.
void ShareDetailViewController::connectHeader()
{
    connect(shareHeaderView, &ShareDetailHeaderView::authorRequested, this,
            &ShareDetailViewController::pushUserProfile);
    connect(shareHeaderView, &ShareDetailHeaderView::linkRequested, this,
            [this](const QString &address) { BusinessCommon::checkShareURLJump(address, this); });
    connect(shareHeaderView, &ShareDetailHeaderView::videoRequested, this,
            [this](const QString &url) { BusinessCommon::presentVideoViewController(url, this); });
    connect(shareHeaderView, &ShareDetailHeaderView::attendeesRequested, this,
            [this](const std::shared_ptr<BlogVo> &blog) {
                if (!navigationController())
                    return;
                auto *list = new CommonUserListViewController;
                list->setBlogVo(blog);
                list->setUserListType(UserListTypeSignup);
                navigationController()->pushViewController(list, true);
            });
    connect(shareHeaderView, &ShareDetailHeaderView::activityProjectRequested, this,
            [this](const std::shared_ptr<ActivityProjectVo> &project, const std::shared_ptr<BlogVo> &blog) {
                if (!navigationController())
                    return;
                // The route may give no form, in which case the tap does nothing.
                if (ViewController *form = Routes::activityProject(project, blog))
                    navigationController()->pushViewController(form, true);
            });
}

// Builds the layer and the bar on the first call and reuses them afterwards, which is why typed
// text survives a close. Later calls only size, show and raise the layer and reset the bar's
// frame.
void ShareDetailViewController::openCommentBar()
{
    if (!simpleToolBar) {
        viewComment = new CommentLayer(this, [this] { closeKeyBoard(); });
        viewComment->setGeometry(rect());
        simpleToolBar = std::make_unique<SimpleToolBar>(QRectF(0, 0, width(), height()), viewComment,
                                                        SimpleToolBar::SimpleToolBarTypeFace);
        simpleToolBar->setDelegateFaceToolBar(this);
        // The bar itself is the picker's delegate, so the chosen user goes straight to the bar and
        // not through this screen.
        connect(simpleToolBar.get(), &SimpleToolBar::mentionRequested, this,
                [this] { ReplyUserViewController::presentOver(this, simpleToolBar.get()); });
        connect(simpleToolBar.get(), &SimpleToolBar::picturesRequested, this,
                [this](const QList<QVariantList> &images, qsizetype index) {
                    SharePictures::pushAttached(this, images, index);
                });
        simpleToolBar->textView->setPlaceholderText(QStringLiteral("评论"));
        simpleToolBar->bEnableAT = true;
        // The bar starts closed; that first close is not the user's and
        // keeps the reply target set just before.
        const QString target = m_model->parentCommentID();
        simpleToolBar->dismissKeyBoard();
        m_model->setParentCommentID(target);
    }
    // Repeated on each opening, because the page may have changed size since the layer was built.
    viewComment->setGeometry(rect());
    viewComment->show();
    viewComment->raise();
    // Escape closes the bar (and its face panel) first; the text stays.
    Sheets::opened(viewComment, [this] { closeKeyBoard(); });
    simpleToolBar->resetFrame();
    simpleToolBar->textView->setFocus();
    KeyboardService::shared().show();
}

// Only asks the bar to dismiss itself. Taking the layer away and dropping the reply target is done
// in hideKeyboard.
void ShareDetailViewController::closeKeyBoard()
{
    if (simpleToolBar)
        simpleToolBar->dismissKeyBoard();
}

// Hides the layer and withdraws the sheet registered by openCommentBar, so that Escape no longer
// goes to a closed bar.
void ShareDetailViewController::hideKeyboard()
{
    if (viewComment) {
        viewComment->hide();
        Sheets::closed(viewComment);
    }
    // A reply that is not sent drops its target.
    m_model->dropUnsentReply();
}

// Reveals a layer that already exists. Building, sizing and registering it belong to
// openCommentBar.
void ShareDetailViewController::showKeyboard()
{
    if (viewComment)
        viewComment->show();
}

// Takes a point in this screen's coordinates and tests it against the bar and its lower container
// separately. The rest of the layer counts as outside, although the layer covers the whole page.
bool ShareDetailViewController::commentBarContains(const QPoint &point) const
{
    if (!simpleToolBar || !viewComment || viewComment->isHidden())
        return false;
    const QPoint inLayer = viewComment->mapFrom(this, point);
    return simpleToolBar->toolBar->geometry().contains(inLayer) ||
           simpleToolBar->viewContainer->geometry().contains(inLayer);
}

// The comment is sent before the bar is dismissed, since closing drops the target of a reply and
// the comment would lose its parent. When the model refuses the text, the bar stays open with it.
void ShareDetailViewController::sendTextAction(const QString &text)
{
    if (!m_model->sendComment(text))
        return;
    if (simpleToolBar)
        simpleToolBar->dismissKeyBoard();
}

// Offers reply and praise for a comment, and delete only to its author. The praise entry reads
// "取消赞" when strMentionID is set, but both wordings lead to the same praiseComment call.
void ShareDetailViewController::tapCommentView(const std::shared_ptr<CommentVo> &comment)
{
    if (!comment)
        return;
    const auto me = Common::getCurrentUserVo();
    const bool own = me && comment->strUserID == me->strUserID;
    QStringList entries{QStringLiteral("回复"),
                        comment->strMentionID.isEmpty() ? QStringLiteral("赞") : QStringLiteral("取消赞")};
    if (own)
        entries.append(QStringLiteral("删除"));
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"), entries);
    sheet->setObjectName(QStringLiteral("CommentSheet"));
    // The entries are numbered from 1 in the order of the list above: reply 1, praise 2, delete 3.
    // Index 3 exists only for the user's own comment. Inserting an entry shifts these numbers, so
    // both places change together.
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

// The target is set before the bar opens, and openCommentBar carries it over the bar's first
// close. A null comment clears the target.
void ShareDetailViewController::replyComment(const std::shared_ptr<CommentVo> &comment)
{
    m_model->setParentCommentID(comment ? comment->strID : QString());
    openCommentBar();
}

void ShareDetailViewController::praiseComment(const std::shared_ptr<CommentVo> &comment)
{
    m_model->praiseComment(comment);
}

void ShareDetailViewController::praiseAnswer(const std::shared_ptr<BlogVo> &answer)
{
    m_model->praiseAnswer(answer);
}

void ShareDetailViewController::deleteComment(const std::shared_ptr<CommentVo> &comment)
{
    auto *alert = new AlertView(QString(), QStringLiteral("您确认要删除该评论？"), nullptr,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setObjectName(QStringLiteral("DeleteCommentAlert"));
    // Index 1 is the single confirming entry, and any other answer leaves the comment in place.
    // The lambda shares ownership of the comment, so it stays alive while the question is open.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this, comment](int index) {
        if (index == 1)
            deleteCommentAction(comment);
    });
    alert->show(window());
}

void ShareDetailViewController::deleteCommentAction(const std::shared_ptr<CommentVo> &comment)
{
    m_model->deleteComment(comment);
}

// The choice comes back through completeChooseUserAction, for which this screen is set as the
// picker's delegate before the push.
void ShareDetailViewController::inviteAnswer()
{
    if (!navigationController())
        return;
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(this);
    picker->setChooseUserType(ChooseUserTypeInvite);
    navigationController()->pushViewController(picker, true);
}

// Only the users are passed on as invited answerers, and the group is ignored.
void ShareDetailViewController::completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                                         const std::shared_ptr<GroupVo> &)
{
    m_model->inviteAnswerers(users);
}

// The editor is opened for the post's streamId, so a loaded post is needed as well as a navigation
// controller to push on.
void ShareDetailViewController::addAnswer()
{
    if (!navigationController() || !m_model->blog())
        return;
    // The model hears of the answer as it is published.
    ViewController *editor = Routes::editShareBody(1, m_model->blog()->streamId);
    if (editor)
        navigationController()->pushViewController(editor, true);
}

} // namespace kerav
