/*
 * Declares a screen that is its own table's data source and delegate. The model owns the groups,
 * the table asks this class for rows, and the choice leaves through ChooseChatGroupDelegate.
 */
#pragma once

#include "chat/group/ChooseChatGroupDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class ChooseChatGroupModel;
class GroupVo;
class TableView;

// The chat groups the user has joined (ChooseChatGroupModel); a tap hands
// the group to the delegate, which closes this screen.
class ChooseChatGroupViewController : public CommonViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ChooseChatGroupViewController(QWidget *parent = nullptr);
    ~ChooseChatGroupViewController() override;

    // Not owned.
    void setDelegate(ChooseChatGroupDelegate *value) { delegate = value; }
    // Refers to the model's own list, which a successful load replaces; copy it to keep it across
    // a load.
    const QList<std::shared_ptr<GroupVo>> &groups() const;
    TableView *groupTable() const { return tableViewGroup; }

    // Starts a load and returns; the table changes when the answer comes.
    void refreshView();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // May stay null, and then a tap only deselects the row. Whoever sets it must keep it alive or
    // clear it.
    ChooseChatGroupDelegate *delegate = nullptr;
    ChooseChatGroupModel *m_model;
    // Null until viewDidLoad.
    TableView *tableViewGroup = nullptr;
};

} // namespace kerav
