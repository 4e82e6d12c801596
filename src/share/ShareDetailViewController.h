#pragma once

#include "people/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "share/AnswerListCell.h"
#include "share/CommentListCell.h"
#include "share/SimpleToolBar.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;

namespace kerav {

class BlogVo;
class Button;
class CommentVo;
class Label;
class PraiseAnimation;
class RewardView;
class PraiseVo;
class ShareDetailHeaderView;
class ShareInfoVo;
class TableView;

// The detail page of one post: a share, a vote, a question, an answer or an
// activity. The post itself is the table's header; below it the comments,
// the praises or (for a question) the answers, and an action bar.
class ShareDetailViewController : public ViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public CommentCellDelegate,
                                  public AnswerCellDelegate,
                                  public SimpleToolBarDelegate,
                                  public ChooseUserViewControllerDelegate
{
    Q_OBJECT
public:
    ShareDetailViewController();
    ~ShareDetailViewController() override;

    // A detail screen of the post, or null (after the tip "数据异常，请求失败")
    // when the post has no id to ask for.
    static ShareDetailViewController *makeFor(const std::shared_ptr<BlogVo> &blog);

    void setM_originalBlogVo(const std::shared_ptr<BlogVo> &blog) { m_originalBlogVo = blog; }
    void setStrNotifyCommentID(const QString &commentID) { strNotifyCommentID = commentID; }

    std::shared_ptr<BlogVo> m_originalBlogVo;
    std::shared_ptr<BlogVo> m_blogVo;
    std::shared_ptr<ShareInfoVo> m_shareInfoVo;
    QString strNotifyCommentID;
    // 0 comments, 1 praises, 2 answers.
    qint64 nBottomListType = 0;
    QList<std::shared_ptr<CommentVo>> aryComment;
    QList<std::shared_ptr<PraiseVo>> aryPraise;
    QList<std::shared_ptr<BlogVo>> aryAnswer;
    qint64 commentNumber = 1;
    qint64 nPraisePage = 1;
    qint64 nAnswerPage = 1;
    bool bCommentCompleted = false;
    bool bPraiseCompleted = false;
    qint64 nCommentScrollH = -1;
    qint64 nPraiseScrollH = -1;
    qint64 nTableHeaderH = -1;
    double fScrollOffsetY = 0;
    bool bScrolling = false;
    bool bCompletedAnimate = true;
    bool bFirstRefresh = true;
    // What the opening list must learn: 0 nothing, 1 counts, 2 deleted.
    qint64 nDoShareAction = 0;
    QString strTypeName = QStringLiteral("文章");
    // 0 praised, 1 unpraised: the last praise of the post.
    qint32 isFavorite = 0;
    bool bDoCollectionAction = false;

    QWidget *viewNavBar = nullptr;
    Label *lblTitle = nullptr;
    Button *btnBack = nullptr;
    Button *btnRight = nullptr;
    TableView *tableViewShare = nullptr;
    ShareDetailHeaderView *shareHeaderView = nullptr;
    QWidget *viewBottom = nullptr;
    QWidget *viewTabLine = nullptr;
    Button *btnDelete = nullptr;
    Button *btnReply = nullptr;
    Button *btnPraise = nullptr;
    Button *btnInviteAnswer = nullptr;
    Button *btnAddAnswer = nullptr;
    QWidget *viewSeparate1 = nullptr;
    QWidget *viewSeparate2 = nullptr;
    // Plays over the praise button's image.
    PraiseAnimation *praiseAnimation = nullptr;

    // The comment being answered; empty for a comment on the post.
    QString strParentCommentID;
    std::shared_ptr<CommentVo> commentVoTap;
    // The layer over the page that holds the comment bar; made on first use.
    QWidget *viewComment = nullptr;
    std::unique_ptr<SimpleToolBar> simpleToolBar;
    // The tip panel, made with the page and shown on demand.
    RewardView *rewardView = nullptr;

    void refreshData();
    void refreshShareData() { refreshData(); }
    void refreshView();
    void refreshHeaderView();
    void refreshTableHeaderView();
    void footerRereshing();
    void switchBottomList(int listType);
    void loadCommentData(bool restart);
    void loadPraiseData(bool restart);
    void loadAnswerData(bool restart);

    // Whether a point of the screen lies on the comment bar.
    bool commentBarContains(const QPoint &point) const;
    // The buttons of the bottom bar that show, left to right.
    QList<Button *> shownBottomButtons() const;

    // TableViewDataSource
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;
    // CommentCellDelegate
    void praiseComment(const std::shared_ptr<CommentVo> &comment) override;
    void commentCellIconClick(CommentListCell *cell, const std::shared_ptr<CommentVo> &comment) override;
    // AnswerCellDelegate
    void praiseAnswer(const std::shared_ptr<BlogVo> &answer) override;
    // SimpleToolBarDelegate
    ViewController *toolBarHost() override { return this; }
    void sendTextAction(const QString &text) override;
    void hideKeyboard() override;
    void showKeyboard() override;

    // ChooseUserViewControllerDelegate: the users invited to answer.
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;
    // Called by the answer editor with the answer it posted.
    void completedEditShareBodyWithAnswer(const std::shared_ptr<BlogVo> &answer);

    void pushUserProfile(const QString &userID);

    // Actions
    void bottomButtonAction(Button *button);
    void doShare();
    void praiseBlog();
    void deletePost();
    void closeKeyBoard();
    void toggleRewardView();
    void tapCommentView(const std::shared_ptr<CommentVo> &comment);
    void replyComment(const std::shared_ptr<CommentVo> &comment);
    void deleteComment(const std::shared_ptr<CommentVo> &comment);
    void deleteCommentAction(const std::shared_ptr<CommentVo> &comment);
    void openCommentBar();
    void inviteAnswer();
    void addAnswer();
    // The bars leave the screen while the user reads down and come back
    // when he scrolls up.
    void showBars();
    void hideBars();
    bool barsHidden() const { return m_barsHidden; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initNavBar();
    void initBottomBar();
    void layoutPage();
    void layoutBottomBar();
    void onTableScrolled();
    void afterListReply(bool restart, bool hasRows);
    void setFooterFromFlag(bool completed);
    void animateBars(bool hide);
    void setNavContentOpacity(double opacity);

    QHash<int, double> m_rowHeights;
    int m_pendingPages = 0;
    bool m_commentPageAsked = false;
    bool m_praisePageAsked = false;
    bool m_answerPageAsked = false;
    bool m_sending = false;
    bool m_barsHidden = false;
    // The post whose praise animation has not ended yet.
    std::shared_ptr<BlogVo> m_praiseSettling;
};

} // namespace kerav
