#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "share/detail/ReplyUserDelegate.h"
#include "share/detail/ReplyUserModel.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

class QLineEdit;

namespace kerav {

class Button;
class NoSearchView;
class PagedList;
class TableView;
class UserVo;

// Chooses a user to mention: the followed users from the contacts store,
// filtered by name, initials and pinyin as the text changes, or all users
// of the company through "搜索全部", page by page (ReplyUserModel).
class ReplyUserViewController : public QNavigationViewController,
                                public TableViewDataSource,
                                public TableViewDelegate
{
    Q_OBJECT
public:
    ReplyUserViewController();
    ~ReplyUserViewController() override;

    // Presents a picker over the host that tells the delegate (the comment
    // bar that saw "@" typed).
    static void presentOver(ViewController *host, ReplyUserDelegate *delegate);

    // A delegate that is also a QObject is told nothing once it is gone.
    void setDelegate(ReplyUserDelegate *delegate);
    void setBClickAtButtonEnter(bool value) { bClickAtButtonEnter = value; }

    // The users to choose from: the followed users of the contacts store
    // once the screen loads.
    void setUsers(const QList<std::shared_ptr<UserVo>> &users);
    // Types into the search field (the local filter follows).
    void setSearchText(const QString &text);
    // The rows of the result table: the server's pages while searching all
    // users, the local filter's hits otherwise.
    QList<std::shared_ptr<UserVo>> searchResults() const;
    // Whether the result table shows instead of the users to choose from.
    bool showsSearchResults() const;
    ReplyUserModel *model() { return &m_model; }
    PagedList *onlineList() const { return m_model.onlineList(); }

    void refreshData();
    void textDidChange();
    void doUserSearch();
    void doSearchAllUser();
    // Page 1 of all users again, or the next page.
    void loadAllUserSearchResult(bool refresh);
    void doComplete(const std::shared_ptr<UserVo> &user);
    void backButtonClicked() override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *, const IndexPath &) override { return 60; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void closePicker();

    ReplyUserModel m_model;
    bool bClickAtButtonEnter = false;

    QLineEdit *txtSearch = nullptr;
    Button *btnSearch = nullptr;
    TableView *tableViewUserList = nullptr;
    TableView *tableViewSearchResult = nullptr;

    ReplyUserDelegate *delegate() const;

    ReplyUserDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    NoSearchView *m_noResult = nullptr;
    void showNoResultNote();
};

} // namespace kerav
