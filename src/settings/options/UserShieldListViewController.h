#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class PagedListController;
class TableView;
class UserShieldListModel;
class UserVo;

// The users the current user has shielded (UserShieldListModel); one tap
// lifts a shield.
class UserShieldListViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit UserShieldListViewController(QWidget *parent = nullptr);
    ~UserShieldListViewController() override;

    // true for a fresh first page, false for the next one.
    void loadNewData(bool fresh);
    void restoreUserAction(const std::shared_ptr<UserVo> &user);

    QList<std::shared_ptr<UserVo>> aryUser() const;

    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView *tableViewUser = nullptr;
    UserShieldListModel *m_model;
    PagedListController *list = nullptr;
};

} // namespace kerav
