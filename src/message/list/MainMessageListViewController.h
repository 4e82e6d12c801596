#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"
#include "ui/views/DropDownListView.h"

#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class Button;
class MainMessageListModel;
class MessageVo;
class PagedListController;
class TableView;

// The mailbox: the box chosen under the title, a search by author (or by
// title and text over the work orders), "新建", and rows that open their
// thread.
class MainMessageListViewController : public QNavigationViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public DropDownListViewDelegate
{
    Q_OBJECT
public:
    explicit MainMessageListViewController(QWidget *parent = nullptr);
    ~MainMessageListViewController() override;

    // 1 every box under a menu, 0 the work orders alone; set before loading.
    void setMainMessageType(int type);
    MainMessageListModel *model() const { return m_model; }

    // The title menu, from the title.
    void showTitleMenu();
    void newMessage();
    // Opens the row's thread (when it can be opened).
    void openMessage(const std::shared_ptr<MessageVo> &message);

    // The search results' table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void completedChooseMenu(const std::shared_ptr<MenuVo> &menu) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renderMode();
    void renderResults();

    MainMessageListModel *m_model = nullptr;
    QLineEdit *m_searchBar = nullptr;
    TableView *m_table = nullptr;
    TableView *m_results = nullptr;
    // The results' "无结果", over an empty or failed search.
    QLabel *m_noResults = nullptr;
    PagedListController *m_list = nullptr;
    QPointer<Button> m_newButton;
    QPointer<DropDownListView> m_menu;
};

} // namespace kerav
