#pragma once

#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QList>

#include <memory>

class QLineEdit;
class QPushButton;

namespace kerav {

class ChatObjectVo;
class GroupVo;
class MemberListModel;
class TableView;
class UserVo;

// All members of a group chat with a search by name and pinyin
// (MemberListModel); "添加" adds members through the user picker. Going back
// after an addition tells the chat details to reload.
class MemberListViewController : public QNavigationViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public ChooseUserViewControllerDelegate
{
    Q_OBJECT
public:
    explicit MemberListViewController(QWidget *parent = nullptr);
    ~MemberListViewController() override;

    // Set by the opener before the screen loads.
    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);
    void setAryOrignData(const QList<std::shared_ptr<UserVo>> &members);

    void righBarClick();
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                  const std::shared_ptr<GroupVo> &group) override;
    void searchTextDidChange(const QString &text);
    void endSearch();
    void backButtonClicked() override;

    // The members as fetched, and those listed now.
    const QList<std::shared_ptr<UserVo>> &members() const;
    const QList<std::shared_ptr<UserVo>> &listed() const;
    // 1 once members were added, which makes the chat details reload.
    qint64 refreshState() const;
    TableView *memberTable() const { return tableViewMember; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    MemberListModel *m_model;

    QLineEdit *searchBarMember = nullptr;
    QPushButton *btnCancelSearch = nullptr;
    TableView *tableViewMember = nullptr;

    void layoutSearch();
};

} // namespace kerav
