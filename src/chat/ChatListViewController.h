#pragma once

#include "people/ChooseUserViewController.h"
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

class ChatObjectVo;
class GroupVo;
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
    static inline const QString kPushNotification = QStringLiteral("JPUSH_REFRESH_CHATLIST");
    static inline const QString kRefreshNotification = QStringLiteral("DoRefreshChatList");
    static inline const QString kCreateDiscussionNotification =
        QStringLiteral("CompleteCreateDiscussionChat");
    static inline const QString kChooseNotification = QStringLiteral("CompleteChooseAndStartChat");

    explicit ChatListViewController(QWidget *parent = nullptr);
    ~ChatListViewController() override;

    // The sessions whose name, then pinyin initials, then full pinyin holds
    // the text (any case), each group in list order; a session is listed once.
    static QList<std::shared_ptr<ChatObjectVo>>
    filterSessions(const QList<std::shared_ptr<ChatObjectVo>> &all, const QString &text);

    void getHistoryChatUserAndGroupListTask(std::function<void()> completion = {});
    void righBarClick();
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;
    void completeChooseAndStartChat();
    // Search: the text changes (a search starts with its first text) and ends.
    void searchTextDidChange(const QString &text);
    void endSearch();
    bool isSearching() const { return m_searching; }
    // Removes the session at the row of the displayed list.
    void deleteSession(int row);
    void deleteSession(const std::shared_ptr<ChatObjectVo> &chat);
    void openSession(int row);

    QList<std::shared_ptr<ChatObjectVo>> aryOrignData;
    QList<std::shared_ptr<ChatObjectVo>> aryFilteredObject;
    QList<std::shared_ptr<ChatObjectVo>> aryObject;
    QString strSearchText;
    QList<std::shared_ptr<UserVo>> m_aryChoosedUser;
    QList<std::shared_ptr<GroupVo>> m_aryChoosedGroup;
    bool bRefreshChatList = false;
    qint32 nEnterType = 0;

    QLineEdit *searchBar = nullptr;
    QPushButton *btnCancelSearch = nullptr;
    TableView *tableViewChat = nullptr;
    TableView *tableViewSearch = nullptr;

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
    void doSearch();
    void layoutViews();
    void reloadTables();
    const QList<std::shared_ptr<ChatObjectVo>> &rowsOf(TableView *tableView) const;

    bool m_searching = false;
};

} // namespace kerav
