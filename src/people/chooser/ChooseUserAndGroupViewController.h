#pragma once

#include "people/chooser/ChooseUserAndGroupModel.h"
#include "people/chooser/ChooseUserCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace kerav {

class ChooseUserAndGroupViewController;
class PagedListController;
class TableIndexView;
class TableView;

// Receives the receiver chooser's result when Done is tapped.
class ChooseUserAndGroupDelegate
{
public:
    virtual ~ChooseUserAndGroupDelegate() = default;
    virtual void completeChooseUserAndGroupAction(ChooseUserAndGroupViewController *chooser,
                                                  const QList<std::shared_ptr<GroupVo>> &groups,
                                                  const QList<std::shared_ptr<UserVo>> &users) = 0;
};

// The receiver chooser of the message composers: followed users in letter
// sections and the groups, two tabs, the chosen-only view, a local filter
// and an online search of every user. Built once, at the first display; a
// composer keeps it and shows it again as it was left.
class ChooseUserAndGroupViewController : public QNavigationViewController,
                                         public TableViewDataSource,
                                         public TableViewDelegate,
                                         public ChooseUserCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kOnlinePageSize = 20;

    explicit ChooseUserAndGroupViewController(QWidget *parent = nullptr);
    ~ChooseUserAndGroupViewController() override;

    // Set before the first display. The delegate is not owned.
    ChooseUserAndGroupDelegate *delegate = nullptr;
    QList<std::shared_ptr<UserVo>> aryOutUser;
    QList<std::shared_ptr<GroupVo>> aryOutGroup;

    ChooseUserAndGroupModel model;
    bool bOnLineSearch = false;

    // The actions of the screen's buttons and field.
    void switchTab();
    void switchView();
    void chooseAll();
    void searchTextChanged(const QString &text);
    void searchOnline();
    void doneAction();
    void cancelAction();

    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

    TableView *tableViewUser = nullptr;
    TableView *tableViewGroup = nullptr;
    TableView *tableViewResult = nullptr;
    TableIndexView *indexView = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *btnTab = nullptr;
    QPushButton *btnView = nullptr;
    QPushButton *btnSearchAll = nullptr;
    QPushButton *btnChooseAll = nullptr;
    QAbstractButton *btnDone = nullptr;
    PagedListController *onlineList = nullptr;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void initData();
    void refreshTexts();
    void showTabList();
    void reloadAll();
    void setDoneState();
    void showResults(bool online);
    void layoutViews();
};

} // namespace kerav
