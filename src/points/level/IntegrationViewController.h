#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class MenuVo;
class PointsTotalModel;
class TableView;

// "我的积分": the user's points, read again from the server as it opens and
// after every movement, and the way to the points history.
class IntegrationViewController : public CommonViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    explicit IntegrationViewController(QWidget *parent = nullptr);
    ~IntegrationViewController() override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTotal();

    PointsTotalModel *m_total = nullptr;
    TableView *tableViewIntegration = nullptr;
    // One section of rows.
    QList<QList<std::shared_ptr<MenuVo>>> aryMenu;
};

} // namespace kerav
