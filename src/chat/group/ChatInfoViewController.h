#pragma once

#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QList>

#include <memory>

class QLabel;
class QPushButton;

namespace kerav {

class Button;
class ChatMemberCollectionCell;
class ChatObjectVo;
class GroupVo;
class ScrollView;
class TableView;
class UserVo;

// The settings of one chat: the member grid (with adding and, for the
// founder of a discussion, removing members), pinning, new-message
// notices, clearing the history, and for discussions the name, all members
// and leaving. When it goes it tells the sessions list and the conversation
// what changed.
class ChatInfoViewController : public QNavigationViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public ChooseUserViewControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString kRefreshInfoNotification = QStringLiteral("RefreshChatInfoData");
    // Rows of the settings table.
    enum Row { RowName, RowSticky, RowNotification, RowClear };

    explicit ChatInfoViewController(QWidget *parent = nullptr);
    ~ChatInfoViewController() override;

    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat) { m_chatObjectVo = chat; }
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;

    // What changed, as the last change set it: 1 the sessions list reloads,
    // 2 also the conversation's title, 3 also its history.
    qint64 nRefreshState = 0;
    // Every kind of change is kept, so that a clear followed by a pin still
    // reaches the conversation.
    bool bTitleChanged = false;
    bool bHistoryCleared = false;

    bool bShowDeleteBtn = false;
    QList<std::shared_ptr<UserVo>> m_aryChoosedUser;
    QList<std::shared_ptr<GroupVo>> m_aryChoosedGroup;

    // Grid columns for a screen width, and rows for a number of items.
    static int gridColumns(double screenWidth);
    static int gridRows(qsizetype items, double screenWidth);
    // The current user founded this discussion.
    bool isFounder() const;
    bool isDiscussion() const;
    Row rowAt(const IndexPath &indexPath) const;

    void refreshData();
    void refreshView(bool fresh);
    void switchTopChatAction();
    void switchNewMsgAction();
    void clearChatHistory();
    void clickExitButton();
    void exitChatGroup();

    void clickMemberAction(const std::shared_ptr<UserVo> &user);
    void clickMinusAction(const std::shared_ptr<UserVo> &user);
    void longPressMemberAction(const std::shared_ptr<UserVo> &user);
    void tapCollection();
    void getAllChatMember();
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;
    void completeChooseAndStartChat();

    ScrollView *scollViewChatInfo = nullptr;
    QWidget *viewCollectionBK = nullptr;
    QWidget *collectionMember = nullptr;
    QList<ChatMemberCollectionCell *> memberCells;
    QWidget *viewAllMember = nullptr;
    QPushButton *btnAllMember = nullptr;
    QLabel *lblAllMember = nullptr;
    QWidget *viewCollectionSep = nullptr;
    TableView *tableViewChatInfo = nullptr;
    Button *btnExitAndDelete = nullptr;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;
    double heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initCtrlLayout();
    void reloadGrid();
    void tackleWhenReturn();
    void markChanged(qint64 state);
};

} // namespace kerav
