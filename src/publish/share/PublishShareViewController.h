/*
 * Declares the screen that composes a share around one PublishShareModel it owns. Control leaves
 * through the edit and add methods and comes back through the delegate callbacks, which this class
 * implements itself for the title, body, vote, tag and user editors. The table below holds one row
 * per section, so the section number alone tells which entry is meant.
 */
#pragma once

#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "publish/share/EditShareBodyViewController.h"
#include "publish/share/EditTitleViewController.h"
#include "publish/share/PublishShareModel.h"
#include "publish/tags/TagListViewController.h"
#include "publish/vote/VoteOptionViewController.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>

class QLabel;
class QTextDocument;

namespace kerav {

class PublishTextView;
class TableView;

// Writes a share or a vote share: the title and the body open their
// editors, the rows below open the vote editor, the tag chooser and the
// user picker; "发布" checks and publishes, "取消" closes (asking first when
// something was written).
class PublishShareViewController : public CommonViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public EditTitleDelegate,
                                   public EditShareBodyDelegate,
                                   public VoteOptionDelegate,
                                   public TagListViewDelegate,
                                   public ChooseUserViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr double kMinHeaderHeight = 315;

    explicit PublishShareViewController(QWidget *parent = nullptr);
    ~PublishShareViewController() override;

    // Points into the controller itself, so the pointer must not be kept after the screen is
    // destroyed.
    PublishShareModel *model() { return &m_model; }

    // The editors.
    void editTitle();
    void editBody();
    void addVote();
    void addTag();
    void addAttention();

    void publicAction();
    void backButtonClicked();
    // The page's back action and the right bar click forward to the same two methods as a direct
    // call, so a check added there covers both ways in.
    void backForePage() override { backButtonClicked(); }
    void righBarClick() override { publicAction(); }

    void completedEditShareTitle(const QString &title) override;
    // The body comes as a const document, so this screen may read it but not edit it through this
    // pointer.
    void completedEditShareBody(const QTextDocument *body, const QString &video,
                                const QString &link) override;
    void completeVoteAction(const std::shared_ptr<VoteVo> &vote) override;
    void completeChooseTagAction(const QList<std::shared_ptr<TagVo>> &tags) override;
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;

    int numberOfSections(TableView *tableView) override;
    // Each section has exactly one row, so indexPath.row is 0 throughout and the code must look at
    // indexPath.section.
    int numberOfRows(TableView *tableView, int section) override { return 1; }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override { return 10; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // This pointer and the two below start out null, so callers need the views to have been built
    // first.
    TableView *table() const { return m_tableViewPublic; }
    QLabel *titleLabel() const { return m_lblTitle; }
    PublishTextView *bodyView() const { return m_txtViewContent; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PublishShareModel m_model;

    enum class Row { Vote, Tag, Users };
    // Takes the section, not the row, because the row index cannot tell the entries apart.
    Row rowAt(int section) const;
    void render();
    void refreshHeaderView();
    void push(ViewController *editor);

    TableView *m_tableViewPublic = nullptr;
    QWidget *m_tableHeaderView = nullptr;
    QLabel *m_lblTitle = nullptr;
    PublishTextView *m_txtViewContent = nullptr;
    // A QPointer turns null when the document is destroyed, so a document deleted elsewhere does
    // not leave a dangling pointer here.
    QPointer<QTextDocument> m_shownBody;
    QWidget *m_sepLine1 = nullptr;
    QWidget *m_sepLine2 = nullptr;
    bool m_voteEditorOpened = false;
    // Becomes null by itself once the editor is destroyed, so test it before each use.
    QPointer<EditShareBodyViewController> m_bodyEditor;
};

} // namespace kerav
