#pragma once

#include "people/chooser/ChooseUserCellDelegate.h"
#include "people/chooser/ChooseUserModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QHash>
#include <QPointer>

class QLineEdit;
class QLabel;
class QPushButton;

namespace kerav {

class ChatObjectVo;
class PagedListController;
class ScrollView;
class TableIndexView;
class TableView;

// Receives the user picker's result: the chosen users (copies), or a chat
// group, or the users and the discussion made for them.
class ChooseUserViewControllerDelegate
{
public:
    virtual ~ChooseUserViewControllerDelegate() = default;
    virtual void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &users,
                                          const std::shared_ptr<GroupVo> &group) = 0;
};

// The user picker: followed users in letter sections with a local filter
// and an online search, a strip of the chosen users' avatars, and four
// modes (invite answerers, mention, start a chat, add chat members).
class ChooseUserViewController : public CommonViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public ChooseUserCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kOnlinePageSize = 20;

    explicit ChooseUserViewController(QWidget *parent = nullptr);
    ~ChooseUserViewController() override;

    ChooseUserModel model;

    // Set by the opener. The delegate is not owned.
    ChooseUserViewControllerDelegate *delegate = nullptr;
    qint32 &chooseUserType = model.chooseUserType;
    QList<std::shared_ptr<UserVo>> &aryUserPreChoosed = model.aryUserPreChoosed;
    // Mode 3: the chat that receives the members.
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;

    void righBarClick() override;
    void searchTextChanged(const QString &text);
    void searchOnline();
    // The avatar of the chosen user with this id was tapped.
    void removeChosenUser(const QString &userID);
    // From the joined-group picker: starts the chat of that group.
    void completeChooseChatGroup(const std::shared_ptr<GroupVo> &group);

    std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

    TableView *tableViewUserList = nullptr;
    TableView *tableViewSearchResult = nullptr;
    TableIndexView *indexView = nullptr;
    QLineEdit *txtSearch = nullptr;
    QWidget *viewChoosedContainer = nullptr;
    ScrollView *chosenStrip = nullptr;
    QLabel *lblChoosedNum = nullptr;
    QPushButton *btnChooseGroup = nullptr;
    PagedListController *onlineList = nullptr;

    // The strip's avatar buttons by user id, and the add mark.
    QHash<QString, QPushButton *> avatarButtons;
    QPushButton *btnAddMark = nullptr;

signals:
    // Mode 2: the group row asks for the joined-group picker.
    void chooseChatGroupRequested();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void rebuildStrip();
    void updateCounter();
    void showResults(bool shown, bool online);
    void startChat(const QList<std::shared_ptr<UserVo>> &users);
    void finishChat(const QList<std::shared_ptr<UserVo>> &users, const std::shared_ptr<GroupVo> &group);
};

} // namespace kerav
