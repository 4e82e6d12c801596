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
class ChatInfoModel;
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
    explicit ChatInfoViewController(QWidget *parent = nullptr);
    ~ChatInfoViewController() override;

    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);
    std::shared_ptr<ChatObjectVo> m_chatObjectVo() const;
    ChatInfoModel *model() const { return m_model; }
    // What changed (see the model) and whether the grid is in remove mode.
    qint64 nRefreshState() const;
    bool bShowDeleteBtn() const;

    // Grid columns for a screen width, and rows for a number of items.
    static int gridColumns(double screenWidth);
    static int gridRows(qsizetype items, double screenWidth);

    // The user's actions.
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

    // The views tests look at.
    TableView *settingsTable() const { return tableViewChatInfo; }
    QWidget *memberGrid() const { return collectionMember; }
    const QList<ChatMemberCollectionCell *> &memberCells() const { return m_memberCells; }
    QWidget *allMembersRow() const { return viewAllMember; }
    QLabel *allMembersLabel() const { return lblAllMember; }
    Button *exitButton() const { return btnExitAndDelete; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;
    double heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    void initCtrlLayout();
    void refreshView();
    void reloadGrid();
    void openNewDiscussion();
    void tackleWhenReturn();

    ChatInfoModel *m_model = nullptr;
    ScrollView *scollViewChatInfo = nullptr;
    QWidget *viewCollectionBK = nullptr;
    QWidget *collectionMember = nullptr;
    QList<ChatMemberCollectionCell *> m_memberCells;
    QWidget *viewAllMember = nullptr;
    QPushButton *btnAllMember = nullptr;
    QLabel *lblAllMember = nullptr;
    QWidget *viewCollectionSep = nullptr;
    TableView *tableViewChatInfo = nullptr;
    Button *btnExitAndDelete = nullptr;
};

} // namespace kerav
