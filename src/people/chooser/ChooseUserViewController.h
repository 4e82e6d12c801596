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

    ChooseUserModel *model() { return &m_model; }

    // Set by the opener. The delegate is not owned.
    void setDelegate(ChooseUserViewControllerDelegate *delegate) { m_delegate = delegate; }
    ChooseUserViewControllerDelegate *delegate() const { return m_delegate; }
    void setChooseUserType(qint32 type) { m_model.chooseUserType = type; }
    qint32 chooseUserType() const { return m_model.chooseUserType; }
    void setAryUserPreChoosed(const QList<std::shared_ptr<UserVo>> &users)
    {
        m_model.aryUserPreChoosed = users;
    }
    const QList<std::shared_ptr<UserVo>> &aryUserPreChoosed() const { return m_model.aryUserPreChoosed; }
    // Mode 3: the chat that receives the members.
    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat) { m_chatObjectVo = chat; }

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

    TableView *userTable() const { return tableViewUserList; }
    QLineEdit *searchField() const { return txtSearch; }
    QLabel *chosenCounter() const { return lblChoosedNum; }
    // The strip's avatar button of a chosen user, and the add mark.
    QPushButton *avatarButton(const QString &userID) const { return avatarButtons.value(userID); }
    QPushButton *addMark() const { return btnAddMark; }

signals:
    // Mode 2: the group row asks for the joined-group picker.
    void chooseChatGroupRequested();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ChooseUserModel m_model;
    ChooseUserViewControllerDelegate *m_delegate = nullptr;
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;

    TableView *tableViewUserList = nullptr;
    TableView *tableViewSearchResult = nullptr;
    TableIndexView *indexView = nullptr;
    QLineEdit *txtSearch = nullptr;
    QWidget *viewChoosedContainer = nullptr;
    ScrollView *chosenStrip = nullptr;
    QLabel *lblChoosedNum = nullptr;
    QPushButton *btnChooseGroup = nullptr;
    PagedListController *onlineList = nullptr;
    QHash<QString, QPushButton *> avatarButtons;
    QPushButton *btnAddMark = nullptr;

    void layoutViews();
    void rebuildStrip();
    void updateCounter();
    void showResults(bool shown, bool online);
    void startChat(const QList<std::shared_ptr<UserVo>> &users);
    void finishChat(const QList<std::shared_ptr<UserVo>> &users, const std::shared_ptr<GroupVo> &group);
};

} // namespace kerav
