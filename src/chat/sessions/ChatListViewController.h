#pragma once

#include "chat/ChatNotices.h"
#include "people/PeopleNotices.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace kerav {

class ChatListModel;
class ChatObjectVo;
class GroupVo;
class NavigationController;
class TableView;
class UserVo;

// The chat sessions: every chat of the user in the server's order, with
// unread badges, a search by name and pinyin, swipe delete and the user
// picker for a new chat. Chat pushes and the chat screens' notifications
// keep it current; nothing polls.
class ChatListViewController : public QNavigationViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public ChooseUserViewControllerDelegate
{
    Q_OBJECT
public:
    explicit ChatListViewController(QWidget *parent = nullptr);
    ~ChatListViewController() override;

    // Pops navigation back to the sessions list on it; false when it has none.
    static bool popBackTo(NavigationController *navigation);

    ChatListModel *model() const { return m_model; }
    TableView *sessionTable() const { return m_tableChat; }
    TableView *searchTable() const { return m_tableSearch; }
    QLineEdit *searchField() const { return m_searchBar; }

    void getHistoryChatUserAndGroupListTask(std::function<void()> completion = {});
    void righBarClick();
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;
    void completeChooseAndStartChat();
    // Search: the text changes (a search starts with its first text) and ends.
    void searchTextDidChange(const QString &text);
    void endSearch();
    bool isSearching() const;
    // Removes the session at the row of the displayed list.
    void deleteSession(int row);
    void deleteSession(const std::shared_ptr<ChatObjectVo> &chat);
    void openSession(int row);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    bool canDeleteRow(TableView *tableView, const IndexPath &indexPath) override;
    void commitDeleteRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void reloadTables();
    void showSearch(bool searching);
    const QList<std::shared_ptr<ChatObjectVo>> &rowsOf(TableView *tableView) const;

    ChatListModel *m_model = nullptr;
    QLineEdit *m_searchBar = nullptr;
    QPushButton *m_btnCancelSearch = nullptr;
    TableView *m_tableChat = nullptr;
    TableView *m_tableSearch = nullptr;
};

} // namespace kerav
