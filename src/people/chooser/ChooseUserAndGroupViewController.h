/*
 * Declares the chooser's screen and the interface through which it returns its result. A composer
 * sets the delegate and the current receivers, then shows the screen; viewDidLoad creates the
 * views and fills the model from them. One object serves as source and delegate of its tables and
 * tells them apart by pointer, treating a table that is neither the user nor the group table as
 * the result table.
 */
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
    // Groups come before users in the arguments. Both lists belong to the chooser's model, so a
    // receiver that needs them later should keep copies.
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
    // Goes out with each page request of the online search.
    static constexpr int kOnlinePageSize = 20;

    // Creates no views; those come with viewDidLoad.
    explicit ChooseUserAndGroupViewController(QWidget *parent = nullptr);
    ~ChooseUserAndGroupViewController() override;

    // Set before the first display. The delegate is not owned.
    void setDelegate(ChooseUserAndGroupDelegate *delegate) { m_delegate = delegate; }
    // Takes effect only at the first load. The choices made on the screen go to the delegate and
    // are not written back here.
    void setAryOutUser(const QList<std::shared_ptr<UserVo>> &users) { m_aryOutUser = users; }
    void setAryOutGroup(const QList<std::shared_ptr<GroupVo>> &groups) { m_aryOutGroup = groups; }
    const QList<std::shared_ptr<UserVo>> &aryOutUser() const { return m_aryOutUser; }

    // The model sends no signals, so a change made directly through this pointer shows only after
    // the screen is next refreshed.
    ChooseUserAndGroupModel *model() { return &m_model; }

    // The actions of the screen's buttons and field.
    void switchTab();
    void switchView();
    void chooseAll();
    void searchTextChanged(const QString &text);
    // Takes the text from the field itself, so the field must hold the wanted text before the
    // call.
    void searchOnline();
    void doneAction();
    void cancelAction();

    // Lets a result cell find its state by id, even when its record is not the chosen object
    // itself.
    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

    // These accessors return null until viewDidLoad has run. The views stay owned by the screen.
    TableView *userTable() const { return tableViewUser; }
    TableView *resultTable() const { return tableViewResult; }
    TableIndexView *letterIndex() const { return indexView; }
    QLineEdit *searchField() const { return txtSearch; }
    QPushButton *viewButton() const { return btnView; }
    QPushButton *chooseAllButton() const { return btnChooseAll; }
    QAbstractButton *doneButton() const { return btnDone; }
    PagedListController *onlinePages() const { return onlineList; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // May be null; Done then just leaves the screen.
    ChooseUserAndGroupDelegate *m_delegate = nullptr;
    QList<std::shared_ptr<UserVo>> m_aryOutUser;
    QList<std::shared_ptr<GroupVo>> m_aryOutGroup;
    ChooseUserAndGroupModel m_model;
    // True while the result table reads from onlineList. Change it only through showResults, which
    // switches the source with it.
    bool bOnLineSearch = false;

    // Created by initView as children of this widget. The destructor and resizeEvent test these
    // pointers for null, so the initial values matter.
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
