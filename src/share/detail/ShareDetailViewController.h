#pragma once

#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "share/detail/AnswerListCell.h"
#include "share/detail/CommentListCell.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/SimpleToolBar.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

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
    enum class BottomButton { DeleteOrReward, Reply, Praise, InviteAnswer, AddAnswer };

    ShareDetailViewController();
    ~ShareDetailViewController() override;

    // A detail screen of the post, or null (after the tip "数据异常，请求失败")
    // when the post has no id to ask for.
    static ShareDetailViewController *makeFor(const std::shared_ptr<BlogVo> &blog);

    void setM_originalBlogVo(const std::shared_ptr<BlogVo> &blog);
    void setStrNotifyCommentID(const QString &commentID);
    ShareDetailModel *model() const { return m_model; }

    void refreshData();
    void refreshShareData() { refreshData(); }
    // The next page of the shown list.
    void footerRereshing();
    void switchBottomList(ShareDetailModel::ListKind listKind);

    // Whether a point of the screen lies on the comment bar.
    bool commentBarContains(const QPoint &point) const;
    // The buttons of the bottom bar that show, left to right.
    QList<Button *> shownBottomButtons() const;
    bool barsAnimating() const { return !m_completedAnimate; }
    double tableHeaderHeight() const { return m_tableHeaderH; }
    // Measures the header again and gives the table its height.
    void refreshTableHeaderView();
    // The comment bar, once opened.
    SimpleToolBar *commentBar() const { return simpleToolBar.get(); }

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
    QWidget *toolBarHost() override { return this; }
    void sendTextAction(const QString &text) override;
    void hideKeyboard() override;
    void showKeyboard() override;

    // ChooseUserViewControllerDelegate: the users invited to answer.
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;

    void pushUserProfile(const QString &userID);

    // Actions
    void bottomButtonAction(BottomButton button);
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
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectModel();
    // Opens what the header asks for.
    void connectHeader();
    void initNavBar();
    void initBottomBar();
    void layoutPage();
    void layoutBottomBar();
    void refreshView();
    void refreshHeaderView();
    void onTableScrolled();
    void onPostPraised(bool praised);
    void setFooter(ShareDetailModel::Footer footer);
    void setFooterFromFlag(bool completed);
    // Reloads the list shown and puts it at the offset (the current one by
    // default), with room left under a list too short to reach it.
    void reloadList(std::optional<double> offset = std::nullopt);
    void animateBars(bool hide);
    void setNavContentOpacity(double opacity);
    Button *buttonOf(BottomButton button) const;

    ShareDetailModel *m_model = nullptr;

    QWidget *viewNavBar = nullptr;
    Label *lblTitle = nullptr;
    Button *btnBack = nullptr;
    Button *btnRight = nullptr;
    TableView *tableViewShare = nullptr;
    ShareDetailHeaderView *shareHeaderView = nullptr;
    // The table's footer: empty room under a short list.
    QWidget *m_listRoom = nullptr;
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
    // The layer over the page that holds the comment bar; made on first use.
    QWidget *viewComment = nullptr;
    std::unique_ptr<SimpleToolBar> simpleToolBar;
    // The tip panel, made with the page and shown on demand.
    RewardView *rewardView = nullptr;

    // Each list's scroll offset, kept while the other shows.
    qint64 m_commentScrollH = -1;
    qint64 m_praiseScrollH = -1;
    qint64 m_tableHeaderH = -1;
    double m_scrollOffsetY = 0;
    bool m_completedAnimate = true;
    bool m_barsHidden = false;
};

} // namespace kerav
